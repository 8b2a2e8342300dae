/*
 * Checks the daily streak at three depths: the date normalizer, the manager that turns check-in
 * answers into a list of tiles, and the home section that draws those tiles and claims them. A
 * test usually sets a switch that shapes the servers' answers, signs in a guest, checks in, and
 * compares the tiles as short strings. Requests are read back from the journal and payments from
 * the ledger, so a test sees what was sent and paid as well as what was shown. Expected dates are
 * offsets from the current UTC day, so they have to be built after the sign-in that sets the
 * clock.
 */
#include <gmock/gmock.h>

#include "base/date_time.h"
#include "base/json.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "rewards/core/session/global_data.h"
#include "rewards/home/daily_streak/daily_streak_api.h"
#include "rewards/home/daily_streak/daily_streak_manager.h"
#include "rewards/home/daily_streak/daily_streak_section.h"
#include "support/engine/ui.h"
#include "support/rewards/home/home_run.h"

namespace sw::TindraWeb3SDK {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

// Asks for the instance on every call instead of keeping it; the tests here use it only after a
// guest has signed in.
DailyStreakManager& Manager() {
    return *DailyStreakManager::Instance();
}

// Counts from the UTC date, so the machine's time zone has no part in it, and crosses month ends:
// on 2025-03-01, Day(-1) is "2025-02-28".
std::string Day(int fromToday) {
    return DateTime::UtcNow().Date().AddDays(fromToday).ToString("yyyy-MM-dd");
}

/// "position:reward@day", with "-" for a coming day.
std::vector<std::string> Strip(const std::vector<StreakData>& list) {
    // One string for each tile lets a whole strip be compared at once, order included. Position 2
    // paying 20 with no date becomes "2:20@-".
    std::vector<std::string> tiles;
    for (const StreakData& tile : list) {
        tiles.push_back(std::to_string(tile.streak) + ":" + std::to_string(tile.reward) + "@" +
                        tile.claimDate.value_or("-"));
    }
    return tiles;
}

/// Signs in a guest who checked in on the `days` days before today, and checks in again so that today counts.
void SignInAfter(int days) {
    SignInHomeGuest();
    // With 0 the guest keeps an empty history, which is the first-day case.
    if (days > 0) SetSwitch("checked_in " + std::to_string(days));
    bool done = false;
    // The sign-in has already checked in once, before the switch above gave the guest a history.
    // The last argument asks the server again; without it the answer could come from the cache.
    Manager().CheckIn(-1, [&](bool, const auto&, const auto&) { done = true; }, true);
    // The callback writes to a local by reference, so the wait has to end before this function
    // returns.
    EXPECT_TRUE(RunUntil([&] { return done; }));
}

TEST(DailyStreakAPI, NormalizesDates) {
    std::string day;
    EXPECT_TRUE(DailyStreakAPI::TryNormalizeDate("2025-03-07", day));
    EXPECT_EQ(day, "2025-03-07");
    // 23:30 at two hours behind UTC is 01:30 UTC on the next day, hence the 8th.
    EXPECT_TRUE(DailyStreakAPI::TryNormalizeDate("2025-03-07T23:30:00-02:00", day));
    EXPECT_EQ(day, "2025-03-08");
    // The last text has the right form but names a day that no calendar has. The output still
    // holds the 8th when the loop starts, so the empty result shows that a failure clears it.
    for (const char* wrong : {"", "yesterday", "2025-02-30"}) {
        EXPECT_FALSE(DailyStreakAPI::TryNormalizeDate(wrong, day)) << wrong;
        EXPECT_EQ(day, "");
    }
}

// One waiting day is filled up with six coming ones to seven tiles, each paying ten times its
// position.
TEST(DailyStreakManager, AFirstDayShowsTodayAndTheWeekAhead) {
    SignInAfter(0);
    EXPECT_TRUE(Manager().IsInitialized());
    EXPECT_THAT(Strip(Manager().StreaksToDisplay()),
                ElementsAre("1:10@" + Day(0), "2:20@-", "3:30@-", "4:40@-", "5:50@-", "6:60@-", "7:70@-"));
    EXPECT_TRUE(Manager().IsClaimable(Manager().StreaksToDisplay()[0]));
    EXPECT_TRUE(Manager().IsUpcoming(Manager().StreaksToDisplay()[1]));
}

TEST(DailyStreakManager, ClaimsPayTheirPositionOnce) {
    // Two earlier days and today make a run of three, all unclaimed.
    SignInAfter(2);
    EXPECT_THAT(Strip(Manager().StreaksToDisplay()), ElementsAre("1:10@" + Day(-2), "2:20@" + Day(-1), "3:30@" + Day(0),
                                                                 "4:40@-", "5:50@-", "6:60@-", "7:70@-"));
    std::vector<std::string> messages;
    std::vector<std::string> errors;
    // Fills both lists in step, in the order in which answers arrive, which need not be the order
    // of the calls.
    const auto note = [&](const auto& message, const auto& response) {
        messages.push_back(message.value_or("none") + (response && response->success ? " ok" : " refused"));
        errors.push_back(response ? response->error : "none");
    };
    Manager().ClaimDailyReward(Day(-1), note);
    // The same day as the claim before, written as a date and time, so it has to be recognised as
    // a repeat.
    Manager().ClaimDailyReward(Day(-1) + "T08:00:00Z", note);
    Manager().ClaimDailyReward("soon", note);
    Frames(3);
    // The one that is no date is refused before anything is sent.
    EXPECT_THAT(messages, ElementsAre("Unable to claim reward. Try again later. refused", "Reward claimed! ok",
                                      "That day's reward has already been claimed. refused"));
    // Position 2 pays 20, and the repeated claim adds nothing.
    EXPECT_EQ(TheServers().ledger.Balance(TheServers().accounts.Player(), Sandbox::Currency::Orv), 20);
    EXPECT_EQ(errors.at(0), "Invalid date format");
    const auto claims = TheJournal().Requests("/daily-rewards/claim");
    ASSERT_EQ(claims.size(), 2u);
    // A date and time goes out as its day.
    for (const auto& claim : claims) EXPECT_EQ(claim.body, R"({"date":")" + Day(-1) + R"("})");
    // Named after the run that the answer reports, which reaches today; only for the claim that paid.
    int events = 0;
    for (const auto& request : TheJournal().Requests("analytics"))
        events += request.body.contains("daily_streak_3_claimed");
    EXPECT_EQ(events, 1);
    // The tile is built by hand because the claimed day is no longer in the strip to be picked
    // from.
    EXPECT_TRUE(Manager().IsClaimed({2, 20, Day(-1)}));
    // A claimed day leaves the strip.
    EXPECT_EQ(Strip(Manager().StreaksToDisplay()).at(1), "3:30@" + Day(0));

    SetSwitch("fail status 500 path /daily-rewards/claim");
    Manager().ClaimDailyReward(Day(0), note);
    Frames(2);
    EXPECT_EQ(messages.back(), "Unable to claim reward. Try again later. refused");
    // A response is still handed over when the server fails; a null one would have been noted as
    // "none".
    EXPECT_EQ(errors.back(), "No data");
}

TEST(DailyStreakManager, ComingDaysFollowTheirNumbers) {
    // 97 earlier days and today put today at position 98, so a list of 101 ends with three coming
    // days.
    SignInAfter(97);
    bool done = false;
    Manager().CheckIn(101, [&](bool ok, const auto&, const auto& streaks) { done = ok && streaks->size() == 101; });
    // No frame runs between the call and this check, so the callback has to be called from the
    // cache, inside CheckIn.
    EXPECT_TRUE(done);
    const std::vector<std::string> strip = Strip(Manager().StreaksToDisplay());
    // The reward table ends at the tenth day.
    EXPECT_EQ(strip.at(9), "10:100@" + Day(-88));
    // Position 98 is today, so position 10 lies 88 days back. It pays 100, the last entry of the
    // table, and later positions pay 0.
    EXPECT_EQ(strip.at(97), "98:0@" + Day(0));
    // By number, though "100" comes before "99" as a text.
    EXPECT_EQ(strip.at(98), "99:0@-");
    EXPECT_EQ(strip.at(99), "100:0@-");
    EXPECT_EQ(strip.at(100), "101:0@-");
}

/// A check-in answered with these days, offsets from today, and the reward table of positions 1 to 7.
struct CheckedDays {
    // Both lists may be out of order, hold a day twice or hold texts that are no dates; the cases
    // below use this.
    std::vector<std::string> claimed;
    std::vector<std::string> unclaimed;
};

// The streak, reward and longest streak stay the same whatever the days are. A first day is still
// expected as "1:10" although the body says streak 2, so the tiles have to be numbered from the
// day lists.
Json StateWith(const CheckedDays& days) {
    Json rows = Json::array();
    for (int position = 1; position <= 7; ++position) rows.push_back({{"streak", position}, {"reward", 10 * position}});
    return {{"streak", 2},
            {"reward", 20},
            {"nextAvailableDate", Day(1)},
            {"totalRewardsClaimed", 0},
            {"claimedDays", days.claimed},
            {"unclaimedDays", days.unclaimed},
            {"maxStreak", 2},
            {"streaks", rows}};
}

// Lifts the earlier rule first, so that each call leaves one answer in force. The failure switch
// serves here for successful answers too, with status 200 and a body of its own.
void AnswerCheckInsWith(const Json& body) {
    SetSwitch("fail off");
    SetSwitch("fail status 200 path /daily-rewards/check-in body " + body.dump());
}

TEST(DailyStreakManager, NumbersRunsOfDaysAndListsWhatWaits) {
    // Before the days are named: the start sets the clock.
    SignInHomeGuest();
    struct Case {
        const char* name;
        CheckedDays days;
        // The expected tiles, in the form that Strip gives.
        std::vector<std::string> strip;
    };
    // Claimed days before today are not shown but still count: with two of them, today is 3 and
    // the strip runs on to 9. Seven tiles are a minimum, not a limit, so ten waiting days and
    // today give eleven. Today starts again at 1 when neither list names it, even if yesterday
    // waits.
    const std::vector<Case> cases{
        {"a first day", {}, {"1:10@" + Day(0), "2:20@-", "3:30@-", "4:40@-", "5:50@-", "6:60@-", "7:70@-"}},
        // Days past the table's end pay nothing.
        {"two claimed days, then today",
         {{Day(-2), Day(-1)}, {Day(0)}},
         {"3:30@" + Day(0), "4:40@-", "5:50@-", "6:60@-", "7:70@-", "8:0@-", "9:0@-"}},
        {"today claimed",
         {{Day(-1), Day(0)}, {}},
         {"2:20@" + Day(0), "3:30@-", "4:40@-", "5:50@-", "6:60@-", "7:70@-", "8:0@-"}},
        // A gap starts again at 1, and today without a check-in is a first day.
        {"a gap",
         {{}, {Day(-1), Day(-3)}},
         {"1:10@" + Day(-3), "1:10@" + Day(-1), "1:10@" + Day(0), "2:20@-", "3:30@-", "4:40@-", "5:50@-"}},
        {"more waiting days than tiles",
         {{}, {Day(-2), Day(-1), Day(-4), Day(-3), Day(-6), Day(-5), Day(-8), Day(-7), Day(-10), Day(-9)}},
         {"1:10@" + Day(-10), "2:20@" + Day(-9), "3:30@" + Day(-8), "4:40@" + Day(-7), "5:50@" + Day(-6),
          "6:60@" + Day(-5), "7:70@" + Day(-4), "8:0@" + Day(-3), "9:0@" + Day(-2), "10:0@" + Day(-1),
          "1:10@" + Day(0)}},
        {"texts that read as no date, and a day twice",
         {{}, {"yesterday", Day(-1), "2025-02-30", Day(-1) + "T08:00:00Z", Day(0)}},
         {"1:10@" + Day(-1), "2:20@" + Day(0), "3:30@-", "4:40@-", "5:50@-", "6:60@-", "7:70@-"}},
    };
    for (const Case& test : cases) {
        AnswerCheckInsWith({{"success", true}, {"message", "Checked in"}, {"data", StateWith(test.days)}});
        bool done = false;
        // Only an accepted check-in sets the flag, so a refused one runs into the end of the wait.
        Manager().CheckIn(-1, [&](bool ok, const auto&, const auto&) { done = ok; }, true);
        // Stops the whole test, because the strip would still be that of the case before.
        ASSERT_TRUE(RunUntil([&] { return done; })) << test.name;
        EXPECT_THAT(Strip(Manager().StreaksToDisplay()), ElementsAreArray(test.strip)) << test.name;
    }
}

TEST(DailyStreakManager, ARefusedCheckInKeepsWhatWasKnown) {
    SignInAfter(1);
    const std::vector<std::string> before = Strip(Manager().StreaksToDisplay());
    // Taken over, this body would give a strip that starts today, while the known one starts
    // yesterday, so a wrong update would show.
    AnswerCheckInsWith({{"success", false}, {"message", "Not today"}, {"data", StateWith({})}});
    // Stays empty until the callback runs, which keeps "no answer yet" apart from an answer of
    // false.
    std::optional<std::tuple<bool, bool, std::size_t>> answer;
    Manager().CheckIn(
        -1, [&](bool ok, const auto& data, const auto& streaks) { answer = {ok, data.has_value(), streaks->size()}; },
        true);
    ASSERT_TRUE(RunUntil([&] { return answer.has_value(); }));
    // The body that says no is handed on with its data, and changes nothing.
    EXPECT_EQ(answer, std::make_tuple(false, true, std::size_t{0}));
    EXPECT_EQ(Strip(Manager().StreaksToDisplay()), before);
    EXPECT_TRUE(Manager().IsClaimable(Manager().StreaksToDisplay()[0]));

    // From the cache, built again for another length.
    TheJournal().Clear();
    std::size_t shown = 0;
    // Without the last argument the cache answers at once, so the count is checked with no frame
    // in between. Asking for -1 afterwards brings back the usual seven tiles.
    Manager().CheckIn(3, [&](bool ok, const auto&, const auto& streaks) { shown = ok ? streaks->size() : 0; });
    EXPECT_EQ(shown, 3u);
    Manager().CheckIn(-1, [&](bool ok, const auto&, const auto& streaks) { shown = ok ? streaks->size() : 0; });
    EXPECT_EQ(shown, 7u);
    EXPECT_TRUE(TheJournal().Requests("/daily-rewards/").empty());

    // Until it is initialized again, nothing is answered but a no.
    Manager().Deinitialize();
    // Empty means that the callback was not called. False means that it was called with neither
    // data nor a list, unlike the refusal above, which came with an empty list.
    std::optional<bool> uninitialized;
    Manager().CheckIn(
        7, [&](bool ok, const auto& data, const auto& streaks) { uninitialized = ok || data || streaks; }, true);
    EXPECT_EQ(uninitialized, false);
    // Gives a request that was sent late the time to reach the journal.
    Frames(2);
    EXPECT_TRUE(TheJournal().Requests("/daily-rewards/").empty());
}

TEST(DailyStreakManager, AFailedCheckInStillInitializes) {
    // Set before the sign-in, so that the check-in made by the sign-in itself meets the failure.
    SetSwitch("fail status 500 path /daily-rewards/check-in");
    SignInHomeGuest();
    EXPECT_EQ(TakeErrors("[DailyRewards.CheckInAsync] Failed to get data from server."), 1);
    EXPECT_TRUE(Manager().IsInitialized());
    EXPECT_FALSE(Manager().CachedData());
    std::optional<bool> answer;
    SetSwitch("fail off");
    // Nothing is cached, so this call has to go to the server even without being forced, and needs
    // frames to be answered.
    Manager().CheckIn(7, [&](bool ok, const auto&, const auto&) { answer = ok; });
    Frames(2);
    EXPECT_EQ(answer, true);
}

/// The home's strip in view, for a guest who checked in on the two days before today: tiles Day0 to Day2 wait, the
/// others are coming days.
DailyStreakSection& OpenStrip() {
    StartHome();
    // Subscribed before the home loads, so the history is in place by the time the home makes its
    // own check-in.
    GlobalData::OnUserLoggedIn.Subscribe([](const auto&) { SetSwitch("checked_in 2"); });
    LoadHome(R"(<Include file="rewards/home/overview"/>)");
    AwaitHomeSignIn();
    OpenHome();
    ScrollTo("ClaimAll");
    return Find<DailyStreakSection>("DailyRewards");
}

// Looks inside one tile, since the parts have the same names in every tile. Tile and part must
// both exist, as the results are dereferenced unchecked.
const Text& Label(std::string_view tile, std::string_view part) {
    return *Find(tile).FindDescendant(part)->GetComponent<Text>();
}

// Comparing the returned pointers tells whether it is the same sprite object, not whether two
// pictures look alike.
const std::shared_ptr<Sprite>& MarkOf(std::string_view tile) {
    return Find(tile).FindDescendant("Mark")->GetComponent<Image>()->GetSprite();
}

TEST(DailyStreakSection, EachTileShowsWhatItsDayAllows) {
    const DailyStreakSection& strip = OpenStrip();
    struct Tile {
        const char* name;
        const char* day;
        const char* reward;
        // Decides both the expected colour and whether the tile can be tapped.
        bool claimable;
    };
    // Today's tile is bold.
    for (const Tile& tile : {Tile{"Day0", "D1", "10 ORVs", true}, Tile{"Day1", "D2", "20 ORVs", true},
                             Tile{"Day2", "<b>D3</b>", "<b>30 ORVs</b>", true}, Tile{"Day3", "D4", "40 ORVs", false},
                             Tile{"Day6", "D7", "70 ORVs", false}}) {
        // The expected colours and sprites are read from the tile's own fields, so a restyled
        // layout doesn't break the test.
        const DailyStreakElement& element = Find<DailyStreakElement>(tile.name);
        const Color colour = tile.claimable ? element.claimableRewardColour : element.regularColour;
        EXPECT_EQ(Label(tile.name, "DayNumber").GetText(), tile.day) << tile.name;
        EXPECT_EQ(Label(tile.name, "Reward").GetText(), tile.reward) << tile.name;
        EXPECT_EQ(Label(tile.name, "DayNumber").color, colour) << tile.name;
        EXPECT_EQ(Label(tile.name, "Reward").color, colour) << tile.name;
        EXPECT_EQ(Find<Button>(tile.name).interactable, tile.claimable) << tile.name;
        EXPECT_EQ(MarkOf(tile.name), element.unclaimedSprite) << tile.name;
    }
    EXPECT_EQ(Find<Image>("ClaimAll").color, strip.canClaimColor);
    TheJournal().Clear();

    // A coming day has nothing to claim.
    Find<DailyStreakElement>("Day3").Claim();
    Frames(2);
    EXPECT_TRUE(TheJournal().Requests("/daily-rewards/claim").empty());

    // One tile alone: refused, and then paid.
    SetSwitch("fail status 500 path /daily-rewards/claim nth 1");
    // Only the first claim is set to fail, so the same tile can be tapped again below and be paid.
    Tap("Day0");
    Seconds(1);
    EXPECT_EQ(ShownText("DialogTitle"), "Error");
    EXPECT_EQ(ShownText("DialogMessage"), "Unable to claim reward. Try again later.");
    Tap("OK");
    Seconds(1);
    ASSERT_TRUE(CanTap("Day0"));
    Tap("Day0");
    Seconds(1);
    EXPECT_FALSE(IsShown("DialogWindow"));
    // The claimed day leaves the strip.
    EXPECT_EQ(Label("Day0", "DayNumber").GetText(), "D2");

    // The rest at once, in date order.
    Tap("ClaimAll");
    Seconds(3);
    std::vector<std::string> days;
    for (const auto& claim : TheJournal().Requests("/daily-rewards/claim"))
        days.push_back(Json::parse(claim.body)["date"]);
    // The first day appears twice because its refused claim was sent as well. The tap on the
    // coming day sent nothing.
    EXPECT_THAT(days, ElementsAre(Day(-2), Day(-2), Day(-1), Day(0)));
    // Day0 now holds today, already claimed, and the other three hold coming days, so none can be
    // tapped.
    for (const char* tile : {"Day0", "Day1", "Day2", "Day3"}) {
        EXPECT_FALSE(Find<Button>(tile).interactable) << tile;
        EXPECT_EQ(Label(tile, "DayNumber").color, Find<DailyStreakElement>(tile).regularColour) << tile;
    }
    // Today stays, claimed.
    EXPECT_EQ(Label("Day0", "DayNumber").GetText(), "<b>D3</b>");
    EXPECT_EQ(MarkOf("Day0"), Find<DailyStreakElement>("Day0").claimedSprite);
    EXPECT_EQ(MarkOf("Day1"), Find<DailyStreakElement>("Day1").unclaimedSprite);
    EXPECT_EQ(ShownText("ClaimAllLabel"), "Claimed");
    EXPECT_EQ(Find<Image>("ClaimAll").color, strip.cannotClaimColor);
    EXPECT_FALSE(CanTap("ClaimAll"));
    // 10 from the single tile, then 20 and 30 from claiming the rest.
    EXPECT_EQ(TheServers().ledger.Balance(TheServers().accounts.Player(), Sandbox::Currency::Orv), 60);
}

}  // namespace
}  // namespace sw::TindraWeb3SDK
