/*
 * Follows worn cosmetics through saving, loading, showing, hiding and handing over between two
 * characters. LoadWardrobe builds the assets, the pickup manager and both wearers, and the tests
 * then act on a wearer's CharacterCosmetics and compare its scene objects, its isActive flags and
 * the JSON kept in Preferences. Those three can differ on purpose, as when a cosmetic is shown
 * without being saved. Saves are kept under the character's type, which here equals its name.
 */
#include "engine/render/renderer.h"
#include "engine/storage/preferences.h"
#include "game_framework/model/combat/pickup.h"
#include "game_framework/model/entities/character_cosmetics.h"
#include "support/game_framework/model/fighters.h"

namespace sw::KVT {
namespace {

using namespace test;

// Both items share one model template, as the tests look at the wearer's own objects. The gold
// colour is ff, cc, 00, which reads back as 1, 204 / 255 = 0.8 and 0.
constexpr std::string_view wardrobe = R"(
    <Assets>
      <CosmeticItem name="Hat" type="hat" worldModel="template:test/hat"/>
      <CosmeticItem name="Cape" type="cape" worldModel="template:test/hat"/>
      <Material name="gold" color="#ffcc00"/>
    </Assets>)";

// The name prefixes the child objects, so two wearers in one scene don't share a reference such as
// HeroBrim. The hat has two pieces and no isActive, and so starts unworn; the cape has one piece
// with a material swap.
std::string Wearer(std::string_view name, std::string_view position, bool capeOn) {
    return Fighter(name, position, R"(<ArmedPlayer type=")" + std::string(name) + R"("/>)",
                   Format(R"(<CharacterCosmetics><cosmetics>
                     <item cosmetic="hat" objects="@{0}Brim, @{0}Crown"/>
                     <item cosmetic="cape" objects="@{0}Cape" isActive="{1}">
                       <materialSwaps><item renderer="@{0}Cape" material="test/wardrobe#gold"/></materialSwaps>
                     </item>
                   </cosmetics></CharacterCosmetics>
                   <Object name="{0}Brim"/><Object name="{0}Crown"/><Object name="{0}Cape"><MeshRenderer/></Object>)",
                          name, capeOn ? "true" : "false"));
}

void LoadWardrobe() {
    StartModel();
    // The assets are written before the arena is loaded, because the arena's text refers to them
    // by path.
    WriteAsset("test/hat.xml", R"(<Template><Object name="HatModel"/></Template>)");
    WriteAsset("test/wardrobe.xml", wardrobe);
    LoadArena(
        R"(<Object name="Wardrobe"><CosmeticItemDatabase list="test/wardrobe#Hat, test/wardrobe#Cape"/></Object>
           <Object name="Pickups"><PickupManager templatePickupGeneric="@Parcel"/>
             <Object name="Parcel" active="false"><PickupGeneric interactionPoint="@Parcel"/><EnterInteraction/>
               <SphereCollider isTrigger="true" radius="0.2"/><RigidBody isKinematic="true"/></Object></Object>)" +
        Wearer("Hero", "0 0 0", false) + Wearer("Friend", "3 0 0", true));
}

Json SavedCosmetics(std::string_view type) {
    return ParseJson(Preferences::GetString(std::string(type) + ".saveData"))["cosmetics"];
}

TEST(Cosmetics, AreWrittenEvenWhenNeverSwitchedAndAnUnknownOneIsSkipped) {
    Launch([] {
        LoadWardrobe();
        Find<ArmedPlayer>("Hero").Save();
        EXPECT_EQ(SaveText(SavedCosmetics("Hero")),
                  R"([{"cosmetic":"hat","isActive":false},{"cosmetic":"cape","isActive":false}])");
    });
    Launch([] {
        StartModel();
        // Of the four saved entries, "crown" matches no cosmetic and the third names none, so both
        // are passed over. The hat is restored as worn, and the cape, saved without a flag, stays
        // off. A bad entry must not stop those after it.
        Preferences::SetString("Hero.saveData", R"({"cosmetics":[{"cosmetic":"crown","isActive":true},
            {"cosmetic":"hat","isActive":true},{"isActive":false},{"cosmetic":"cape"}]})");
        LoadWardrobe();
        const CharacterCosmetics& hero = *Find<ArmedPlayer>("Hero").cosmetics;
        EXPECT_TRUE(Find("HeroBrim").IsActiveSelf());
        EXPECT_FALSE(Find("HeroCape").IsActiveSelf());
        EXPECT_TRUE(hero.cosmetics[0].isActive);
        EXPECT_FALSE(hero.cosmetics[1].isActive);
    });
}

TEST(Cosmetics, ShowingWithoutSavingKeepsTheWornStateAndHidingKeepsTheMaterial) {
    LoadWardrobe();
    CharacterCosmetics& friendly = *Find<ArmedPlayer>("Friend").cosmetics;
    EXPECT_EQ(Find<MeshRenderer>("FriendCape").materials.front()->color, Color(1, 0.8f, 0, 1));
    friendly.HideAndSave("cape");
    EXPECT_FALSE(Find("FriendCape").IsActiveSelf());
    EXPECT_EQ(Find<MeshRenderer>("FriendCape").materials.front()->name, "gold");
    friendly.ShowAndDoNotSave("hat");
    // An unknown name is ignored here, whereas TransferToCharacter throws for one.
    friendly.ShowAndDoNotSave("crown");
    EXPECT_TRUE(Find("FriendCrown").IsActiveSelf());
    // The stored hat is still false although its pieces are visible, since the last save was made
    // by HideAndSave.
    EXPECT_EQ(SaveText(SavedCosmetics("Friend")),
              R"([{"cosmetic":"hat","isActive":false},{"cosmetic":"cape","isActive":false}])");
    friendly.HideAll(false);
    EXPECT_FALSE(Find("FriendCrown").IsActiveSelf());
}

TEST(Cosmetics, AHandedOverCosmeticFliesPieceByPieceAndCompletesOnce) {
    LoadWardrobe();
    CharacterCosmetics& hero = *Find<ArmedPlayer>("Hero").cosmetics;
    int completed = 0;
    hero.TransferToCharacter("hat", &Find<ArmedPlayer>("Friend"), [&] { ++completed; });
    // The giver loses the cosmetic at once, both in the scene and in its flag, while the
    // receiver's piece stays hidden until the flight ends.
    EXPECT_FALSE(Find("HeroBrim").IsActiveSelf());
    EXPECT_FALSE(hero.cosmetics[0].isActive);
    Seconds(0.3);
    EXPECT_FALSE(Find("FriendBrim").IsActiveSelf());
    Seconds(1.3);
    // The hat flies as two pieces, Brim and Crown, but the callback runs once for the whole
    // cosmetic.
    EXPECT_EQ(completed, 1);
    // The pieces flew as pickups, which are gone on arrival.
    EXPECT_TRUE(Scenes::FindComponents<PickupGeneric>().empty());
    EXPECT_TRUE(Find("FriendCrown").IsActiveSelf());
    EXPECT_TRUE(Find<ArmedPlayer>("Friend").cosmetics->cosmetics[0].isActive);
    // The giver's piece is hidden and not destroyed, and it still belongs to the active scene, so
    // the lookup has to include inactive objects.
    EXPECT_EQ(Scenes::FindObject("HeroBrim", Inactive::Include)->GetScene(), &Scenes::Active());
    EXPECT_THROW(hero.TransferToCharacter("crown", &Find<ArmedPlayer>("Friend"), {}), ArgumentError);
}

}  // namespace
}  // namespace sw::KVT
