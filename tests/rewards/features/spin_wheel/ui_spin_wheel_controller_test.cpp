/*
 * Tests the reel on a bare canvas, without a server: which reel is shown for a count of sectors,
 * where the highest prize goes, and where and how far the reel turns. The fixture loads a reel for
 * each size from 6 to 16 and hands them to one controller. A case sets the prizes first, which
 * also picks the reel, then starts a spin and lets frames pass until it ends.
 */
#include "rewards/features/spin_wheel/ui_spin_wheel_controller.h"

#include <cmath>

#include <gmock/gmock.h>

#include "base/format.h"
#include "base/type_registry.h"
#include "engine/ui/text.h"
#include "rewards/features/register_types.h"
#include "support/engine/ui.h"
#include "support/engine_run.h"

namespace sw::TindraWeb3SDK::SpinWheel::UI {
namespace {

using namespace test;

class Reel : public testing::Test {
protected:
    // The index k runs from 0 to 10, so k + 6 builds Reel6 to Reel16, the names listed for the
    // controller. Loading already logs the SwapBigWinWithMax message; it is taken here so that a
    // case counting that message starts from none.
    void SetUp() override {
        RegisterFeatureTypes(TypeRegistry::Global());
        LoadCanvas(R"(<Ui name="Mount" size="760 760">
            <Repeat count="11" index="k"><Ui template="rewards/spin_wheel/reel" n="${k + 6}"/></Repeat>
            <Ui name="SpinReel"><UISpinWheelController><reels>
              <item>@Reel6</item><item>@Reel7</item><item>@Reel8</item><item>@Reel9</item><item>@Reel10</item>
              <item>@Reel11</item><item>@Reel12</item><item>@Reel13</item><item>@Reel14</item><item>@Reel15</item>
              <item>@Reel16</item></reels></UISpinWheelController></Ui></Ui>)");
        TakeErrors("SwapBigWinWithMax: BigWin sector already");
    }

    static UISpinWheelController& Wheel() { return Find<UISpinWheelController>("SpinReel"); }

    // The number of prizes chooses the reel, so six of them show Reel6. It has to lie between 6
    // and 16, or the prizes would go to the reel of twelve.
    static void SetPrizes(std::initializer_list<double> prizes) {
        Wheel().SetActiveReel(static_cast<int>(prizes.size()));
        int i = 0;
        for (const double prize : prizes) Wheel().GetSectors()[i++]->SetCoins(prize);
    }

    /// Spins to `target` and gives the sector it stopped on, with how often the callback ran.
    static std::pair<int, int> SpinTo(int target) {
        int calls = 0;
        Wheel().StartSpin(target, [&] { ++calls; });
        Seconds(2);
        const auto [coins, bigWin] = Wheel().GetWin();
        const auto& sectors = Wheel().GetSectors();
        // The sector is recognised by its prize, so the prizes must differ from each other; with
        // two alike the first would be reported. The result is -1 if none matches.
        for (std::size_t i = 0; i < sectors.size(); ++i) {
            if (sectors[i]->Coins() == coins) return {static_cast<int>(i), calls};
        }
        return {-1, calls};
    }
};

TEST_F(Reel, ShowsTwelveSectorsForACountOutsideItsReels) {
    EXPECT_TRUE(Find("Reel12").IsActiveSelf());
    for (const int count : {5, 17}) {
        Wheel().SetActiveReel(count);
        EXPECT_EQ(TakeErrors(Format("Invalid segment count: {0}. Must be 6-16.", count)), 1);
        EXPECT_EQ(Wheel().SectorsCount(), 12);
    }
    Wheel().SetActiveReel(8);
    EXPECT_TRUE(Find("Reel8").IsActiveSelf());
    EXPECT_FALSE(Find("Reel12").IsActiveSelf());
}

TEST_F(Reel, GivesTheBigWinTheHighestPrize) {
    SetPrizes({10, 50, 20, 5, 1, 2});
    Wheel().SwapBigWinWithMax();
    // The 50 from sector 1 and the 10 from the big win sector 0 change places, and the label
    // changes with the value.
    EXPECT_EQ(Wheel().GetSectors()[0]->Coins(), 50);
    EXPECT_EQ(Wheel().GetSectors()[1]->Coins(), 10);
    EXPECT_EQ(Wheel().GetSectors()[1]->Text->GetText(), "10");

    Wheel().SwapBigWinWithMax();
    EXPECT_EQ(TakeErrors("BigWin sector already has the highest coin value"), 1);
    // With sectors 0 and 3 both marked, the first one counts and receives the new highest prize of
    // 99.
    Wheel().GetSectors()[3]->bigWin = true;
    Wheel().GetSectors()[4]->SetCoins(99);
    Wheel().SwapBigWinWithMax();
    EXPECT_EQ(TakeErrors("Multiple (2) sectors marked as BigWin. Using the first one found."), 1);
    EXPECT_EQ(Wheel().GetSectors()[0]->Coins(), 99);

    Wheel().GetSectors()[2]->SetCoins(-5);
    EXPECT_EQ(Wheel().GetSectors()[2]->Coins(), 0);
    EXPECT_EQ(Wheel().GetSectors()[2]->Text->GetText(), "0");
}

TEST_F(Reel, RestsPastItsTargetWhichIsClampedAndIgnoresASecondStart) {
    SetPrizes({1, 2, 3, 4, 5, 6, 7, 8});
    int firstCalls = 0;
    int secondCalls = 0;
    Wheel().StartSpin(5, [&] { ++firstCalls; });
    // The reel is already turning, so this call changes neither the target nor the callback.
    Wheel().StartSpin(2, [&] { ++secondCalls; });
    Seconds(2);
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(secondCalls, 0);
    EXPECT_EQ(Wheel().GetWin().first, 6);
    const float sectorAngle = Wheel().GetSectors()[5]->Object().LocalEuler().z;
    const float rest = Find("Reel8").LocalEuler().z;
    // The reel stops 5 degrees beyond the angle that puts the sector under the pointer. The
    // remainder takes out whole turns, so that 359.99 and 0 count as close.
    EXPECT_NEAR(std::remainder(rest - (271 - sectorAngle + 5), 360.0f), 0, 0.01f);

    // Targets outside the eight sectors are brought to the nearest end: -3 to 0 and 12 to 7.
    EXPECT_EQ(SpinTo(-3), std::make_pair(0, 1));
    EXPECT_EQ(SpinTo(8 + 4), std::make_pair(7, 1));
}

struct TurnCase {
    /// How far the target lies ahead of the reel, in degrees.
    float ahead;
    // Given to the controller as its spinSpeedMultiplier, which here sets the number of full turns
    // added to the way to the target.
    int wholeTurns;
    SpinDir direction;
    /// The reel's whole turn: wind-up, main turn, settle, with the wind-up taken back when the main turn ends.
    float turned;
};

TEST_F(Reel, TurnsTheShorterWayToTheTargetPlusWholeTurns) {
    SetPrizes({1, 2, 3, 4, 5, 6, 7, 8});
    const float sectorAngle = Wheel().GetSectors()[5]->Object().LocalEuler().z;
    // The second step lifts a negative angle into the range from 0 to 360: a sector at 300 gives
    // 271 - 300 = -29, which becomes 331.
    const float target = std::fmod(std::fmod(271 - sectorAngle, 360.0f) + 360, 360.0f);
    // A target 190 degrees ahead is nearer the other way, so the reel turns -170 - 360 + 5 = -525
    // degrees. The direction decides just the side of the last 5 degrees: Counter adds them and
    // ClockWise takes them off, whichever way the main turn goes.
    for (const auto& [ahead, wholeTurns, direction, turned] : {
             TurnCase{20, 1, SpinDir::Counter, 20 + 360 + 5},
             TurnCase{-20, 1, SpinDir::Counter, -20 - 360 + 5},
             TurnCase{170, 1, SpinDir::Counter, 170 + 360 + 5},
             TurnCase{190, 1, SpinDir::Counter, -170 - 360 + 5},
             TurnCase{20, 2, SpinDir::ClockWise, 20 + 720 - 5},
         }) {
        SCOPED_TRACE(Format("{0} ahead, {1} turns", ahead, wholeTurns));
        Wheel().spinSpeedMultiplier = wholeTurns;
        Wheel().spinDir = direction;
        SceneObject& reel = Find("Reel8");
        reel.SetLocalEuler({0, 0, target - ahead});
        float sum = 0;
        float last = reel.LocalEuler().z;
        Wheel().StartSpin(5, [] {});
        // The limit of 600 frames makes a reel that does not stop fail the check instead of
        // hanging the test.
        for (int frame = 0; frame < 600 && Wheel().IsSpinning(); ++frame) {
            Frames();
            const float now = reel.LocalEuler().z;
            // Going from 358 to 3 degrees counts as +5 and not as -355. This holds as long as the
            // reel moves less than half a turn in a frame.
            sum += std::remainder(now - last, 360.0f);
            last = now;
        }
        EXPECT_NEAR(sum, turned, 0.05f);
    }
}

}  // namespace
}  // namespace sw::TindraWeb3SDK::SpinWheel::UI
