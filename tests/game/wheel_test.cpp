/*
 * Spins the prize wheel and checks where it stops, what it reports and what it pays. SpinTo
 * chooses the sector through simulate and simPos, and FinishSpin runs frames until the wheel
 * stands still. SectorUnderPointer then finds the winner from the positions in the scene alone,
 * which makes it an independent check on winSector and on the reward. The remaining tests cover
 * the sectors' upgrades, the arrow, the showcase of wheels and the layout of the lamps.
 */
#include <cmath>

#include "engine/render/flat_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/wheel/sector.h"
#include "game/wheel/wheel_authoring.h"
#include "game/wheel/wheel_pointers.h"
#include "loop_scene.h"

namespace sw::Game {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

class Spinning : public LoopScene {
protected:
    /// Returns the degrees that the reel turned in all.
    static float FinishSpin(const WheelController& wheel) {
        float turned = 0;
        while (wheel.IsSpinning()) {
            const float before = ToEuler(wheel.reel->Rotation()).z;
            test::Frames();
            // The remainder lies between -180 and 180, so passing 360 does not count as a jump
            // back: from 350 to 10 the difference is -340, which becomes 20. This holds as long as
            // the reel turns less than half a circle in a frame.
            turned += std::remainder(ToEuler(wheel.reel->Rotation()).z - before, 360.0f);
        }
        return turned;
    }

    // Leaves simulate switched on, so a test that wants free spins afterwards has to switch it
    // off.
    static float SpinTo(int sector) {
        Wheel().simulate = true;
        Wheel().simPos = sector;
        Wheel().StartSpin(false);
        return FinishSpin(Wheel());
    }

    static Ref<Sector> SectorUnderPointer(const WheelController& wheel = Wheel()) {
        // The pointer stands at the top of the wheel, so the sector with the greatest height is
        // the one under it.
        return std::ranges::max(wheel.Object().GetComponentsInChildren<Sector>(), {},
                                [](const Ref<Sector>& sector) { return sector->Object().Position().y; });
    }
};

TEST_F(Spinning, TheTurnEndsOnTheChosenSectorInBothDirections) {
    Load();
    Wheel().spinSpeedMultiplier = 1;
    // The sectors are 45 degrees apart and the angles add up from one spin to the next. From 2 to
    // 5 counter-clockwise is three steps and one full turn, 135 + 360 = 495. Clockwise the same
    // pair is five steps, 225, with a negative sign.
    const struct {
        SpinDir direction;
        int target;
        float degrees;
    } spins[] = {{SpinDir::Counter, 2, 450}, {SpinDir::Counter, 5, 495},    {SpinDir::Counter, 2, 585},
                 {SpinDir::Counter, 2, 720}, {SpinDir::ClockWise, 5, -225}, {SpinDir::ClockWise, 2, -855}};
    for (const auto& spin : spins) {
        Wheel().spinDir = spin.direction;
        EXPECT_NEAR(SpinTo(spin.target), spin.degrees, 0.1);
        EXPECT_EQ(Wheel().winSector->Object().name, Format("Sector{0}", spin.target));
        EXPECT_EQ(Wheel().winSector, SectorUnderPointer());
    }
}

TEST_F(Spinning, AForcedSpinTicksAndReportsTheJackpotOnceWhateverStartsMeanwhile) {
    Load();
    std::vector<std::string> calls;
    Wheel().resultEvent.Subscribe(this, [&] { calls.push_back("result"); });
    Wheel().spinResultEvent.Subscribe(this,
                                      [&](double coins, bool big) { calls.push_back(Format("{0} {1}", coins, big)); });
    Wheel().StartSpin([&] { calls.push_back("first"); }, true);
    test::Seconds(1);
    // Comes while the first spin is running, so its callback must never be called and the result
    // must not be reported again.
    Wheel().StartSpin([&] { calls.push_back("second"); }, false);
    FinishSpin(Wheel());

    // The order matters: the plain result event first, then the one with the amount, and the
    // callback of the spin last.
    EXPECT_THAT(calls, ElementsAre("result", "50 True", "first"));
    EXPECT_EQ(progress["spin"], 2);
    EXPECT_GE(std::ranges::count(haptics, HapticKind::LightImpact), 24);
    EXPECT_THAT(heard.Take(), testing::IsSupersetOf({"wheel_spin_loop", "wheel_pointer_tick", "wheel_sector_hit"}));
}

TEST_F(Spinning, AfterACancelledSpinTheWheelIsQuietAndStillPaysWhatItPointsAt) {
    Load(R"(<Ui name="OwnButton"><Button/></Ui>)");
    Wheel().spinButton = &test::Find<Button>("OwnButton");
    SpinTo(3);
    Wheel().simulate = false;
    // Fails the test if the cancelled spin still calls back.
    Wheel().StartSpin([] { FAIL(); }, false);
    test::Seconds(1.1);
    EXPECT_FALSE(Wheel().spinButton->interactable);
    Wheel().CancelSpin();
    test::Seconds(4);
    // The cancelled spin leaves the wheel on the sector where the last finished one ended.
    EXPECT_EQ(SectorUnderPointer()->Object().name, "Sector3");
    EXPECT_FALSE(Wheel().GetComponent<AudioSource>()->IsPlaying());
    EXPECT_TRUE(Wheel().spinButton->interactable);

    // If the cancel had left the reel's angle and the wheel's own idea of it apart, the amount
    // paid here would differ from the sector on top.
    for (int spin = 0; spin < 3; ++spin) {
        Wheel().StartSpin(false);
        FinishSpin(Wheel());
        EXPECT_EQ(Reward().rewardAmount, SectorUnderPointer()->Coins());
    }
}

TEST_F(Spinning, AWheelSpinsInTheFrameOfItsActivationAndSurvivesAThrowingListener) {
    Load(R"(<Object template="game/world/wheel" name="Spare" coins="7" active="false"/>)");
    auto& wheel = test::Find<WheelController>("Spare");
    double paid = 0;
    wheel.spinResultEvent.Subscribe(this, [&](double coins, bool) { paid = coins; });
    wheel.Object().SetActive(true);
    // No frame runs between the activation and this call, so the spin must not depend on an
    // earlier update. The error thrown by the callback is logged once and does not keep the spin
    // from paying.
    wheel.StartSpin([] { throw Error("listener"); }, false);
    FinishSpin(wheel);
    EXPECT_EQ(paid, SectorUnderPointer(wheel)->Coins());
    EXPECT_EQ(test::TakeErrors("listener"), 1);

    wheel.StartSpin(false);
    // Destroyed in the middle of a spin, the wheel must leave the list of instances, where only
    // the scene's own wheel remains.
    wheel.Object().Destroy();
    test::Seconds(4);
    EXPECT_EQ(WheelController::instances.size(), 1u);
}

TEST_F(Spinning, AnUpgradeRaisesThePrizesInTheirPlaces) {
    Load();
    std::vector<double> amounts = Amounts();
    EXPECT_THAT(amounts, UnorderedElementsAre(5, 10, 15, 20, 25, 30, 35, 50));
    Upgrades().moneyUpgrade->LevelUp();
    for (double& amount : amounts) amount *= 2;
    // Compares in sector order, so the doubled prizes must also have stayed in their places.
    EXPECT_EQ(Amounts(), amounts);

    Upgrades().jackpotUpgrade->LevelUp();
    for (const auto& sector : Wheel().Object().GetComponentsInChildren<Sector>()) {
        const auto label = sector->Object().GetComponentInChildren<Text>();
        // The jackpot goes from 50 to 100 with the money upgrade and to 120 with its own. Its
        // sector shows a sprite, and the others show their amount as text.
        EXPECT_EQ(sector->BigWin(), sector->Coins() == 120);
        EXPECT_EQ(sector->GetComponent<SpriteRenderer>()->IsEnabled(), sector->BigWin());
        EXPECT_NE(label->IsEnabled(), sector->BigWin());
        if (!sector->BigWin()) EXPECT_EQ(label->GetText(), Format("${0}", sector->Coins()));
    }
}

TEST_F(Spinning, TheArrowBlinksTwiceAndASpinHidesIt) {
    Load();
    const Color& color = test::Find<SpriteRenderer>("Arrow").color;
    for (const float alpha : {1, 0, 1, 0}) ASSERT_TRUE(test::RunUntil([&] { return color.a == alpha; }, 2));
    // RunUntil returning false means that the arrow stayed invisible for the whole 3 seconds.
    EXPECT_FALSE(test::RunUntil([&] { return color.a > 0; }, 3));
    Wheel().arrowBeviour->Show(1, 0);
    test::Seconds(0.5);
    Wheel().StartSpin(false);
    EXPECT_FALSE(test::RunUntil([&] { return color.a > 0; }, 3));
}

TEST_F(Spinning, TheShowcaseWrapsAroundAndSpinsEachWheelItShows) {
    // The two templates must exist before Load, whose markup refers to them by name.
    test::WriteAsset("one.xml", R"(<Template><Object template="game/world/wheel" name="One"/></Template>)");
    test::WriteAsset("two.xml", R"(<Template><Object template="game/world/wheel" name="Two"/></Template>)");
    Load(R"(<Ui name="Showcase"><Button/><Instantiator wheelTemplates="template:one, template:two"/></Ui>)");
    EXPECT_FALSE(test::Find<Button>("Showcase").interactable);
    test::Seconds(0.6);
    EXPECT_TRUE(test::Find<Button>("Showcase").interactable);
    // Going back from the first wheel wraps around to the last, so Two replaces One and spins
    // without another call.
    test::Find<Instantiator>("Showcase").CreatePrev();
    test::Seconds(0.6);
    EXPECT_FALSE(Scenes::FindObject("One"));
    EXPECT_TRUE(Scenes::FindObject("Two")->GetComponent<WheelController>()->IsSpinning());
}

TEST_F(Spinning, LampsAreLaidOutClockwise) {
    // The inactive child in the middle takes no place on the circle. The two others therefore
    // stand half a turn apart, where three lamps would stand 120 degrees apart.
    Load(R"(<Object name="Circle" position="5 5 5"><LampsPositions dist="2"/>
              <Object name="East"/><Object active="false"/><Object name="West"/></Object>)");
    test::Find<LampsPositions>("Circle").SetPostion();
    EXPECT_LT(glm::distance(test::Find("East").Position(), Vec3(2, 0, 0)), 1e-4);
    EXPECT_LT(glm::distance(test::Find("West").Position(), Vec3(-2, 0, 0)), 1e-4);
}

}  // namespace
}  // namespace sw::Game
