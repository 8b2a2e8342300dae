#include "game/showcase/showcase_controls.h"

#include <gmock/gmock.h>

#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/register_types.h"
#include "game_framework/model/resources/resource_inventory.h"
#include "support/game_framework/model/model_scene.h"

namespace sw::Game {
namespace {

using namespace test;

// A gate of six crystals with its bars, a player who can fall, and the line that speaks to the player.
constexpr std::string_view glade = R"xml(
    <Object name="Registries">
      <ResourceDatabase><list><Resource type="crystal"/></list></ResourceDatabase>
      <ShowcaseControls player="@Player" gate="@Gate" gatePrice="6" gateBars="@GateBars" notice="@Notice"
                        noticeText="@NoticeText:Text" noticeSeconds="3"/>
    </Object>
    <Object template="arena/fighter" name="Player" x="20">
      <TestPlayer type="player" useResourceInventoryModule="true" useCharacterAnimation="true"/>
      <SphereCollider radius="0.3"/><RigidBody isKinematic="true"/>
    </Object>
    <Object name="Gate">
      <EnterInteraction/><SphereCollider isTrigger="true"/><RigidBody isKinematic="true"/>
      <ResourceDepositPoint type="gate" interactionPoint="@Gate" reference="crystal"
                            onPurchaseComplete="@GateBars.SetActive(false)"/>
    </Object>
    <Object name="GateBars"/>
    <Ui name="Hud"><Canvas/>
      <Ui name="Notice" size="900 96"><Ui name="NoticeText" anchor="stretch"><Text/></Ui></Ui>
    </Ui>)xml";

void Start() {
    StartModel();
    RegisterTypes(TypeRegistry::Global());
    LoadScene(glade);
    Frames(3);
}

KVT::BasePlayerCharacter& Player() {
    return *KVT::BasePlayerCharacter::localPlayer;
}

void Give(double crystals) {
    Player().resourceInventory->AddAmount(KVT::ResourceReference("crystal"), crystals);
}

void GoTo(std::string_view place) {
    Find("Player").SetPosition(Find(place).Position());
    Frames(2);
}

/// The notice's text, or nothing while it is hidden.
std::string Notice() {
    return Find("Notice").IsActiveInHierarchy() ? Find<Text>("NoticeText").GetText() : "";
}

TEST(ShowcaseControls, APaidGateStaysOpenAfterARestart) {
    Launch([] {
        Start();
        EXPECT_TRUE(Find("GateBars").IsActiveSelf());
        Give(6);
        GoTo("Gate");
        ASSERT_TRUE(RunUntil([] { return !Find("GateBars").IsActiveSelf(); }, 5));
    });
    Launch([] {
        Start();
        EXPECT_TRUE(Find<KVT::ResourceDepositPoint>("Gate").IsPurchased());
        EXPECT_FALSE(Find("GateBars").IsActiveSelf());
    });
}

TEST(ShowcaseControls, AtTheGateWithNothingToPayTheNoticeSaysWhatIsLeft) {
    Start();
    EXPECT_EQ(Notice(), "");
    GoTo("Gate");
    EXPECT_EQ(Notice(), "The gate opens for 6 crystals");
    // What the player holds is paid first, and only then is the rest told.
    Give(1);
    Frames();
    EXPECT_EQ(Notice(), "");
    ASSERT_TRUE(RunUntil([] { return Notice() == "The gate opens for 5 more crystals"; }, 2));
    Give(4);
    ASSERT_TRUE(RunUntil([] { return Notice() == "The gate opens for 1 more crystal"; }, 3));
    Find("Player").SetPosition({20, 0, 0});
    Frames(2);
    EXPECT_EQ(Notice(), "");
}

TEST(ShowcaseControls, AFallIsToldForAFewSeconds) {
    Start();
    Player().health->TakeDamage(Player().health->health);
    Frames();
    EXPECT_EQ(Notice(), "Knocked out! You wake up at the start");
    Seconds(2.5);
    EXPECT_NE(Notice(), "");
    Seconds(1);
    EXPECT_EQ(Notice(), "");
}

// The whole glade: the camp's marker, pinned to the top edge, comes out from under the top bar; the market's, close
// by, tells its distance; and a marker hides while the player stands at its place.
TEST(ShowcaseControls, MarkersStayClearOfTheTopBarAndHideAtTheirPlace) {
    StartModel();
    RegisterTypes(TypeRegistry::Global());
    LoadScene(R"(<Include file="scenes/showcase"/>)");
    Frames(3);
    const auto markerOf = [](std::string_view place) -> KVT::UILocationMarker& {
        for (const Ref<KVT::UILocationMarker>& marker : Scenes::FindComponents<KVT::UILocationMarker>()) {
            if (marker->target && marker->target->name == place) return *marker;
        }
        throw Error(Format("No marker for {0}.", place));
    };
    const float barBottom = Find<UiRect>("TopBar").ScreenRect().min.y;
    KVT::UILocationMarker& camp = markerOf("Camp");
    EXPECT_TRUE(camp.baseIcon->IsActiveInHierarchy());
    EXPECT_LE(camp.message->Object().GetComponent<UiRect>()->ScreenRect().max.y, barBottom);
    KVT::UILocationMarker& market = markerOf("Market");
    EXPECT_TRUE(market.distance->Object().IsActiveInHierarchy());
    EXPECT_EQ(market.distance->GetText(), "4m");

    Find("Player").SetPosition(Find("Market").Position());
    Frames(2);
    EXPECT_FALSE(market.Object().IsActiveSelf());
    EXPECT_TRUE(camp.Object().IsActiveSelf());
}

}  // namespace
}  // namespace sw::Game
