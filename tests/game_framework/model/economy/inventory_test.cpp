/*
 * Tests the resource stock of an entity, the flights that carry goods between owners, and the
 * price label that depends on what the player owns. World sets up a player with a bag and a store
 * ten units along x. A transfer changes the held amounts at once, while the displayed amounts
 * follow only as the flight goes on, so checks on the latter let time pass first. The remaining
 * tests cover restarts and the warnings of the resource database.
 */
#include "engine/render/graphics.h"
#include "engine/storage/preferences.h"
#include "engine/ui/text.h"
#include "game_framework/model/economy/currency_display.h"
#include "game_framework/model/resources/resource_inventory.h"
#include "support/allocations.h"
#include "support/game_framework/model/model_scene.h"

namespace sw::KVT {
namespace {

using namespace test;

const ResourceReference wood("wood");
const ResourceReference stone("stone");

struct World {
    // Has to stay the first member: its initialiser loads the scene, and the two references below
    // are looked up in that scene.
    BasePlayerCharacter& player = LoadModelScene(R"(
        <Assets><Mesh name="log"><shapes><Cylinder radius="0.5" height="2"/></shapes></Mesh></Assets>
        <Object name="Log" active="false"><MeshRenderer mesh="#log"/></Object>
        <Object name="Store" position="10 0 0"><TestCharacter type="store" useResourceInventoryModule="true"/></Object>)");
    EntityResourceInventory& bag = *player.resourceInventory;
    EntityResourceInventory& store = *Find<BaseCharacter>("Store").resourceInventory;
};

// Having World as a base loads a fresh scene for each test and lets the tests use bag and store by
// their bare names.
class InventoryTest : public testing::Test, protected World {};

TEST_F(InventoryTest, RequestsAreCutToLimitsAndStock) {
    bag.SetLimit(wood, 5);
    // The total of 7 leaves 7 - 5 = 2 for stone. The forced 3 then lift wood to 8, past both
    // limits.
    bag.SetTotalLimit(7);
    EXPECT_EQ(bag.AddAmount(wood, 9), 5);
    EXPECT_EQ(bag.AddAmount(stone, 9), 2);
    EXPECT_TRUE(bag.IsFull());
    EXPECT_EQ(bag.AddAmount(wood, 3, true), 3);
    EXPECT_EQ(bag.ConsumeAmount(stone, 9), 2);
    EXPECT_EQ(bag.TotalDisplayedItems(), 8);
    // _Add returns the 2.5 it was asked for, although the stock itself is rounded up to 3.
    EXPECT_EQ(store._Add(wood, 2.5), 2.5);
    EXPECT_EQ(store.GetAmount(wood), 3);
}

TEST_F(InventoryTest, ATransferNeverCreatesOrLosesAnything) {
    // The bag starts each round with 10 and the store with 1. A limit of 4 therefore leaves room
    // for 3, and one of 3.5 for only 2 whole pieces, as rounding the 2.5 up would break the limit.
    // Negative and NaN requests move nothing, and an infinite one moves all there is.
    const std::tuple<double, double, double> askedLimitMoved[] = {
        {2.5, 0, 3}, {99, 0, 10}, {8, 4, 3}, {8, 3.5, 2}, {-1, 0, 0}, {NAN, 0, 0}, {infinity, 0, 10},
    };
    for (const auto& [asked, limit, moved] : askedLimitMoved) {
        SCOPED_TRACE(asked);
        bag.GetOrAddContent(wood)->Set(10);
        store.GetOrAddContent(wood)->Set(1);
        store.SetTotalLimit(limit);
        EXPECT_EQ(bag.Transfer(store, wood, asked), moved);
        EXPECT_EQ(bag.GetAmount(wood), 10 - moved);
        EXPECT_EQ(store.GetAmount(wood), 1 + moved);
    }
}

TEST_F(InventoryTest, DisplayedAmountsFollowTheFlight) {
    bag.AddAmount(wood, 100);
    std::vector<double> shown;
    store.onDisplayedContentsChanged.Subscribe([&] { shown.push_back(store.GetDisplayedAmount(wood)); });
    // The -1 marks when the completion callback runs, which must be after the last change of the
    // displayed amount.
    bag.Transfer(store, wood, true, [&] { shown.push_back(-1); });
    EXPECT_EQ(store.GetAmount(wood), 100);
    Seconds(1);
    EXPECT_EQ(bag.GetDisplayedAmount(wood), 90);
    EXPECT_TRUE(shown.empty());
    Seconds(1);
    // Only ten pieces fly for the hundred moved. Each adds 1 to the display when it lands, and the
    // other 90 are added in one step at the end, which explains the jump from 10 to 100.
    EXPECT_THAT(shown, testing::ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 100, -1));
    EXPECT_EQ(bag.GetDisplayedAmount(wood), 0);
}

TEST_F(InventoryTest, AFlightEndsEvenWhenItsReceiverIsDestroyed) {
    int arrived = 0;
    bag.AddAmount(wood, 3);
    bag.Transfer(store, wood, true, [&] { ++arrived; });
    // The bag holds no stone, so this transfer starts no flight and its callback stays silent; the
    // single arrival counted below is that of the wood.
    bag.Transfer(store, stone, true, [&] { ++arrived; });
    Find("Store").Destroy();
    Seconds(2);
    EXPECT_EQ(arrived, 1);
    EXPECT_EQ(bag.GetDisplayedAmount(wood), 0);
}

TEST_F(InventoryTest, CoinsFlyInAnArcAndShareOneDraw) {
    Currency& coin = *Currency::MoneyCurrency();
    coin.worldModel = &Find("Log");
    coin.worldModelScale = 3;
    for (const double amount : {1, 2}) {
        player.currencies->AddAmount(CurrencyReference("money"), amount, Ref(&Find("Store")));
    }
    Frames(46);
    // The two payments, of 1 and 2 coins, end up as three matrices in one draw.
    ASSERT_EQ(Graphics::PendingDraws().size(), 1u);
    const auto matrices = Graphics::MatricesOf(Graphics::PendingDraws()[0]);
    ASSERT_EQ(matrices.size(), 3u);
    // About halfway, at x 5 between the store's 10 and 0, the coin is some 4 units up, the top of
    // its arc. The length of the matrix's first column is its scale, 0.75, a quarter of the 3 set
    // above.
    EXPECT_LT(glm::distance(Vec3(matrices[0][3]), Vec3(5, 4, 0)), 0.3f);
    EXPECT_NEAR(glm::length(matrices[0][0]), 0.75f, 1e-4);

    Seconds(1);
    EXPECT_TRUE(Graphics::PendingDraws().empty());
    EXPECT_EQ(CountAllocations([] { Frames(5); }), 0);
}

TEST(Inventory, StockSurvivesARestartAndSoDoesClearingIt) {
    Launch([] {
        World world;
        world.store.AddAmount(wood, 12);
        // Adding nothing still creates an entry, so stone is stored with 0.
        world.store.AddAmount(stone, 0);
        EXPECT_EQ(Preferences::GetString("store.saveData"),
                  R"({"inventory.resources":{"wood":{"amount":12},"stone":{"amount":0}}})");
    });
    Launch([] {
        World world;
        double shown = world.store.GetDisplayedAmount(wood);
        EXPECT_EQ(shown, 12);
        // From here on shown changes only through the event, so reading 0 proves that clearing
        // raises it and that the amount is already gone by then.
        world.store.onDisplayedContentsChanged.Subscribe([&] { shown = world.store.GetDisplayedAmount(wood); });
        world.store.Clear();
        EXPECT_EQ(shown, 0);
    });
    Launch([] { EXPECT_TRUE(World().store.contents.empty()); });
}

TEST(ResourceDatabase, WarnsOfResourcesThatCannotBeCarried) {
    StartModel();
    WriteAsset("bare.xml", R"(<Template><Object name="Bare"/></Template>)");
    WriteAsset("log.xml", R"(<Template><Object name="Log"><MeshRenderer/></Object></Template>)");
    LoadScene(R"(<Object><ResourceDatabase><list>
        <Resource type="NONE"/><Resource type="air"/><Resource type="fog" backpackModel="template:bare"/>
        <Resource type="wood" backpackModel="template:log" worldModels="template:log"/>
      </list></ResourceDatabase></Object>)");
    // The type NONE goes without a warning although it has no model either, and the log passes
    // because its template holds a renderer.
    EXPECT_EQ(CountLogged("WARNING"), 2);
    EXPECT_EQ(CountLogged("'air' has no backpack model set and is going to cause errors"), 1);
    EXPECT_EQ(CountLogged("'fog' has no meshes on its backpack model and is going to cause errors"), 1);
    EXPECT_EQ(ResourceUtility::SpawnResourceRandomWorldModel(wood)->name, "Log");
    EXPECT_THROW(ResourceUtility::SpawnResourceMainModel(stone), AbsentError);
}

TEST(CurrencyDisplay, ShowsAPriceColouredByWhatThePlayerOwns) {
    BasePlayerCharacter& player = LoadModelScene(R"(
        <Object name="Price">
          <CurrencyDisplay displayBaseObject="@Label" displayAmount="@Label" modelStack="@" defaultResourcesPerStack="10"
                           colorBasedOnPlayersResources="true" affordableColor="#00ff00" unaffordableColor="#ff0000"/>
          <ObjectStackRenderer/>
          <Ui name="Label"><Text/></Ui>
        </Object>)");
    CurrencyDisplay& display = Find<CurrencyDisplay>("Price");
    const Text& label = Find<Text>("Label");
    display.SetReference(CurrencyReference("gems"), 1);
    display.SetReference(CurrencyReference("money"), 95);
    // Changing the reference must not pile up subscriptions: after two currencies just one
    // listener is left.
    EXPECT_EQ(player.currencies->onContentsChanged.Count(), 1u);
    EXPECT_EQ(label.GetText(), "$95");
    // 95 at 10 to a stack makes 9.5, rounded up to 10 models.
    EXPECT_EQ(display.modelStack->count, 10);

    // One short of the price is unaffordable, while owning exactly 95 is enough.
    Money().Add(94);
    EXPECT_EQ(label.color, Colors::red);
    Money().Add(1);
    EXPECT_EQ(label.color, Colors::green);
    display.SetAmount(0);
    EXPECT_FALSE(Find("Label").IsActiveSelf());
}

}  // namespace
}  // namespace sw::KVT
