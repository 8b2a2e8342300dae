/*
 * Checks what a levelled item costs, when it can be bought, how its level is clamped and stored,
 * and what an upgrade's level yields as a number and as text. Growth functions turn a level into a
 * price or an affect; items built on them are bought, loaded or boosted directly, while the last
 * cases go through entity modules and a UI button. Where a balance matters, the scene is loaded
 * first and the money set afterwards.
 */
#include "base/json_record.h"
#include "engine/assets/resources.h"
#include "engine/storage/preferences.h"
#include "game_framework/model/purchasables/upgrade.h"
#include "game_framework/model/purchasables/upgrade_displays.h"
#include "support/game_framework/model/model_scene.h"

namespace sw::KVT {
namespace {

using namespace test;

// Binds the values as parameters of a fresh function asset. Their number is not checked here, so a
// caller can build a reference with too few.
template <class Kind>
GrowthFunctionReference Growth(std::vector<double> values) {
    return {CreateAsset<Kind>(), std::move(values)};
}

GrowthFunctionReference Linear(double base, double growth) {
    return Growth<LinearGrowthFunction>({base, growth});
}

const CurrencyReference money("money");

TEST(GrowthFunctions, GiveTheirValues) {
    // Holds function, level and expected value. A reference without a function yields 0, and
    // Linear(10, 2.5) at level 3 yields 10 + 3 * 2.5 = 17.5. The comparison is exact, without a
    // tolerance.
    const std::tuple<GrowthFunctionReference, int, double> cases[] = {
        {{}, 3, 0},
        {Linear(10, 2.5), 3, 17.5},
        {Growth<ExponentialGrowthFunction>({0.5, 2}), 3, 9},
        {Growth<PolynomialGrowthFunction>({0, 2}), 3, 8},
        {Growth<QuasilinearGrowthFunction>({1, 2}), 3, 25},
        {Growth<LogarithmicGrowthFunction>({5}), 2, 6},
        {Growth<PolynomialLogGrowthFunction>({1}), 10, 202},
    };
    for (const auto& [function, level, value] : cases) EXPECT_EQ(function.Evaluate(level), value);
    // A linear function needs a base and a growth; with one value it throws instead of taking the
    // growth as 0.
    EXPECT_THROW(Growth<LinearGrowthFunction>({10}).Evaluate(1), ArgumentError);
}

TEST(LevelledItem, BuysPresetLevelsWithExactlyEnoughMoney) {
    LoadModelScene();
    PurchasableItemScriptable item;
    EXPECT_EQ(item.UnlockPrice(), "xxx");
    EXPECT_EQ(item.LevelMaxPrice(), "n/a");
    item.currency = money;
    item.costMode = CalculationMode::PRESET_VALUES;
    item.presetCosts = {5, 10, 20};
    // This is the price of the last level, not the sum of 35 for all three.
    EXPECT_EQ(item.LevelMaxPrice(), "$20");
    EXPECT_EQ(item.GetPurchaseCost(-1), 0);

    // The levels cost 5 + 10 + 20 = 35. With 34, two are bought and the 19 left do not cover the
    // third. One more coin makes exactly 20, and the extra attempt at the maximum takes nothing.
    Money().Set(34);
    for (int i = 0; i < 3; ++i) item.AttemptToBuy();
    EXPECT_EQ(item.Level(), 2);
    Money().Add(1);
    for (int i = 0; i < 2; ++i) item.AttemptToBuy();
    EXPECT_EQ(item.Level(), 3);
    EXPECT_EQ(Money().Amount(), 0);
}

TEST(LevelledItem, NoPriceBreaksOrFillsTheBalance) {
    LoadModelScene();
    Money().Set(100);
    // Pairs a cost with the level after one attempt. The first two prices are refused at level 0.
    // A price of -50 grants the level, but must not raise the balance to 150.
    const std::pair<GrowthFunctionReference, int> levelReached[] = {{Growth<LogarithmicGrowthFunction>({5}), 0},
                                                                    {Growth<PolynomialLogGrowthFunction>({5}), 0},
                                                                    {Linear(-50, 0), 1}};
    for (const auto& [cost, level] : levelReached) {
        const auto item = PurchasableItemScriptable::CreateForRuntime(money, cost, -1);
        item->AttemptToBuy();
        EXPECT_EQ(item->Level(), level);
        EXPECT_EQ(Money().Amount(), 100);
    }
}

TEST(LevelledItem, ClampsOnlyToAMaximumAboveZero) {
    // Lists maximum, requested level and stored level. A maximum of 0 or -1 means no upper limit,
    // so 7 stays 7, while 10 cuts 50 down to 10 and -3 is raised to 0.
    for (const auto& [maxLevel, asked, stored] : {std::tuple(10, 50, 10), {10, -3, 0}, {0, 7, 7}, {-1, 7, 7}}) {
        const auto item = PurchasableItemScriptable::CreateForRuntime(money, {}, maxLevel);
        item->SetLevel(asked, false);
        EXPECT_EQ(item->Level(), stored);
    }
    const auto item = PurchasableItemScriptable::CreateForRuntime(money, Linear(0, 10), 5);
    // The offset shifts the level used for the price: at level 0 the cost is (0 + 2) * 10 = 20.
    item->costLevelOffset = 2;
    EXPECT_EQ(item->GetPurchaseCost(), 20);
    // Asking for nine levels grants the five that fit and still counts as success; at the maximum
    // nothing is gained, hence false.
    EXPECT_TRUE(item->LevelUp(9));
    EXPECT_FALSE(item->LevelUp(1));
    // A save without a level leaves the current one alone instead of resetting it.
    item->DeserializeJSON(ParseJson("{}"));
    EXPECT_EQ(item->Level(), 5);
    // A damaged save cannot lift it beyond what buying reaches.
    item->DeserializeJSON(ParseJson(R"({"level":12})"));
    EXPECT_EQ(item->Level(), 5);
    item->DeserializeJSON(ParseJson(R"({"level":-3})"));
    EXPECT_EQ(item->Level(), 0);
}

TEST(LevelledItem, MilestonesMultiplyAndAreScannedInListOrder) {
    PurchasableItemScriptable item;
    // Milestones reached so far multiply together: 2 at level 10, 2 * 2 at 25, 2^17 = 131072 at
    // 900, and ten times that at 1000.
    for (const auto& [level, product] : {std::pair(9, 1), {10, 2}, {25, 4}, {900, 131072}, {1000, 1310720}}) {
        EXPECT_EQ(item.GetLevelMilestoneMultiplier(level), product);
    }
    EXPECT_FALSE(item.GetLevelMilestone(9));

    item.useCustomLevelMilestones = true;
    // The list is unsorted and repeats level 5 on purpose. At level 6 the first entry for 5 wins
    // over the later one, and the next milestone is 30 because it stands before the nearer 20.
    item.customLevelMilestones = {{30, 2}, {5, 3}, {20, 4}, {5, 7}};
    item.SetLevel(6, false);
    EXPECT_EQ(item.CurrentLevelMilestoneSetting()->multiplier, 3);
    EXPECT_EQ(item.NextLevelMilestoneSetting()->level, 30);
}

TEST(Upgrade, WordsItsAffectAndEndsWithTheShorterPresetList) {
    const auto upgrade = Upgrade::CreateCalculatedUpgrade(money, {}, Linear(0, 0.125));
    EXPECT_EQ(upgrade->GetNextAffectDifferenceString(), "+0.12%");
    upgrade->LevelUp(1);
    // The boost adds to the bought level for the affect: (1 + 3) * 0.125 = 0.5. The text for level
    // 2 ignores it and stays at 2 * 0.125 = 0.25.
    upgrade->SetLevelBoost(3);
    EXPECT_EQ(upgrade->GetAffectString(), "+0.5%");
    EXPECT_EQ(upgrade->Level2Affect(), "+0.25%");

    upgrade->affectMode = CalculationMode::PRESET_VALUES;
    upgrade->presetAffects = {0, 10, 25};
    EXPECT_EQ(upgrade->MaxLevel(), 3);
    // Presets are indexed by level from 0. Level 1 with a boost of 3 asks for index 4, past the
    // three entries, and gets 0.
    EXPECT_EQ(upgrade->GetAffect(), 0);
    upgrade->costMode = CalculationMode::PRESET_VALUES;
    upgrade->presetCosts = {5, 5};
    EXPECT_EQ(upgrade->MaxLevel(), 2);
}

TEST(StatUpgrade, KeepsItsCollectionAndItsDisplayAtTheCurrentAffect) {
    LoadModelScene(R"(<Ui name="Display"><Text/><UIStatUpgradeDisplay affect="@"/></Ui>)");
    const auto upgrade = StatUpgradeScriptable::CreateCalculatedUpgrade(money, {}, Linear(1, 1));
    EXPECT_EQ(upgrade->GetNextAffectDifferenceString(), "NO STAT SET");
    upgrade->statToModify = StatDatabase::Get("power");
    upgrade->applyLevelMilestoneMultiplier = true;
    Find<UIStatUpgradeDisplay>("Display").SetUpgrade(upgrade);
    // Taken before the level changes, so the checks below also prove that the same collection is
    // updated in place.
    const StatCollection& stats = upgrade->Stats();
    int levelChanges = 0;
    upgrade->onLevelChanged.Subscribe([&] { ++levelChanges; });

    // Loading refreshes the stats, 1 + 8 = 9, without announcing a level change.
    upgrade->DeserializeJSON(ParseJson(R"({"level":8})"));
    EXPECT_EQ(stats.GetStatValue("power"), 9);
    EXPECT_EQ(levelChanges, 0);
    upgrade->SetLevelBoost(2);
    // Boosted to level 10, the affect is 1 + 10 = 11, and the milestone at 10 doubles it to 22.
    EXPECT_EQ(stats.GetStatValue("power"), 22);
    EXPECT_EQ(Find<Text>("Display").GetText(), "+22%\n");
}

TEST(StatUpgrade, ModulesAreRestoredWithTheirEntityAndSaveItWhenBought) {
    LoadModelScene(R"(<Object name="Mill">
      <Entity type="mill"/><PurchasableEntityModule currency="money"/>
      <StatUpgradeModule upgradeSource="COMPONENT" statUpgradeComponent="@"/>
      <StatUpgradeComponent currency="money" affectMode="PRESET_VALUES" presetAffects="1, 2, 4">
        <statToModify type="power"/>
      </StatUpgradeComponent>
    </Object>)");
    Entity& mill = Find<Entity>("Mill");
    mill.InitializeModule<PurchasableEntityModule>({});
    mill.InitializeModule<StatUpgradeModule>({});
    // The entity's save holds one object per module, the upgrade's under its stat type. Level 2
    // picks the third preset, 4.
    const std::string saved = R"({"purchasable":{"level":7},"power":{"level":2}})";
    mill.DeserializeJSON(ParseJson(saved));
    EXPECT_EQ(Find<StatUpgradeComponent>("Mill").Stats().GetStatValue("power"), 4);
    // Restoring must not write a save; the purchases below do, and each stores both modules
    // together.
    EXPECT_FALSE(Preferences::HasKey("mill.saveData"));

    Find<PurchasableEntityModule>("Mill").AttemptToBuy();
    EXPECT_EQ(Preferences::GetString("mill.saveData"), R"({"purchasable":{"level":8},"power":{"level":2}})");
    Find<StatUpgradeComponent>("Mill").AttemptToBuy();
    EXPECT_EQ(Preferences::GetString("mill.saveData"), R"({"purchasable":{"level":8},"power":{"level":3}})");
}

TEST(MultiStatUpgrade, IsBoughtThroughItsItemAndBoostsOnlyItsTexts) {
    WriteAsset("test/multi.xml", R"(<Assets>
      <LinearGrowthFunction name="linear"/>
      <MultiStatUpgradeScriptable name="both" currency="money" setMaxLevel="2"><statsToModify>
        <item statToModify="power"><affectFunction function="#linear" inputValues="1, 1"/></item>
        <item statToModify="money"><affectFunction function="#linear" inputValues="0, 10"/></item>
        <item statToModify="unknown"><affectFunction function="#linear" inputValues="1, 1"/></item>
      </statsToModify></MultiStatUpgradeScriptable>
    </Assets>)");
    LoadModelScene(R"(<Ui name="Item">
      <UIPurchaseableButton/>
      <UIUpgrade setUpgrade="true" presetUpgrade="test/multi#both" buyButton="@" upgradeAffect="@Now"
                 upgradeAffectNextLevel="@Next" nextLevelAffectPrefix="(" level="@Level"/>
      <Ui name="Now"><Text/></Ui><Ui name="Next"><Text/></Ui><Ui name="Level"><Text/></Ui>
    </Ui>)");
    const auto shown = [] {
        return Find<Text>("Level").GetText() + "|" + Find<Text>("Now").GetText() + "|" + Find<Text>("Next").GetText();
    };
    // At level 0 the level text is empty and the next affect is shown in brackets. At the maximum
    // of 2 there is no next affect, so that text is emptied, prefix included.
    EXPECT_EQ(shown(), "|+1%|(+2%)");
    for (int i = 0; i < 2; ++i) Find<UIPurchaseableButton>("Item").OnClickNormalButton();
    EXPECT_EQ(shown(), "Level 2|+3%|");

    const auto upgrade = Resources::Load<MultiStatUpgradeScriptable>("test/multi#both");
    upgrade->SetLevelBoost(3);
    // The stats stay at the bought level 2, 1 + 2 = 3 and 2 * 10 = 20, while the affect text uses
    // 2 + 3 = 5 and gives 6 and 50. The unknown stat adds no text to either.
    EXPECT_EQ(upgrade->Stats().GetCompleteAffectString(" "), "+3% +20% ");
    EXPECT_EQ(upgrade->GetAffectString({}, " "), "+6% +50% ");
}

}  // namespace
}  // namespace sw::KVT
