/*
 * Checks how experience turns into levels, what is saved and which events are raised. The fixture
 * loads an arena for each test and collects the events as text, so one string comparison covers
 * their order as well as their number.
 */
#include "game_framework/model/entities/level_xp.h"

#include "engine/storage/preferences.h"
#include "support/game_framework/model/fighters.h"

namespace sw::KVT {
namespace {

using namespace test;

class LevelXPTest : public testing::Test {
protected:
    LevelXPTest() {
        LoadArena(R"(<Object name="Hero"><ArmedPlayer type="hero"/></Object>)");
        levels = Find<ArmedPlayer>("Hero").levelXP;
        levels->onLevelUp.Subscribe([this] { heard += Format("up@{0} ", levels->xp); });
        levels->onXPChanged.Subscribe([this] { heard += "xp "; });
    }

    std::string Saved() const { return SaveText(ParseJson(Preferences::GetString("hero.saveData"))["levelxp"]); }

    Ref<EntityLevelXP> levels;
    std::string heard;
};

TEST_F(LevelXPTest, ReachingTheThresholdRaisesOneLevelAndDropsTheRest) {
    EXPECT_EQ(levels->Xp2l(), 10);
    levels->xp = 8;
    EXPECT_TRUE(levels->WillLevelUp(2));
    EXPECT_FALSE(levels->WillLevelUp(1.9));
    // 8 and 5 make 13 against a threshold of 10: the level rises and the 3 left over are dropped.
    // onLevelUp comes before xp changes, hence "up@8".
    EXPECT_TRUE(levels->AddXP(5));
    EXPECT_EQ(levels->level, 1);
    EXPECT_EQ(levels->xp, 0);
    EXPECT_EQ(heard, "up@8 xp ");
    EXPECT_EQ(Saved(), R"({"level":1,"xp":0})");

    // With true, onXPChanged stays silent while the level-up is still announced, and even 1000
    // raises just one level.
    EXPECT_TRUE(levels->AddXP(1000, true));
    EXPECT_EQ(levels->level, 2);
    EXPECT_EQ(heard, "up@8 xp up@0 ");
    levels->level = 5;
    // The threshold doubles with the level: 10 at level 0, 20 at level 1, 10 * 32 = 320 at level
    // 5.
    EXPECT_EQ(levels->Xp2l(), 320);
    EXPECT_TRUE(levels->HasLevel(5));
    EXPECT_FALSE(levels->HasLevel(6));
}

TEST_F(LevelXPTest, ExactlyTheThresholdIsEnough) {
    levels->xp = 8;
    EXPECT_TRUE(levels->AddXP(2));
    EXPECT_EQ(levels->level, 1);
    EXPECT_FALSE(levels->AddXP(19.5));
    EXPECT_TRUE(levels->AddXP(0.5));
    EXPECT_EQ(levels->level, 2);
    EXPECT_EQ(Saved(), R"({"level":2,"xp":0})");
}

TEST_F(LevelXPTest, SettingTheExperienceLeavesTheLevelUntilTheNextAddition) {
    levels->SetXP(50);
    EXPECT_EQ(levels->level, 0);
    EXPECT_EQ(Saved(), R"({"level":0,"xp":50})");
    // SetXP made no comparison, so adding nothing is enough here: 50 is already past 10.
    EXPECT_TRUE(levels->AddXP(0));
    levels->DeserializeJSON(ParseJson(R"({"xp":3})"));
    EXPECT_EQ(levels->level, 1);
    EXPECT_EQ(levels->xp, 3);
}

}  // namespace
}  // namespace sw::KVT
