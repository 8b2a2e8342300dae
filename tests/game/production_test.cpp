/*
 * Follows the production of spins from the filling bar to the stock, and from there through the
 * buttons to the wheels. GameManager owns the stock and the bar, and SpinManager picks the
 * arrangement for the number of spins: the first for one, the second for two. The wheels pay and
 * last by their own numbers, so the results show which ones turned and in what order they stopped.
 */
#include <gmock/gmock.h>

#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/game_events.h"
#include "game/game_manager.h"
#include "game/register_types.h"
#include "game/wheel/spin_manager.h"
#include "game/wheel/wheel_controller.h"
#include "support/game_framework/model/model_scene.h"

namespace sw::Game {
namespace {

using testing::ElementsAre;

// A wheel pays its own number, and takes that many seconds and 0.4 more.
constexpr std::string_view wheel = R"(
  <Template number="1"><Object name="Wheel${number}">
    <WheelController reel="@" mainRotTime="${number}"/>
    <Object><Game.Sector coins="${number}"/></Object>
  </Object></Template>)";

constexpr std::string_view objects = R"(
  <Object name="One"><Object template="wheel" number="1"/></Object>
  <Object name="Two" active="false"><Object template="wheel" number="2"/><Object template="wheel" number="3"/></Object>
  <Ui name="Bar"><Slider/></Ui> <Ui name="Stock"><Text/></Ui>
  <Ui name="Spin"><Button/></Ui> <Ui name="SpinAll"><Button/></Ui>
  <Object name="Manager">
    <SpinManager spinArrangements="@One, @Two"/>
    <GameManager spinManager="@" productionProgressBar="@Bar" currentSpinDisplay="@Stock" spinButton="@Spin"
                 spinAllButton="@SpinAll"/>
  </Object>)";

class Production : public testing::Test, public Tracked {
protected:
    void SetUp() override {
        test::StartModel();
        RegisterTypes(TypeRegistry::Global());
        // The template has to exist before the scene that uses it is loaded. The wheels are
        // subscribed to by name, which also reaches the two in the inactive arrangement.
        test::WriteAsset("wheel.xml", wheel);
        test::LoadScene(objects);
        for (const char* name : {"Wheel1", "Wheel2", "Wheel3"}) {
            test::Find<WheelController>(name).spinResultEvent.Subscribe(
                this, [this](double coins, bool) { results.push_back(coins); });
        }
        test::Frames();
    }

    static GameManager& Manager() { return test::Find<GameManager>("Manager"); }
    static std::string Stock() { return test::Find<Text>("Stock").GetText(); }
    static float Bar() { return test::Find<Slider>("Bar").Value(); }
    // Raises the event directly, so a click gets through even when the button is disabled. This is
    // how the tests reach the manager's own checks.
    static void Click(std::string_view button) { test::Find<Button>(button).onClick.Raise(); }
    static bool IsOffered(std::string_view button) { return test::Find<Button>(button).interactable; }

    std::vector<double> results;
};

TEST_F(Production, FillsTheStockAndThenHoldsTheBarFull) {
    EXPECT_EQ(GameEvents::state, GameEvents::State::TAP_TO_POWER);
    test::Seconds(1.5);
    EXPECT_EQ(Stock(), "0");
    EXPECT_NEAR(Bar(), 0.5, 0.02);

    // The bar takes 3 seconds to fill, and half a second passes before it starts again, so spins
    // arrive at 3, 6.5 and 10.
    for (const auto& [stock, seconds] : {std::pair{"1", 3.0}, {"2", 6.5}, {"3", 10.0}}) {
        ASSERT_TRUE(test::RunUntil([&] { return Stock() == stock; }));
        EXPECT_NEAR(Clock::GameTime(), seconds, 0.15);
    }
    test::Seconds(5.5);
    EXPECT_EQ(Stock(), "3");
    EXPECT_EQ(Bar(), 1);

    // The cycle has gone on behind the full bar.
    Click("Spin");
    test::Frames();
    // After the third spin, cycles start at 10.5 and 14 seconds, so at 15.5 the hidden one is half
    // done. It ends at 17, which is why 1.7 seconds are enough to refill the stock.
    EXPECT_NEAR(Bar(), 0.5, 0.05);
    test::Seconds(1.7);
    EXPECT_EQ(Stock(), "3");
}

TEST_F(Production, SpendingAllTurnsWheelsThatWereNeverShownAndEndsWithTheLast) {
    Manager().SetCurrentSpins(2);
    Click("SpinAll");
    EXPECT_EQ(Stock(), "0");
    EXPECT_FALSE(test::Find("One").IsActiveSelf());
    EXPECT_TRUE(test::Find("Two").IsActiveSelf());

    // The wheels start together and stop after 2.4 and 3.4 seconds. At 3 seconds one has paid, but
    // the spin is finished when the slower one stops.
    test::Seconds(3);
    EXPECT_THAT(results, ElementsAre(2));
    EXPECT_EQ(test::CountLogged("Spins Finished"), 0);
    test::Seconds(1);
    EXPECT_THAT(results, ElementsAre(2, 3));
    EXPECT_EQ(test::CountLogged("Spins Finished"), 1);
}

TEST_F(Production, NothingIsSpentWithoutStockOrWhileWheelsTurn) {
    const auto expectRefusal = [](std::string_view stock) {
        for (const char* button : {"Spin", "SpinAll"}) {
            EXPECT_FALSE(IsOffered(button));
            Click(button);
            EXPECT_EQ(Stock(), stock);
        }
    };
    expectRefusal("0");
    EXPECT_EQ(test::CountLogged("Start spin"), 0);

    Manager().SetCurrentSpins(2);
    Click("Spin");
    expectRefusal("1");
    // A direct call is ignored too while a wheel turns, and its callback must not run later
    // either.
    Manager().spinManager->Spin(2, [] { ADD_FAILURE(); });
    test::Seconds(1.6);
    EXPECT_EQ(test::CountLogged("Spin Finished"), 1);
    EXPECT_TRUE(IsOffered("Spin"));

    Click("Spin");
    test::Seconds(4);
    EXPECT_THAT(results, ElementsAre(1, 1));
    EXPECT_EQ(test::CountLogged("Spin Finished"), 2);
}

TEST_F(Production, AMissingArrangementIsReportedAndCostsNoSpins) {
    Manager().SetCurrentSpins(3);
    // Three spins need a third arrangement, and the scene has two. The error has to come before
    // the stock is reduced or the shown arrangement is switched off.
    EXPECT_THROW(Click("SpinAll"), ArgumentError);
    EXPECT_EQ(Stock(), "3");
    EXPECT_TRUE(test::Find("One").IsActiveSelf());
}

}  // namespace
}  // namespace sw::Game
