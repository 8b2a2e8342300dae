/*
 * Covers how the generator is charged by hand and by the timed upgrade, and the phase events and
 * sounds that go with the loop. The charging tests tap the screen or let time pass, then compare
 * the generator's state with what the fixture has recorded as sounds, haptics and mission
 * progress.
 */
#include "engine/render/screen.h"
#include "engine/storage/preferences.h"
#include "game/game_events.h"
#include "game/sound_manager.h"
#include "game/ui/ui_settings_screen.h"
#include "game_framework/model/gateway/timed_upgrade.h"
#include "loop_scene.h"
#include "support/engine/ui.h"

namespace sw::Game {
namespace {

using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

using Charging = LoopScene;

TEST_F(Charging, FiftyOneTapsFillTheChargeAndFurtherOnesDoNothing) {
    Load();
    int readies = 0;
    Generator().onReady.Subscribe(this, [&] { ++readies; });
    // A tap adds 1/50 of a charge, yet fifty leave it just short and the 51st completes it. That
    // one plays the ready sound instead of a tap, and the last two of the 53 count for nothing. At
    // 2 volts a tap, 51 taps generate 102.
    TapWorld(50);
    EXPECT_FALSE(Generator().IsReady());
    EXPECT_FALSE(test::CanTap("SpinButton"));
    EXPECT_THAT(heard.Take(), Each(StartsWith("generator_tap_")));

    TapWorld(3);
    EXPECT_EQ(readies, 1);
    EXPECT_TRUE(test::CanTap("SpinButton"));
    EXPECT_THAT(heard.Take(), ElementsAre("generator_ready"));
    EXPECT_EQ(progress["tap"], 51);
    EXPECT_EQ(progress["generate"], 102);
    EXPECT_EQ(haptics, std::vector(51, HapticKind::LightImpact));
}

TEST_F(Charging, TapsOnOtherThingsAreIgnored) {
    Load(R"(<Ui name="Cover"><Canvas/><Image/></Ui>)");
    TapWorld();
    test::Find("Cover").SetActive(false);
    const Vec2 size = Screen::Area().Size();
    test::TapAt(size * Vec2(0.5f, 0.95f));
    test::TapAt(size * Vec2(0.5f, 0.15f));  // the floor, which has a collider
    EXPECT_EQ(Generator().currentPower, 0);
}

TEST_F(Charging, AutoclickTapsAtMostTenTimesASecondAndCountsNoTaps) {
    Load();
    test::Seconds(1);
    EXPECT_EQ(Generator().currentPower, 0);
    KVT::TimedUpgradeManager::Add("autoclick", 60);
    test::Seconds(2);
    // Dividing by the 2 volts of level 0 gives the number of automatic taps. Ten a second allow 20
    // at most, and the lower bound leaves room for the start and for frame timing.
    EXPECT_THAT(progress["generate"] / 2, testing::AllOf(testing::Ge(17), testing::Le(20)));
    EXPECT_EQ(progress["tap"], 0);
    EXPECT_THAT(haptics, IsEmpty());
}

TEST(GameEvents, OnlyAChangeOfPhaseIsAnnouncedButEveryLevelUpIs) {
    test::StartEngine();
    static std::string heard;
    GameEvents::onReset.Subscribe([] { heard += 'r'; });
    GameEvents::onEnterSpin.Subscribe([] { heard += 's'; });
    GameEvents::onCollectReward.Subscribe([] { heard += 'c'; });
    GameEvents::onLevelUp.Subscribe([] { heard += 'l'; });
    // Each function is called twice, and a repeated phase stays silent. A level-up is announced
    // both times but is not a phase of its own, so the reset after it adds no letter.
    for (const auto enter : {GameEvents::EnterReset, GameEvents::EnterLevelUp, GameEvents::EnterReset,
                             GameEvents::EnterSpin, GameEvents::EnterCollectReward, GameEvents::EnterReset}) {
        enter();
        enter();
    }
    EXPECT_EQ(heard, "rllscr");
}

using Sounds = LoopScene;

TEST_F(Sounds, AnIdPlaysAnyOfItsClipsUnlessSoundIsOff) {
    Load();
    // Thirty plays make it very unlikely that one of the three clips is missed by chance.
    for (int i = 0; i < 30; ++i) SoundManager::PlaySound("generator.tap");
    SoundManager::PlaySound("unknown");
    const auto clips = heard.Take();
    EXPECT_EQ(clips.size(), 30u);
    EXPECT_EQ(std::set(clips.begin(), clips.end()).size(), 3u);

    UISettingsScreen::SetSoundEnabled(false);
    SoundManager::PlaySound("click");
    // A stored value of 2 does not count as on.
    Preferences::SetInt("SoundEnabled", 2);
    SoundManager::PlaySound("click");
    EXPECT_THAT(heard.Take(), IsEmpty());
}

}  // namespace
}  // namespace sw::Game
