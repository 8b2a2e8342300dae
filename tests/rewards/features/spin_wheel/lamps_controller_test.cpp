/*
 * Runs a ring of eight lamps in simulated time and compares which are lit, how many the controller
 * counts and when callbacks come. Patterns run by themselves once the scene is loaded, so tests of
 * single lamps first pick an idle pattern or clear the ring.
 */
#include "rewards/features/spin_wheel/lamps_controller.h"

#include <gtest/gtest.h>

#include "base/format.h"
#include "base/type_registry.h"
#include "engine/ui/image.h"
#include "support/engine_run.h"

namespace sw::TindraWeb3SDK::SpinWheel::UI {
namespace {

class Lamps : public testing::Test {
protected:
    LampsController& Load(LampsFlash pattern) {
        // The scene names the controller, so its type must be registered before loading.
        TypeRegistry::Global().Add<LampsController>();
        test::LoadScene(Format(R"(<Ui name="Ring"><Canvas/><LampsController lampFlash="{0}"/>
            <Repeat count="8" index="i"><Ui name="Off"><Image/><Ui name="On"><Image/></Ui></Ui></Repeat></Ui>)",
                               pattern));
        test::Frames();
        return test::Find<LampsController>("Ring");
    }

    /// A character for each lamp: "*" when it is lit.
    static std::string Lit() {
        std::string lit;
        for (const auto& lamp : test::Find("Ring").Children()) lit += lamp->FindChild("On")->IsActiveSelf() ? '*' : '.';
        return lit;
    }
};

TEST_F(Lamps, ALampFadesInStaysLitAndGoesOutWithItsCallback) {
    LampsController& lamps = Load(LampsFlash::NoneDisabled);
    test::Seconds(0.2);
    EXPECT_EQ(test::CountLogged("LampsController: Found 8 lamps."), 1);
    int calls = 0;
    // Only the first call lights a lamp. The repeated 0 and the indices outside 0 to 7 call back
    // at once, giving 3; the fourth call comes when lamp 0 goes out.
    for (const int index : {0, 0, -1, 8}) lamps.EnableLamp(index, 1, [&] { ++calls; });
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(lamps.EnabledCount(), 1);

    const Image& image = test::Find<Image>("On");
    test::Frames(3);
    EXPECT_NEAR(image.color.a, 0.42, 0.01);
    test::Seconds(1);
    EXPECT_EQ(image.color.a, 1);
    test::Seconds(0.2);
    EXPECT_EQ(Lit(), "........");
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(lamps.EnabledCount(), 0);
}

TEST_F(Lamps, ANewPatternWaitsForTheSweepAndStartsFromDark) {
    LampsController& lamps = Load(LampsFlash::Sequence);
    ASSERT_TRUE(test::RunUntil([] { return Lit() == "***....."; }, 1));
    // Changed in mid-sweep: the old sweep must still reach the last lamp and go dark before all
    // eight light up.
    lamps.lampFlash = LampsFlash::NoneEnabled;
    ASSERT_TRUE(test::RunUntil([] { return Lit().ends_with("*"); }, 1));
    EXPECT_EQ(Lit().front(), '.');
    ASSERT_TRUE(test::RunUntil([] { return Lit() == "........"; }, 0.2));
    test::Seconds(3);
    EXPECT_EQ(Lit(), "********");
    EXPECT_EQ(lamps.EnabledCount(), 8);
}

TEST_F(Lamps, DeactivationEndsTheFadesAndActivationStartsOver) {
    LampsController& lamps = Load(LampsFlash::All);
    test::Seconds(0.5);
    EXPECT_EQ(Lit(), "********");
    // Each flash lasts 1.2 s, and the next comes 1.5 s after the last.
    test::Seconds(0.8);
    EXPECT_EQ(Lit(), "........");
    // Now 1.6 s in, past the second flash at 1.5 s.
    test::Seconds(0.3);
    EXPECT_EQ(Lit(), "********");
    lamps.Object().SetActive(false);
    // No time passes here, so lamps and count must be cleared by the deactivation itself.
    EXPECT_EQ(Lit(), "........");
    EXPECT_EQ(lamps.EnabledCount(), 0);
    lamps.Object().SetActive(true);
    EXPECT_EQ(Lit(), "********");
}

TEST_F(Lamps, TheRandomPatternLightsNoSixthLamp) {
    LampsController& lamps = Load(LampsFlash::Random);
    lamps.DisableAll();
    for (int i = 0; i < 5; ++i) lamps.EnableLamp(i, 10);
    // False means that nothing changed for 11 s: with five lamps lit, the pattern adds none.
    EXPECT_FALSE(test::RunUntil([] { return Lit() != "*****..."; }, 11));
    test::Seconds(2);
    EXPECT_TRUE(test::RunUntil([&] { return lamps.EnabledCount() == 1; }, 5));
}

}  // namespace
}  // namespace sw::TindraWeb3SDK::SpinWheel::UI
