/*
 * Checks how a stat collection adds, formats, merges, loads and rolls its values. The fixture
 * loads the model scene, so that stats can be looked up by id, and gives each test an empty
 * collection to fill and read back. Two of the tests also count change notices, because a combined
 * collection has to pass on what its members raise.
 */
#include "support/allocations.h"
#include "support/game_framework/model/model_scene.h"

namespace sw::KVT {
namespace {

using namespace test;

class StatsTest : public testing::Test {
protected:
    StatsTest() { LoadModelScene(); }

    StatCollection stats;
};

// Jackpot multiplies when added through AddStat: 1.5 * 2 = 3, and the 0 in between is passed over
// instead of wiping the value out. Combine sums, giving 3 + 2 + 4 = 9 where multiplying would give
// 24.
TEST_F(StatsTest, OnlyAddingThroughTheStatMultiplies) {
    const auto jackpot = StatDatabase::Get("jackpot");
    int changes = 0;
    stats.onCollectionChanged.Subscribe([&] { ++changes; });
    stats.AddStat(*jackpot, 1.5);
    stats.AddStat(*jackpot, 0);
    stats.AddStat(*jackpot, 2);
    EXPECT_EQ(stats.GetStatValue("jackpot"), 3);
    stats.Combine({{jackpot, 2}, {jackpot, 4}});
    EXPECT_EQ(stats.GetStatValue("jackpot"), 9);
    // The collection is its own source here, so it must cope with reading the entries it is
    // writing: 9 + 9 = 18.
    stats.Combine(stats, false);
    EXPECT_EQ(stats.GetStatValue("jackpot"), 18);
    EXPECT_EQ(changes, 3);
}

TEST_F(StatsTest, AValueReadsAsAPercentageAMultiplierAndAnAffectRoundedHalfToEven) {
    struct Case {
        double value;
        double percentage;
        double multiplier;
        const char* affect;
    };
    // The multiplier is 1 + value / 100. The ties show the rounding: 2.5 goes down to 2 and 3.5 up
    // to 4, each to the even neighbour.
    for (const Case& c :
         {Case{250, 2.5, 3.5, "+250%"}, Case{25, 0.25, 1.25, "+25%"}, Case{12.6, 0.126, 1.126, "+13%"},
          Case{2.5, 0.025, 1.025, "+2%"}, Case{3.5, 0.035, 1.035, "+4%"}, Case{-2.5, -0.025, 0.975, "+-2%"}}) {
        SCOPED_TRACE(c.value);
        stats.SetStat("power", c.value);
        EXPECT_DOUBLE_EQ(stats.GetStatValueAsPercentage("power"), c.percentage);
        EXPECT_DOUBLE_EQ(stats.GetStatValueAsPercentageDt("power"), c.multiplier);
        EXPECT_EQ(stats.GetStatAffectString("power"), c.affect);
    }
    // Money was never set, so the neutral results come back: no percentage, a factor of 1, or the
    // default the caller passes.
    EXPECT_EQ(stats.GetStatValueAsPercentage("money"), 0);
    EXPECT_EQ(stats.GetStatValueAsPercentageDt("money"), 1);
    EXPECT_EQ(stats.GetStatValue("money", 7), 7);
}

TEST_F(StatsTest, RefillingAllocatesNothing) {
    stats.AddStat("jackpot", 1);
    // Built outside the counted lambda, so its first fill is free to allocate. Clear must then
    // keep the storage for Combine to reuse.
    UnsafeStatCollection sum(stats);
    EXPECT_EQ(CountAllocations([&] {
                  sum.Clear();
                  sum.Combine(stats);
              }),
              0);
}

TEST_F(StatsTest, ACombinedCollectionSumsItsMembersAndPassesOnTheirChanges) {
    StatCollection other;
    CombinedStatCollection combined({&stats, &other, &stats});
    EXPECT_EQ(CountLogged("ignoring the duplicate"), 1);
    int changes = 0;
    combined.onCollectionChanged.Subscribe([&] { ++changes; });
    stats.AddStat("power", 12000);
    other.AddStat("power", 600);
    other.AddStat("money", 2.5);
    EXPECT_EQ(changes, 3);
    // Matches one entry in stats plus two in other, although power is in both. The texts below
    // merge it: 12000 + 600 = 12600, shortened to 13k in one and written in full in the other.
    EXPECT_EQ(combined.Count(), 3);
    EXPECT_EQ(combined.GetStatAffectString("power"), "+13k%");
    EXPECT_EQ(combined.GetCompleteAffectString("; "), "+12600%; +2%; ");

    StatCollection unhooked;
    combined.Combine(unhooked, false);
    // Combined while still empty, the member is read live afterwards, 12600 + 400 = 13000, but its
    // change raises no notice.
    unhooked.AddStat("power", 400);
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(combined.GetStatValue("power"), 13000);
}

TEST_F(StatsTest, LoadingSkipsUnknownAndMalformedEntries) {
    const Json saved = ParseJson(R"([{"stat":"money","value":2.5},{"stat":"gone","value":1},7,{"stat":"power"}])");
    stats.AddStat("jackpot", 5);
    // The error does not cut the load short: power comes after the malformed 7 and is still
    // stored, with 0 for its missing value. The jackpot from before the load is gone.
    EXPECT_THROW(stats.DeserializeJSON(saved), FormatError);
    EXPECT_EQ(CountLogged("\"gone\" is not registered"), 1);
    EXPECT_EQ(SaveText(stats.SerializeJSON()), R"([{"stat":"money","value":2.5},{"stat":"power","value":0}])");
}

TEST_F(StatsTest, RollsAreWholeAndDrawnStatsDistinct) {
    // No whole number lies between these bounds. The stored -2 is what dropping the fraction
    // gives, while rounding down would give -3.
    const Stat::MinMaxValue roll{StatDatabase::Get("power"), -2.9, -2.1};
    stats.RollStat(roll);
    EXPECT_EQ(stats.Count(), 0);
    stats.RollStat(roll, false);
    EXPECT_EQ(stats.GetStatValue("power"), -2);

    // Drawing as many stats as are registered must return each one once, so a fourth cannot be
    // drawn.
    EXPECT_THAT(StatDatabase::GetRandomStats(3), testing::UnorderedElementsAreArray(StatDatabase::Instance()->list));
    EXPECT_THROW(StatDatabase::GetRandomStats(4), ArgumentError);
}

}  // namespace
}  // namespace sw::KVT
