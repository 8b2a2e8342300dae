/*
 * Follows items through their whole life: created or crafted from the database, saved and read
 * back, shown on a card, worn by a character and stored in a bag. Database entries act as
 * definitions, and the copies made from them carry their own level, rarity, value and rolled
 * stats. The equipment and bag tests collect events in a string, so that both the order and the
 * absence of events can be checked with one comparison. Some tests write a save or restart the
 * game to see what a character picks up while it loads.
 */
#include "base/random.h"
#include "base/type_registry.h"
#include "engine/storage/preferences.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game_framework/model/stats/ui_item_display.h"
#include "game_framework/model/stats/weapon.h"
#include "support/game_framework/model/fighters.h"

namespace sw::KVT {
namespace {

using namespace test;
using Rarity = EquipableItem::Rarity;

// Makes a fresh copy on each call. The cast gives null for an item that cannot be equipped, such
// as the coin, so callers must pass the id of one that can.
std::shared_ptr<EquipableItem> Equipable(std::string_view id) {
    return std::dynamic_pointer_cast<EquipableItem>(ItemDatabase::CreateInstance(id));
}

class ItemsTest : public testing::Test {
protected:
    ItemsTest() { LoadArena({}); }
};

TEST_F(ItemsTest, RarityNamesTheItemAndLimitsItsUpgrades) {
    const auto sword = Equipable("sword");
    // The last entry is a value outside the named rarities, which must give a limit of 0.
    const std::pair<Rarity, int> limits[] = {
        {Rarity::Standard, 50}, {Rarity::Rare, 70}, {Rarity::Unique, 90}, {Rarity::Epic, 100}, {Rarity(4), 0}};
    for (const auto [rarity, limit] : limits) EXPECT_EQ(EquipableItem::GetMaxUpgradeLevel(rarity), limit);
    // A standard item shows its bare name; a higher rarity is put in front of it.
    EXPECT_EQ(sword->DisplayName(), "Sword");
    sword->rarity = Rarity::Epic;
    EXPECT_EQ(sword->DisplayName(), "Epic Sword");
    EXPECT_EQ(sword->MaxUpgradeLevel(), 100);
}

TEST_F(ItemsTest, CraftingRollsRarityAndStatsTimesLuck) {
    // This is the definition itself and not a copy, so the craft stats set on it apply to each
    // sword crafted below.
    const auto sword = std::static_pointer_cast<EquipableItem>(ItemDatabase::Get("sword"));
    const auto rolled = StatDatabase::Get("power");
    // Equal bounds make the roll predictable.
    sword->craftStats = {{{rolled, 2.2, 2.2}}};

    const auto plain = Equipable("shield");
    // Set first, so that finding Standard afterwards proves that OnCrafted assigned the rarity
    // anew.
    plain->rarity = Rarity::Epic;
    plain->OnCrafted({});
    EXPECT_EQ(plain->rarity, Rarity::Standard);

    const auto unlucky =
        std::static_pointer_cast<EquipableItem>(ItemDatabase::CraftInstance("sword", Crafting::Context{}));
    // Although the sword now has a craft stat, a context with its default luck bakes nothing into
    // the copy.
    EXPECT_EQ(unlucky->bakedStats.Count(), 0);

    // A fixed seed makes the forty rarity rolls repeatable, so the demand that all four turn up
    // does not depend on chance.
    Random::Seed(3);
    std::set<Rarity> rarities;
    for (int i = 0; i < 40; ++i) {
        const auto crafted = std::static_pointer_cast<EquipableItem>(
            ItemDatabase::CraftInstance("sword", Crafting::Context{.luck = 1.5f}));
        // The rolled 2.2 is rounded up to 3 before luck is applied: 3 * 1.5 = 4.5. Multiplying
        // first would give 3.3.
        EXPECT_EQ(crafted->bakedStats.GetStatValue("power"), 4.5);
        // A baked stat also counts in the item's overall stats, next to the damage of 10 that the
        // definition provides.
        EXPECT_EQ(crafted->stats.GetStatValue("power"), 4.5);
        EXPECT_EQ(crafted->stats.GetStatValue("damage"), 10);
        rarities.insert(crafted->rarity);
    }
    EXPECT_EQ(rarities.size(), 4);
}

TEST_F(ItemsTest, ACopySavesWhatItRolledAndReadsItBack) {
    const auto sword = Equipable("sword");
    sword->bakedStats.AddStat("power", 3);
    sword->SetLevel(7);
    sword->rarity = Rarity::Unique;
    sword->value = 25;
    const Json saved = sword->SerializeJSON();
    // The rarity is saved as its number, 2 for Unique. Only the baked stat is written; the damage
    // is not, and the copy below takes it from its definition.
    EXPECT_EQ(SaveText(saved),
              R"({"id":"sword","value":25,"level":7,"rarity":2,"stats":[{"stat":"power","value":3}]})");

    const auto copy = Equipable("sword");
    copy->DeserializeJSON(saved);
    EXPECT_EQ(SaveText(copy->SerializeJSON()), SaveText(saved));
    EXPECT_EQ(copy->stats.GetStatValue("damage"), 10);
    EXPECT_EQ(copy->stats.GetStatValue("power"), 3);

    const auto coin = ItemDatabase::CreateInstance("coin");
    // Without a saved value the coin keeps the 10 it was created with.
    coin->DeserializeJSON(ParseJson(R"({"id":"coin"})"));
    EXPECT_EQ(coin->value, 10);
    const auto bare = Equipable("sword");
    bare->DeserializeJSON(ParseJson(R"({"id":"sword"})"));
    EXPECT_EQ(bare->level, 0);
    EXPECT_EQ(bare->rarity, Rarity::Standard);
    // An absent field falls back to a default, but one that is present with the wrong type throws.
    EXPECT_THROW(bare->DeserializeJSON(ParseJson(R"({"id":"sword","level":"high"})")), FormatError);
}

TEST(ItemDisplay, ShowsTheStatsOfWeaponsOnly) {
    LoadArena(R"(<Ui name="Card"><UIItemDisplay itemName="@Name" itemType="@Kind" itemStats="@Stats" itemIcon="@Icon"/>
        <Ui name="Name"><Text/></Ui><Ui name="Kind"><Text/></Ui><Ui name="Stats"><Text/></Ui><Ui name="Icon"><Image/></Ui>
        </Ui>)");
    UIItemDisplay& card = Find<UIItemDisplay>("Card");
    // Joins the card's texts so that one comparison covers all three.
    const auto shown = [&] {
        return card.itemName->GetText() + "/" + card.itemType->GetText() + "/" + card.itemStats->GetText();
    };
    const auto sword = Equipable("sword");
    sword->rarity = Rarity::Rare;
    card.Refresh(sword);
    EXPECT_EQ(shown(), "Rare Sword/Weapon/10\n");
    // The same card is used again, so the sword's stats must be cleared and not just left
    // unwritten.
    card.Refresh(Equipable("shield"));
    EXPECT_EQ(shown(), "Shield/Item/");
}

class EquipmentTest : public testing::Test {
protected:
    EquipmentTest() {
        LoadArena(Fighter("Hero", "0 0 0", R"(<ArmedPlayer type="hero" useCharacterAnimation="true"/>)"));
        hero = &Find<ArmedPlayer>("Hero");
        // The handlers are added after the hero has loaded, so they hear just what a test does
        // itself.
        hero->equipment->onItemEquipped.Subscribe([this](auto item) { heard += "on " + item->type + " "; });
        hero->equipment->onItemDequipped.Subscribe([this](auto item) { heard += "off " + item->type + " "; });
    }

    Ref<ArmedPlayer> hero;
    std::string heard;
};

TEST_F(EquipmentTest, ReplacingAnItemTakesTheOldOneOffFirst) {
    CharacterEquipment& gear = *hero->equipment;
    int changes = 0;
    gear.stats.onCollectionChanged.Subscribe([&] { ++changes; });
    gear.EquipItem("hand", "shield");
    gear.EquipItem("weapon", "sword");
    gear.EquipItem("hand", "axe");
    // The shield leaves the hand before the axe is reported, so handlers never see two items in
    // one slot.
    EXPECT_EQ(heard, "on shield on sword off shield on axe ");
    // The replacement keeps the position of the slot in the list; hand was filled first and stays
    // in front.
    EXPECT_EQ(gear.slots.front().slot, "hand");
    // Sword 10 plus axe 4. The swap in the hand counts as a single change, which makes three in
    // all.
    EXPECT_EQ(gear.stats.GetStatValue("damage"), 14);
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(gear.CurrentWeapon()->type, "sword");
    EXPECT_EQ(hero->FinalStats().GetStatValue("damage"), 14);

    gear.EquipItem("weapon", "shield");
    // The axe is still in the hand, but only the weapon slot is asked, and the shield in it is not
    // a weapon.
    EXPECT_FALSE(gear.HasWeaponEquipped());
    // An item that was taken off still knows who wore it.
    EXPECT_EQ(gear.DequipItem("weapon")->owner, hero);
    EXPECT_EQ(gear.DequipItem("weapon"), nullptr);
    EXPECT_EQ(CountLogged("There was no item in slot 'weapon' to dequip"), 1);
    EXPECT_EQ(gear.stats.GetStatValue("damage"), 4);
    // Equipping the shield and taking it off add two changes. The attempt on the empty slot logs a
    // message and adds none.
    EXPECT_EQ(changes, 5);
    EXPECT_THROW(gear.EquipItem("weapon", "coin"), ArgumentError);
}

TEST_F(EquipmentTest, AWeaponShowsItsModelOnlyWhileEquipped) {
    CharacterEquipment& gear = *hero->equipment;
    gear.EquipItem("weapon", "sword");
    const auto sword = gear.CurrentWeapon();
    // Held by reference across the swaps, to show that the item reuses its model instead of
    // building another.
    SceneObject& model = sword->models.front().item->Object();
    EXPECT_EQ(model.Parent(), &Find("RightHand"));
    EXPECT_TRUE(model.IsActiveSelf());
    gear.EquipItem("weapon", "axe");
    EXPECT_FALSE(model.IsActiveSelf());
    // Passes the item itself rather than an id, so the very same copy is worn again.
    gear.EquipItem("weapon", sword);
    EXPECT_EQ(&sword->models.front().item->Object(), &model);
    EXPECT_TRUE(model.IsActiveSelf());
}

// Swaps the hero's weapon while the scene is created, before any character has started, and keeps the old one.
class EarlySwap : public Component {
public:
    // Holding the sword keeps it alive after the swap, so its model has an owner that could still
    // show it.
    std::shared_ptr<EquipableItem> kept;

private:
    void OnCreated() override {
        CharacterEquipment& gear = *Find<ArmedPlayer>("Hero").equipment;
        gear.EquipItem("weapon", "sword");
        kept = gear.GetItemInSlot("weapon");
        gear.EquipItem("weapon", "axe");
    }
};

TEST(Equipment, AWeaponTakenOffBeforeTheAnimationIsKnownStaysHidden) {
    StartModel();
    // Must come before the arena is loaded, since its markup names the type.
    TypeRegistry::Global().Add<EarlySwap>();
    LoadArena(Fighter("Hero", "0 0 0", R"(<ArmedPlayer type="hero" useCharacterAnimation="true"/>)") +
              "<Object><EarlySwap/></Object>");
    // Holds if the model was never made or exists but is hidden. Inactive objects are included in
    // the search, because a hidden model is just what it has to judge.
    EXPECT_FALSE(Scenes::FindObject("SwordModel", Inactive::Include) &&
                 Scenes::FindObject("SwordModel", Inactive::Include)->IsActiveSelf());
    EXPECT_EQ(Find<ArmedPlayer>("Hero").equipment->CurrentWeapon()->type, "axe");
}

// The sword is the default: it is put on before the save is read, which must take it off again.
TEST(Equipment, TheSavedItemsReplaceTheDefaultsAfterARestart) {
    // Both runs load the same scene, default sword included, so any difference in the second run
    // comes from the save.
    const auto load = [] {
        LoadArena(Fighter("Hero", "0 0 0", R"(<ArmedPlayer type="hero" animation="@HeroBody"/>
            <CharacterEquipment><defaultEquipment><item slot="weapon" item="test/items#Sword"/></defaultEquipment>
            </CharacterEquipment>)"));
        return &Find<ArmedPlayer>("Hero");
    };
    Launch([&] {
        const Ref<ArmedPlayer> hero = load();
        CharacterEquipment& gear = *hero->equipment;
        std::string heard;
        gear.onItemEquipped.Subscribe([&](auto item) { heard += "on " + item->type + " "; });
        gear.onItemDequipped.Subscribe([&](auto item) { heard += "off " + item->type + " "; });
        const auto sword = gear.GetItemInSlot("weapon");
        // A failed assertion here leaves only this lambda; the second launch would still run.
        ASSERT_EQ(sword->type, "sword");
        gear.EquipItem("weapon", "axe");
        // Nothing in this run saves explicitly, so the changes to equipment and bag have to be
        // stored on their own.
        hero->itemInventory->AddItem(sword);
        // Putting on the default sword happened before the subscription and is therefore not in
        // the list.
        EXPECT_EQ(heard, "off sword on axe ");
    });
    Launch([&] {
        const Ref<ArmedPlayer> hero = load();
        EXPECT_EQ(hero->equipment->CurrentWeapon()->type, "axe");
        EXPECT_EQ(hero->equipment->CurrentWeapon()->owner, hero);
        EXPECT_EQ(hero->itemInventory->GetItem(0)->type, "sword");
        // The axe alone gives 4. A total of 14 would mean that the default sword still counts.
        EXPECT_EQ(hero->equipment->stats.GetStatValue("damage"), 4);
        EXPECT_FALSE(Find("SwordModel").IsActiveSelf());
    });
}

TEST(Equipment, ASavedItemThatIsGoneIsLeftOut) {
    StartModel();
    // Written before the arena is loaded, because the hero reads it while loading. The key begins
    // with the hero's type.
    Preferences::SetString("hero.saveData", R"({"equipment":{"list":[{"slot":"weapon","item":{"id":"bow"}},
            {"slot":"hand","item":{"id":"coin"}},{"slot":"belt","item":{"id":"shield","value":3}}]},
            "itemInventory":{"list":[{"slot":4,"item":{"id":"bow"}},{"slot":2,"item":{"id":"coin","value":7}}]}})");
    {
        LoadArena(Fighter("Hero", "0 0 0", R"(<ArmedPlayer type="hero" useCharacterAnimation="true"/>)"));
        const ArmedPlayer& hero = Find<ArmedPlayer>("Hero");
        // Once for the equipment and once for the bag, as each reads its own list.
        EXPECT_EQ(CountLogged("\"bow\""), 2);
        // The coin is a known item but cannot be worn. The one in the bag is fine and keeps its
        // value of 7.
        EXPECT_EQ(CountLogged("\"coin\" in slot \"hand\" cannot be equipped"), 1);
        ASSERT_EQ(hero.equipment->slots.size(), 1);
        EXPECT_EQ(hero.equipment->GetItemInSlot("belt")->value, 3);
        EXPECT_EQ(hero.itemInventory->GetItem(2)->value, 7);
        EXPECT_EQ(hero.health->maxHealth, 105);
        // The save says nothing about health, and the hero starts with as much as the maximum
        // allows.
        EXPECT_EQ(hero.health->health, 105);
    }
}

class ItemInventoryTest : public testing::Test {
protected:
    ItemInventoryTest() {
        LoadArena(Fighter("Hero", "0 0 0", R"(<ArmedPlayer type="hero"/><EntityItemInventory maxSlots="2"/>)"));
        bag = Find<ArmedPlayer>("Hero").itemInventory;
        bag->onItemAdded.Subscribe([this](auto item) { heard += "add " + item->type + " "; });
        bag->onItemRemoved.Subscribe([this](auto item) { heard += "remove " + item->type + " "; });
        bag->onContentsChanged.Subscribe([this] { heard += "changed "; });
    }

    Ref<EntityItemInventory> bag;
    std::string heard;
};

TEST_F(ItemInventoryTest, FillsFreeSlotsBelowItsLimitOrTheOneItIsGiven) {
    const auto coin = ItemDatabase::CreateInstance("coin");
    const auto sword = ItemDatabase::CreateInstance("sword");
    // The limit is two slots. This coin takes slot 1, the next finds slot 0, and the sword is
    // refused both without a slot and for the occupied slot 0.
    EXPECT_TRUE(bag->AddItem(ItemDatabase::CreateInstance("coin"), 1));
    EXPECT_TRUE(bag->AddItem(coin));
    EXPECT_FALSE(bag->AddItem(sword));
    EXPECT_FALSE(bag->AddItem(sword, 0));
    // A slot named outright is not held to the limit, so 7 is accepted if it is free.
    EXPECT_TRUE(bag->AddItem(sword, 7));
    EXPECT_EQ(bag->GetItemSlot(coin), 0);
    // Items are compared by identity: another coin of the same kind is not found.
    EXPECT_EQ(bag->GetItemSlot(ItemDatabase::CreateInstance("coin")), -1);
    // Entries are saved in the order they were added, 1, 0, 7, and not sorted by slot.
    EXPECT_EQ(SaveText(bag->SerializeJSON()),
              R"({"list":[{"slot":1,"item":{"id":"coin","value":10}},)"
              R"({"slot":0,"item":{"id":"coin","value":10}},)"
              R"({"slot":7,"item":{"id":"sword","value":0,"level":0,"rarity":0,"stats":[]}}]})");
    // Refused items raise no event.
    EXPECT_EQ(heard, "add coin changed add coin changed add sword changed ");
    heard.clear();
    EXPECT_EQ(bag->RemoveItem(7), sword);
    EXPECT_TRUE(bag->RemoveItem(coin));
    EXPECT_FALSE(bag->RemoveItem(coin));
    EXPECT_EQ(bag->RemoveItem(-1), nullptr);
    // Removing by slot raises only onItemRemoved, while removing by item raises onContentsChanged
    // as well. The two calls that find nothing raise neither.
    EXPECT_EQ(heard, "remove sword remove coin changed ");
}

TEST_F(ItemInventoryTest, ReadsBackItsSlotsInTheirOrder) {
    bag->AddItem(ItemDatabase::CreateInstance("coin"), 3);
    bag->AddItem(ItemDatabase::CreateInstance("shield"), 0);
    const Json saved = bag->SerializeJSON();
    // Emptied directly, so that whatever is there afterwards comes from the saved text.
    bag->slots.clear();
    heard.clear();
    bag->DeserializeJSON(saved);
    ASSERT_EQ(bag->slots.size(), 2);
    EXPECT_EQ(bag->slots[0].slot, 3);
    EXPECT_EQ(bag->slots[1].item->type, "shield");
    // Reading a save raises no events, so listeners have to refresh on their own after a load.
    EXPECT_EQ(heard, "");
}

}  // namespace
}  // namespace sw::KVT
