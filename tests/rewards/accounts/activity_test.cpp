/*
 * Runs the wallet's activity list against a test server and reads the rows as the player sees
 * them. A test starts the wallet, sets up grants or server faults, opens the list and then
 * compares texts, row counts and the journal of requests. Faults meant for the first fetch are set
 * before the list is opened, because opening it sends the requests. The last two tests check the
 * relative times and the parsing of amounts without a window.
 */
#include <gmock/gmock.h>

#include "base/json_record.h"
#include "rewards/accounts/activity/activity_api.h"
#include "rewards/accounts/activity/activity_list.h"
#include "rewards/accounts/activity/activity_list_item.h"
#include "support/rewards/accounts/wallet_run.h"

namespace sw::TindraWeb3SDK {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::SizeIs;

std::vector<Ref<ActivityListItem>> Rows() {
    return Find("Transactions").GetComponentsInChildren<ActivityListItem>();
}

// Gives the text of the named part for each row, from top to bottom. Each row must contain that
// part.
std::vector<std::string> RowTexts(std::string_view part) {
    std::vector<std::string> texts;
    for (const auto& row : Rows()) texts.push_back(row->Object().FindDescendant(part)->GetComponent<Text>()->GetText());
    return texts;
}

void OpenActivity() {
    TapAndWait("Rewards");
    TapAndWait("OpenActivity");
}

TEST(Activity, RowsSurviveAMissingIconAndABadDate) {
    StartWallet(WalletPlayer::UnlinkedGuest);
    SetSwitch(R"(fail status 200 path activity body {"data":{"transactions":[)"
              R"({"type":"REWARD","amount":-5,"currency":{"symbol":"S"},"metadata":{"message":"a"},"createdAt":"x"},)"
              R"({"type":"SPEND","amount":5.5,"currency":null,"createdAt":"2026-01-15T13:00:00+03:00"},)"
              R"({"type":"CONVERT","amount":5,"currency":{"symbol":"S"},"metadata":{"message":"c"}}]}})");
    OpenActivity();

    // The sign depends on the type as well as the amount: a spend of 5.5 is shown as -5.5, while a
    // reward keeps its own sign. A null currency leaves the symbol empty.
    EXPECT_THAT(RowTexts("Message"), ElementsAre("<b>-5 S</b> a", "<b>-5.5 </b> ", "<b>+5 S</b> c"));
    // 13:00 at +03:00 is 10:00 UTC, so the offset must be applied to get two hours. An unreadable
    // and an absent date both leave the time blank.
    EXPECT_THAT(RowTexts("Time"), ElementsAre("", "2h ago", ""));
    EXPECT_TRUE(IsShown("-5 S a"));
    // A divider separates a row from the next one, so the last row has none.
    EXPECT_TRUE(Rows()[1]->Object().FindChild("Divider")->IsActiveSelf());
    EXPECT_FALSE(Rows()[2]->Object().FindChild("Divider")->IsActiveSelf());
}

TEST(Activity, ShowsLoadingFailureAndEmptinessAndOnlyTheLatestRefresh) {
    StartWallet(WalletPlayer::UnlinkedGuest);
    for (const char* grant : {"1 sats", "2 sats"}) Grant(grant);
    SetSwitch("fail status 500 path activity");
    OpenActivity();
    // Opening the list sends two requests, and each of them fails.
    EXPECT_EQ(TakeErrors("GetActivity failed"), 2);

    SetSwitch("fail off");
    SetSwitch("fail delay 5 path activity");
    TapAndWait("Retry");
    EXPECT_TRUE(IsShown("Loading..."));
    // These taps ask for new refreshes while the first answers are still held back. Were an
    // outdated answer added as well, the two grants would give more than two rows.
    for (const char* tab : {"OrvTab", "SatsTab", "SatsTabOn"}) Tap(tab);
    Seconds(5);
    ASSERT_THAT(Rows(), SizeIs(2));
    EXPECT_TRUE(Rows()[1]->Object().GetComponentInChildren<RawImage>()->texture);
    // Both rows show the same icon, which is fetched once.
    EXPECT_THAT(TheJournal().Requests("icons/sats"), SizeIs(1));

    TapAndWait("OrvTab");
    EXPECT_TRUE(IsShown("No activity yet"));
}

TEST(Activity, FetchesAfterAMoveAtOnceOnlyWhileShown) {
    StartWallet(WalletPlayer::UnlinkedGuest);
    const auto fetches = [] { return TheJournal().Requests("currency/activity").size(); };
    const std::size_t atStart = fetches();
    Grant("1 sats");
    Grant("2 sats");
    EXPECT_EQ(fetches(), atStart) << "each fetch carries the whole history: a hidden list waits";

    OpenActivity();
    // Two requests per refresh, however many grants came while the list was hidden.
    EXPECT_EQ(fetches(), atStart + 2);
    EXPECT_THAT(Rows(), SizeIs(2));

    Grant("3 sats");
    EXPECT_EQ(fetches(), atStart + 4);
    EXPECT_THAT(Rows(), SizeIs(3));
}

TEST(Activity, TimesAreRelative) {
    StartEngine();
    constexpr double day = 86400;
    // Units are cut off, not rounded: 90 seconds are 1m. A month counts as 30 days, so 364 days
    // are still 12 months, and a time in the future is "just now".
    const std::pair<double, const char*> cases[] = {
        {-day, "just now"},      {59, "just now"},     {90, "1m ago"},           {3600, "1h ago"},
        {day, "1d ago"},         {7 * day, "1w ago"},  {30 * day - 1, "4w ago"}, {45 * day, "1mo ago"},
        {364 * day, "12mo ago"}, {400 * day, "1y ago"}};
    for (const auto& [age, text] : cases) {
        EXPECT_EQ(ActivityListItem::GetRelativeTime(DateTime::Now().AddSeconds(-age)), text);
    }
}

// Payments are judged by these amounts: one that is no number must not count as another payment's.
TEST(ActivityPage, TakesAnAmountOnlyAsAFiniteNumber) {
    const Json body = ParseJson(R"({"success":true,"data":{"transactions":[{"amount":3},{"amount":"8.5"},)"
                                R"({"amount":"NaN"},{"amount":"-Infinity"},{"amount":"1e999"},{"amount":"3 sats"}]}})");
    const std::optional<ActivityPage> page = ActivityAPI::ReadPageBody(body, 1);
    ASSERT_TRUE(page);
    std::vector<std::optional<double>> amounts;
    for (const ActivityEntry& entry : page->entries) amounts.push_back(entry.amount);
    // "8.5" is accepted as text. "1e999" is too large for a double and "3 sats" has characters
    // left over. Such entries stay on the page without an amount, so the positions of the others
    // do not shift.
    EXPECT_THAT(amounts, ElementsAre(3.0, 8.5, std::nullopt, std::nullopt, std::nullopt, std::nullopt));
}

}  // namespace
}  // namespace sw::TindraWeb3SDK
