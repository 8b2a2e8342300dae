/*
 * Tests how amounts are shortened into text, how a quantity keeps to its limits and raises events,
 * how the player's currencies survive a save, and how a UI counter shows them. The scene tests
 * share three helpers: Counter() builds the markup, Shown() reads the label and Saved() reads the
 * stored record. A plain counter has the new text as soon as the amount changes, while one that
 * counts needs frames to run before its label is checked.
 */
#include <set>

#include "engine/storage/preferences.h"
#include "engine/ui/text.h"
#include "game_framework/model/economy/currency_util.h"
#include "game_framework/model/economy/ui_currency_display.h"
#include "support/allocations.h"
#include "support/game_framework/model/model_scene.h"

namespace sw::KVT {
namespace {

using namespace test;

const CurrencyReference money("money");

// The attributes are pasted into the display's tag as they stand, which lets a test set fields
// such as numberBehaviour before the scene starts.
std::string Counter(std::string_view attributes = {}) {
    return Format(R"(<Ui name="Counter"><Text/><UICurrencyDisplay currency="money" {0}/></Ui>)", attributes);
}

std::string Shown() {
    return Find<Text>("Counter").GetText();
}

// Returns the raw text, so a test that compares it whole also pins the order of the keys.
std::string Saved() {
    return Preferences::GetString("player.saveData");
}

TEST(CurrencyUtil, ShortensAndRoundsHalvesToEven) {
    // The suffix is chosen before rounding, so 999999 becomes 999.999k and then $1000k, not $1M.
    // Halves go to the even digit: 1.225 gives 1.22 and 1.235 gives 1.24. Negative amounts are not
    // shortened, and what lies past the last suffix just grows, as in $2000Nod.
    const std::tuple<double, int, const char*> cases[] = {
        {0, 2, "$0"},        {999, 2, "$999"},      {1000, 2, "$1k"},     {1225, 2, "$1.22k"}, {1235, 2, "$1.24k"},
        {1.5e6, 2, "$1.5M"}, {999999, 2, "$1000k"}, {-5000, 2, "$-5000"}, {0.125, 2, "$0.12"}, {0.375, 2, "$0.38"},
        {-0.001, 2, "$0"},   {1500, 0, "$2k"},      {2500, 0, "$2k"},     {999.5, 0, "$1000"}, {1e24, 2, "$1Sp"},
        {1e60, 2, "$1Nod"},  {2e63, 2, "$2000Nod"},
    };
    for (const auto& [value, decimals, text] : cases) EXPECT_EQ(CurrencyUtil::Format(value, decimals, "$"), text);
    // The caller's own suffix gives way to the k of a shortened number: 2500 loses the pts that 25
    // keeps.
    EXPECT_EQ(CurrencyUtil::FormatNumber(2500, 1, "x", " pts"), "x2.5k");
    EXPECT_EQ(CurrencyUtil::FormatNumber(25, 1, "x", " pts"), "x25 pts");
    // The step is the worth of the last digit that is shown. 1200 reads 1.2k, whose last digit
    // stands for 100, while 220 is written out in full and so steps by 1 despite its trailing
    // zero.
    const std::pair<double, double> steps[] = {{220, 1}, {217.3, 0.1}, {117.48, 0.01}, {1200, 100}, {1e6, 1e6}};
    for (const auto& [value, step] : steps) EXPECT_DOUBLE_EQ(CurrencyUtil::ShownStep(value, 2), step) << value;
    // Lookup is case-sensitive: thousands are a small k, so a capital K is unknown and multiplies
    // by 1.
    EXPECT_EQ(CurrencyUtil::GetSuffixMultiplier("Qd"), 1e15);
    EXPECT_EQ(CurrencyUtil::GetSuffixMultiplier("K"), 1);
}

TEST(Quantity, RoundsUpAndKeepsToItsLimits) {
    struct Case {
        double held, limit, add;
        bool overflow;
        double after, returned;
    };
    // Amounts round towards plus infinity, so adding 2.2 gives 3 and adding -2.5 takes only 2. The
    // result of Add is the size of the change, without a sign. Limits of 0 and -1 both mean none,
    // overflow lifts the upper limit as well as the floor at zero, and an amount that is not
    // finite changes nothing.
    const Case cases[] = {
        {0, -1, 2.2, false, 3, 3},      {5, -1, -2.5, false, 3, 2},     {3, -1, -5, false, 0, 3},
        {3, -1, -5, true, -2, 5},       {8, 10, 5, false, 10, 2},       {8, 10, 5, true, 13, 5},
        {8, 0, 5, false, 13, 5},        {8, -1, infinity, false, 8, 0}, {8, -1, NAN, false, 8, 0},
        {8, -1, -infinity, true, 8, 0},
    };
    for (const Case& c : cases) {
        CurrencyQuantity quantity(money, c.held);
        quantity.SetMaxAmount(c.limit);
        EXPECT_EQ(quantity.Add(c.add, c.overflow), c.returned) << c.held << " + " << c.add;
        EXPECT_EQ(quantity.Amount(), c.after) << c.held << " + " << c.add;
    }

    CurrencyQuantity quantity(money, 12);
    EXPECT_FALSE(quantity.CanAfford(12.1));
    EXPECT_FALSE(quantity.CanAfford(-infinity));
    // Passing false cuts what is held down to the new limit and returns the loss, 12 - 10 = 2.
    // Taking 4 from the remaining 10 leaves the 6 checked at the end, since a quantity of another
    // currency and an infinite Set are both ignored.
    EXPECT_EQ(quantity.SetMaxAmount(10, false), 2);
    EXPECT_EQ(quantity.Subtract(CurrencyQuantity(CurrencyReference("gems"), 4)), 0);
    EXPECT_EQ(quantity.Subtract(CurrencyQuantity(money, 4)), 4);
    quantity.Set(infinity);
    EXPECT_EQ(quantity.Amount(), 6);
}

TEST(Quantity, EventsCarryTheRequestedAmount) {
    CurrencyQuantity quantity(money, 3);
    std::string heard;
    quantity.onAdded.Subscribe([&](double amount) { heard += Format("added {0} ", amount); });
    quantity.onRemoved.Subscribe([&](double amount) { heard += Format("removed {0} ", amount); });
    quantity.onChanged.Subscribe([&] { heard += "changed; "; });
    // Only 3 are held, yet the event reports the -5 that was asked for. The 1.5 is reported after
    // rounding, as 2. The last two calls raise a single changed between them and neither an added
    // nor a removed.
    quantity.Subtract(5);
    quantity.Add(1.5);
    quantity.Add(1, false, true);
    quantity.Set(0);
    EXPECT_EQ(heard, "removed -5 changed; added 2 changed; changed; ");
}

TEST(Currencies, EarnedMoneyIsShownSavedAndBackAfterARestart) {
    Launch([] {
        LoadModelScene(Counter());
        EXPECT_EQ(Shown(), "$0");
        // The amount is rounded up to 1235 before it is stored, and 1.235k then rounds to the even
        // 1.24k.
        Money().Add(1234.2);
        EXPECT_EQ(Shown(), "$1.24k");
        EXPECT_EQ(Saved(), R"({"currencies":{"money":{"amount":1235},"gems":{"amount":0}}})");
    });
    Launch([] {
        const BasePlayerCharacter& player = LoadModelScene(Counter());
        EXPECT_EQ(Shown(), "$1.24k");
        EXPECT_EQ(player.currencies->GetDisplayedAmount(money), 1235);
        EXPECT_EQ(Currency::PlayerEnergy(), nullptr);
    });
}

TEST(Currencies, ClearingKeepsTheQuantitiesThatOthersFollow) {
    BasePlayerCharacter& player = LoadModelScene(Counter());
    player.currencies->AddAmount(money, 50);
    // Clearing sets the existing quantities to zero and does not replace them. The label and the
    // save would otherwise miss the 7 added afterwards.
    player.currencies->Clear();
    EXPECT_EQ(Shown(), "$0");
    player.currencies->money->Add(7);
    EXPECT_EQ(Shown(), "$7");
    EXPECT_THAT(Saved(), testing::HasSubstr(R"("money":{"amount":7})"));
}

TEST(Currencies, ADamagedRecordIsReportedAndItsReadableRestKept) {
    // Each record is paired with the money and the wood that must be found in it. One unreadable
    // entry costs only itself: gems with the amount "x" leave the 9 money beside them intact.
    const std::tuple<const char*, double, double> cases[] = {
        {"}garbage", 0, 0},
        {"[1]", 0, 0},
        {R"({"currencies":7,"inventory.resources":{"wood":{"amount":4}}})", 0, 4},
        {R"({"currencies":{"gems":{"amount":"x"},"money":{"amount":9}},"inventory.resources":{"wood":{"amount":4}}})",
         9, 4},
        {R"({"inventory.resources":{"ore":[],"wood":{"amount":4}},"currencies":{"money":{"amount":9}}})", 9, 4},
    };
    StartModel();
    for (const auto& [record, heldMoney, heldWood] : cases) {
        SCOPED_TRACE(record);
        Preferences::SetString("player.saveData", record);
        LoadModelScene();
        EXPECT_EQ(TakeErrors("player.saveData"), 1);
        // Loading reports the damage once but writes nothing, so the stored text stays as it was
        // until the next change saves over it.
        EXPECT_EQ(Saved(), record);
        Money().Add(1);
        const Json saved = ParseJson(Saved());
        EXPECT_EQ(saved["currencies"]["money"]["amount"], heldMoney + 1);
        // The slash separates levels while the dot belongs to the key, and the default of 0 covers
        // the records that never had any wood.
        EXPECT_EQ(saved.value("/inventory.resources/wood/amount"_json_pointer, 0.0), heldWood);
    }
}

TEST(UICurrencyDisplay, CountsOnlyInTheChosenDirectionAndThenRests) {
    LoadModelScene(Counter(R"(numberBehaviour="COUNT_WHEN_ADDING")"));
    Money().Add(120);
    Frames();
    EXPECT_EQ(Shown(), "$10");
    Seconds(10);
    EXPECT_EQ(Shown(), "$120");
    EXPECT_EQ(CountAllocations([] { Frames(5); }), 0);
    // This display counts only upwards, so a loss shows in full after one frame, whereas the gain
    // of 120 had reached just $10 by then.
    Money().Subtract(100);
    Frames();
    EXPECT_EQ(Shown(), "$20");

    UICurrencyDisplay& display = Find<UICurrencyDisplay>("Counter");
    display.numberBehaviour = UICurrencyDisplay::NumberBehaviour::COUNT_BOTH;
    // At this speed one frame covers more than the 15 to go, and the count must stop at 5 and not
    // run past it.
    display.countSpeed = 1000;
    Money().Subtract(15);
    Frames();
    EXPECT_EQ(Shown(), "$5");
}

TEST(UICurrencyDisplay, ACountEndsOnTheAmountItself) {
    LoadModelScene(Counter(R"(numberBehaviour="COUNT_BOTH")"));
    // A hair below each of these reads differently.
    for (const auto& [amount, text] : {std::pair(1000.0, "$1k"), {1235, "$1.24k"}, {1e6, "$1M"}}) {
        Money().Set(amount);
        Seconds(9);
        // A count that came to rest at 999999 would read $1000k, so $1M shows that the last step
        // lands on the amount itself.
        EXPECT_EQ(Shown(), text);
    }
}

TEST(UICurrencyDisplay, CountsInTheFormOfWhereItIsGoing) {
    LoadModelScene(Counter(R"(numberBehaviour="COUNT_BOTH")"));
    Money().Set(220);
    std::set<std::string> shown;
    for (int frame = 0; frame < 120; ++frame) {
        Frames();
        shown.insert(Shown());
    }
    EXPECT_EQ(Shown(), "$220");
    // Several different texts prove that the label really counted; a jump straight to $220 would
    // pass the check for decimal points as well.
    EXPECT_GT(shown.size(), 5u);
    for (const std::string& text : shown) EXPECT_EQ(text.find('.'), std::string::npos) << text;
}

TEST(UICurrencyDisplay, ComplainsOfAMissingOwner) {
    // With the local player switched off and no owner named, the display has nobody's currencies
    // to show and says so once.
    LoadModelScene(Counter(R"(useLocalPlayer="false")"));
    EXPECT_EQ(TakeErrors("Currency display is missing 'owner'"), 1);
}

}  // namespace
}  // namespace sw::KVT
