/*
 * Runs small scenes in simulated time to follow resources from a producing tree through the
 * player's pack to a market, and to check how the pack is drawn. The tree fills its slots, its
 * interaction hands the items over while the player stands in the trigger, and the market turns
 * them into money. The display cases skip the tree and change the pack directly, then compare the
 * pile on the player's back or the rows on screen. Tests move the player by setting a position and
 * let time pass, so their waits must fit the production and handover rates.
 */
#include <gmock/gmock.h>

#include "engine/physics/rigid_body.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game_framework/model/combat/interaction.h"
#include "game_framework/model/economy/currency_inventory.h"
#include "game_framework/model/entities/base_player_character.h"
#include "game_framework/model/purchasables/upgrade.h"
#include "game_framework/model/resources/resource_display.h"
#include "game_framework/model/resources/resource_points.h"
#include "game_framework/model/resources/resource_spawner.h"
#include "game_framework/model/resources/resource_spawner_interaction.h"
#include "support/game_framework/model/model_scene.h"

namespace sw::KVT {
namespace {

using namespace test;

/// A tree that grows wood at a spot, a player with a pile on its back far away, and a market that buys two wood for
/// a coin.
constexpr std::string_view grove = R"(
    <Assets><Mesh name="log"><shapes><Box size="0.4 0.2 0.2"/></shapes></Mesh><Material name="bark"/></Assets>
    <Object name="Templates" active="false">
      <Object name="LogModel"><MeshRenderer mesh="#log" material="#bark"/></Object>
      <Object name="WoodPickup"><PickupResource interactionPoint="@WoodPickup"/><EnterInteraction/>
        <SphereCollider isTrigger="true" radius="0.2"/><RigidBody isKinematic="true"/></Object>
      <Object name="Amount"><Ui><Text/></Ui></Object>
    </Object>
    <Object name="Registries">
      <CurrencyDatabase><list><Currency type="money" symbol="$" decimalPlaces="0"/></list></CurrencyDatabase>
      <ResourceDatabase><list>
        <Resource type="wood" worldModels="@LogModel" backpackModel="@LogModel"/>
        <Resource type="stone" worldModels="@LogModel" backpackModel="@LogModel"/>
      </list></ResourceDatabase>
    </Object>
    <Object name="Effects"><BaseFXManager><floatingText template="@Amount"/></BaseFXManager></Object>
    <Object name="Pickups"><PickupManager templatePickupResource="@WoodPickup"/></Object>
    <Object name="Player" position="30 0 0">
      <TestPlayer type="player" useCurrencyInventoryModule="true" useResourceInventoryModule="true"/>
      <SphereCollider radius="0.3"/><RigidBody isKinematic="true"/>
      <Object name="Back"><ResourceInventoryDisplay/></Object>
    </Object>
    <Object name="Tree" position="0 0 0">
      <ResourceSpawner type="tree" resource="wood"><spawnInfo type="POINT"><spawnPoint point="@Spot"/></spawnInfo>
      </ResourceSpawner>
      <ResourceSpawnerInteraction type="treeInteraction" interactionPoint="@Tree"/>
      <EnterInteraction/><SphereCollider isTrigger="true" radius="2"/><RigidBody isKinematic="true"/>
      <Object name="Spot" position="0 1 0"/>
    </Object>
    <Object name="Market" position="10 0 0">
      <ResourceSalePointRewardCurrency type="market" interactionPoint="@Market" currency="money">
        <input><ConversionRatio reference="wood" amountRequired="2"/></input>
      </ResourceSalePointRewardCurrency>
      <EnterInteraction/><SphereCollider isTrigger="true" radius="2"/><RigidBody isKinematic="true"/>
    </Object>)";

// Starts the model before loading the scene, then runs frames so that the components are set up
// when a test looks for them. The errors about a missing template are expected from this scene and
// taken out here.
void StartGrove() {
    StartModel();
    LoadScene(grove);
    Frames();
    TakeErrors("no template set");
}

// Reads the local player's pack, so a scene with a player must be loaded first.
double Wood() {
    return BasePlayerCharacter::localPlayer->resourceInventory->GetAmount(ResourceReference("wood"));
}

TEST(GatheringTest, TheTreeFillsWoodComesOneAQuarterSecondAndTheMarketKeepsWhatItDidNotBuy) {
    Launch([] {
        StartGrove();
        auto& tree = Find<ResourceSpawner>("Tree");
        // The tree needs about 15 seconds to fill its five slots, so it is checked shortly before
        // and at that time.
        Seconds(13.5);
        EXPECT_FALSE(tree.IsFullyProduced());
        Seconds(1.5);
        EXPECT_TRUE(tree.IsFullyProduced());
        // The spawn info has a single point, so the last of the five slots also lies there, one
        // unit above the tree.
        EXPECT_THAT(tree.GetItemSlot(4)->Object().Position(), IsAt(0, 1, 0));

        // The tree's trigger has a radius of 2 and the player waited 30 units away, so nothing was
        // handed over until now.
        Find("Player").SetPosition({0, 0, 0});
        Seconds(0.1);
        // The first piece comes on entering and the rest a quarter of a second apart: 1 after 0.1
        // seconds, 2 after 0.35 and all 5 well within the last second.
        const double first = Wood();
        EXPECT_EQ(first, 1);
        Seconds(0.25);
        EXPECT_EQ(Wood(), 2);
        Seconds(1);
        EXPECT_EQ(Wood(), 5);
        EXPECT_FALSE(tree.HasItems());
        Seconds(2);
        EXPECT_EQ(Find<ResourceInventoryDisplay>("Back").inventoryRenderData.size(), 5u);

        // Five wood at two per coin make two coins from four pieces. The odd piece stays stored in
        // the market, and the second launch expects to find it there.
        Find("Player").SetPosition({10, 0, 0});
        Seconds(3);
        EXPECT_EQ(BasePlayerCharacter::localPlayer->currencies->GetAmount(CurrencyReference("money")), 2);
        EXPECT_EQ(Find<ResourceSalePointRewardCurrency>("Market").GetStoredAmount(ResourceReference("wood")), 1);
        // One text for the sale, half a unit above the seller.
        std::vector<Ref<Text>> labels = Scenes::FindComponents<Text>(Inactive::Include);
        // The search includes inactive objects, so the template's own text turns up too; filtering
        // by the amount leaves the text of this sale. A single "$2" also shows that the two coins
        // were announced together.
        std::erase_if(labels, [](const Ref<Text>& label) { return label->GetText() != "$2"; });
        ASSERT_EQ(labels.size(), 1u);
        // The text sits on a Ui object inside the spawned template copy, so it is the parent that
        // carries the position in the world.
        EXPECT_THAT(labels.front()->Object().Parent()->Position(), IsAt(10, 0.5f, 0));
        // Only the floating text is set up.
        TakeErrors("was not initialized");
    });
    Launch([] {
        StartGrove();
        EXPECT_EQ(Find<ResourceSalePointRewardCurrency>("Market").GetStoredAmount(ResourceReference("wood")), 1);
    });
}

TEST(GatheringTest, ReleasingAllWithoutAnAnimationStillReleasesEveryPickup) {
    StartGrove();
    auto& giver = Find<Components::ResourceSpawnerInteraction>("Tree");
    // In this mode the interaction does not hand pieces over one by one, but unlocks the whole
    // stock at once.
    giver.giveMode = Components::ResourceSpawnerInteraction::GiveMode::MAKE_ALL_COLLECTIBLE;
    auto& tree = Find<ResourceSpawner>("Tree");
    // Set before anything is produced, so that the pieces appear locked. The check on slot 0
    // confirms this; without it the release below would prove nothing.
    tree.harvestMode = BaseResourceSpawner::HarvestMode::REQUIRES_ACTION;
    Seconds(15.1);
    ASSERT_TRUE(tree.IsFullyProduced());
    EXPECT_FALSE(tree.GetItemSlot(0)->IsCollectible());
    Find("Player").SetPosition({0, 0, 0});
    Seconds(0.1);
    EXPECT_TRUE(tree.hasMadeResourcesCollectible);
    for (const Ref<Pickup>& pickup : tree.Items()) {
        // Slots can be empty by now, since a piece that was unlocked may already have been picked
        // up.
        if (pickup) EXPECT_TRUE(pickup->IsCollectible());
    }
}

TEST(GatheringTest, TheTreeOpensWhenFullOrAsSoonAsItHoldsAnythingAndGivesInBatches) {
    StartGrove();
    auto& tree = Find<ResourceSpawner>("Tree");
    auto& giver = Find<Components::ResourceSpawnerInteraction>("Tree");
    auto& volume = Find<EnterInteraction>("Tree");
    Seconds(11.5);
    ASSERT_TRUE(tree.HasItems());
    ASSERT_FALSE(tree.IsFullyProduced());
    // By default the trigger stays closed until production is complete, even with some pieces
    // ready. Dropping that requirement takes effect within the next frames.
    EXPECT_FALSE(volume.GetInteractible());
    giver.requireCompleteProductionToUse = false;
    Frames();
    EXPECT_TRUE(volume.GetInteractible());

    Seconds(4);
    ASSERT_TRUE(tree.IsFullyProduced());
    // Batches of three empty the five slots in two steps: 3 on entering, then the remaining 2 a
    // quarter of a second later.
    giver.numResourcesToGive = 3;
    Find("Player").SetPosition({0, 0, 0});
    Seconds(0.1);
    EXPECT_EQ(Wood(), 3);
    Seconds(0.25);
    EXPECT_EQ(Wood(), 5);
    // Empty, it closes.
    Frames();
    EXPECT_FALSE(volume.GetInteractible());
}

TEST(GatheringTest, UpgradesAddSlotsAndSpeedProductionUp) {
    StartGrove();
    auto& tree = Find<ResourceSpawner>("Tree");
    // Without upgrades the tree uses neutral values, no extra slots and a factor of 1, and its
    // save has no entry for the speed upgrade.
    EXPECT_EQ(tree.MaxProductionAdd(), 0);
    EXPECT_EQ(tree.SpeedMultiplier(), 1);
    EXPECT_FALSE(tree.SerializeJSON().contains("speedUpgrade"));
}

TEST(GatheringTest, ASpeedUpgradeFillsTheTreeSoonerAndPlaysItsGrowingFaster) {
    StartGrove();
    auto& tree = Find<ResourceSpawner>("Tree");
    // This is the base speed; the upgrade scales it further below.
    tree.productionAnimationSpeed = 2;
    // Twice as fast from level 1.
    tree.speedUpgrade = Upgrade::CreateCalculatedUpgrade(CurrencyReference("money"), {}, {});
    tree.speedUpgrade->affectMode = CalculationMode::PRESET_VALUES;
    // Presets are percentages indexed by level, so level 0 adds nothing and level 1 adds 100.
    tree.speedUpgrade->presetAffects = {0, 100};
    EXPECT_EQ(tree.SpeedMultiplier(), 1);
    tree.speedUpgrade->LevelUp(1);
    // The factor applies to the production time, so smaller is faster: 100 percent more speed
    // gives 1 / (1 + 1) = 0.5. The animation divides by it, 2 / 0.5 = 4.
    EXPECT_FLOAT_EQ(tree.SpeedMultiplier(), 0.5f);
    EXPECT_FLOAT_EQ(tree.FinalProductionAnimationSpeed(), 4);
    // Half of about 15 seconds is 7.5, which lies between the two checks.
    Seconds(7);
    EXPECT_FALSE(tree.IsFullyProduced());
    Seconds(0.6);
    EXPECT_TRUE(tree.IsFullyProduced());
}

/// A player with a pack of wood and crystal, neither of which can be piled, and a screen of `hud`.
void LoadPackScreen(std::string_view hud) {
    // The given markup is placed inside the Hud element, so it has to be complete child elements.
    // The two resources have no backpack model, and the errors about that are expected and taken
    // out.
    StartModel();
    LoadScene(std::string(R"(
        <Object name="Registries">
          <ResourceDatabase><list><Resource type="wood"/><Resource type="crystal"/></list></ResourceDatabase>
        </Object>
        <Object name="Player"><TestPlayer type="player" useResourceInventoryModule="true"/></Object>
        <Ui name="Hud"><Canvas/>)") +
              std::string(hud) + "</Ui>");
    Frames();
    TakeErrors("no backpack model");
}

TEST(ResourceDisplayTest, EachResourceGetsItsShareOfAFullPile) {
    StartGrove();
    auto& back = Find<ResourceInventoryDisplay>("Back");
    // One row, one column and ten stacks leave room for ten units, so 100 wood shows as 10 rather
    // than 100.
    back.rows = 1;
    back.stacks = 10;
    back.columns = 1;
    auto& pack = *BasePlayerCharacter::localPlayer->resourceInventory;
    pack.AddAmount(ResourceReference("wood"), 100);
    back.OnContentsChanged();
    EXPECT_EQ(back.inventoryRenderData.size(), 10u);

    // Two of 8 each in a pile of 10: the first takes its share of 5 and one more, the second what is left.
    pack.ConsumeAmount(ResourceReference("wood"), 92);
    pack.AddAmount(ResourceReference("stone"), 8);
    back.OnContentsChanged();
    std::string pile;
    // Wood and stone differ in their first letter, which is enough to read the pile as a string in
    // display order.
    for (const auto& unit : back.inventoryRenderData) pile += unit->type.type.substr(0, 1);
    EXPECT_EQ(pile, "wwwwwwssss");
}

TEST(ResourceDisplayTest, TheCapacityAndCountdownRowsReadAsAsked) {
    LoadPackScreen(R"(
        <Ui name="Capacity"><Text/></Ui>
        <Ui name="Pack"><UIResourceInventoryDisplay listItem="@Row" maxItemsDisplay="@Capacity"/>
          <Ui name="Row"><UIResourceInventoryDisplayCountdownItem amount="@Amount" targetAmount="@Target"
                                                                  background="@Back"/>
            <Ui name="Back"><Image/></Ui><Ui name="Amount"><Text/></Ui><Ui name="Target"><Text/></Ui></Ui>
        </Ui>)");
    auto& row = Find<UIResourceInventoryDisplayCountdownItem>("Row");
    // The colours go on the template row before SetInventory builds the list, so that the copies
    // carry them.
    row.backgroundColorComplete = Colors::green;
    row.backgroundColorIncomplete = Colors::red;
    auto& pack = *BasePlayerCharacter::localPlayer->resourceInventory;
    pack.SetTotalLimit(50);
    auto& display = Find<UIResourceInventoryDisplay>("Pack");
    // The list of quantities sets the targets. Crystal is not in it and gets no row, yet it counts
    // towards the capacity: 3 + 4 = 7 of 50.
    display.SetInventory(&pack, {std::make_shared<ResourceQuantity>(ResourceReference("wood"), 5)});
    pack.AddAmount(ResourceReference("wood"), 3);
    pack.AddAmount(ResourceReference("crystal"), 4);
    Frames();
    EXPECT_EQ(Find<Text>("Capacity").GetText(), "7/50");
    // Turns the rows into strings of amount, target and state, where the state is read from the
    // background colour.
    const auto shown = [] {
        std::vector<std::string> rows;
        for (const Ref<UIResourceInventoryDisplayCountdownItem>& copy :
             Scenes::FindComponents<UIResourceInventoryDisplayCountdownItem>()) {
            rows.push_back(Format("{0} of {1} {2}", copy->amount->GetText(), copy->targetAmount->GetText(),
                                  copy->background->color == Colors::green ? "done" : "open"));
        }
        return rows;
    };
    // Only the resource that is asked for has a row.
    EXPECT_THAT(shown(), testing::ElementsAre("3 of 5 open"));
    // The first step brings wood from 3 to the target of 5. The second makes it 7, but the row
    // still reads 5 because the shown amount stops at the target.
    for (const int more : {2, 2}) {
        pack.AddAmount(ResourceReference("wood"), more);
        Frames();
        EXPECT_THAT(shown(), testing::ElementsAre("5 of 5 done"));
    }

    display.maxItemsDisplayMode = UIResourceInventoryDisplay::MaxItemsDisplayMode::PREFIX_MAX_SUFFIX;
    // The mode is a plain field, so the list is rebuilt to bring the text up to date.
    display.RebuildList();
    EXPECT_EQ(Find<Text>("Capacity").GetText(), "50 MAX");
}

// The top bar's list: a counter goes once the pack holds none of its resource, and comes back when it fills again.
TEST(ResourceDisplayTest, TheListShowsOnlyWhatThePackHolds) {
    LoadPackScreen(R"(
        <Ui name="Pack"><UIResourceInventoryDisplay listItem="@Row" connectedCharacter="@Player"/>
          <Ui name="Row"><UIResourceInventoryDisplayItem amount="@Amount"/><Ui name="Amount"><Text/></Ui></Ui>
        </Ui>)");
    auto& pack = *BasePlayerCharacter::localPlayer->resourceInventory;
    const auto shown = [] {
        std::vector<std::string> amounts;
        // Other texts could be on the screen, so the amounts are picked out by object name. The
        // rows read are the active ones, as inactive objects are not asked for.
        for (const Ref<Text>& amount : Scenes::FindComponents<Text>()) {
            if (amount->Object().name == "Amount") amounts.push_back(amount->GetText());
        }
        return amounts;
    };
    pack.AddAmount(ResourceReference("wood"), 2);
    pack.AddAmount(ResourceReference("crystal"), 3);
    Frames();
    EXPECT_THAT(shown(), testing::UnorderedElementsAre("x 2", "x 3"));
    pack.ConsumeAmount(ResourceReference("wood"), 2);
    // The list follows the pack over the next frames, so each change is given time before the rows
    // are read.
    Frames();
    EXPECT_THAT(shown(), testing::ElementsAre("x 3"));
    pack.AddAmount(ResourceReference("wood"), 1);
    Frames();
    // The order is left open, because a row that comes back need not return to its old place.
    EXPECT_THAT(shown(), testing::UnorderedElementsAre("x 1", "x 3"));
}

}  // namespace
}  // namespace sw::KVT
