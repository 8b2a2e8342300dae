/*
 * Follows the offerwall manager from its first pass at sign-in through list fetches, state checks
 * and claims. The manager keeps the offers, a state for each, the thresholds and the refresh
 * interval, while the truth about completions and payments lies on the server; a completion there
 * reaches the manager only through a state check. Results come back through callbacks and events,
 * so a test calls, runs some seconds, and then reads. Two caches stand before the server, the
 * manager's own list and that of RequestHandler, and a test that expects a request has to get past
 * both.
 */
#include "rewards/features/offerwall/offerwall_manager.h"

#include <gmock/gmock.h>

#include "base/date_time.h"
#include "base/format.h"
#include "base/json.h"
#include "engine/system/device.h"
#include "rewards/core/network/request_handler.h"
#include "rewards/features/offerwall/offerwall_api.h"
#include "sandbox/core/journal.h"
#include "support/rewards/features/features_run.h"
#include "support/sandbox/sandbox_run.h"

namespace sw::TindraWeb3SDK::Offerwall {
namespace {

using namespace test;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

// What a claim's callback reported. Sats start at -1, which a failed claim does not report, so a
// callback that did not run can be told from one that gave 0.
struct Claimed {
    int calls = 0;
    bool success = false;
    int sats = -1;
};

// Holds a reference to its argument, which must therefore live until the callback has run.
// Counting the calls reveals a claim that reports twice.
OfferwallManager::ClaimCallback Into(Claimed& claimed) {
    return [&claimed](bool success, int sats) {
        ++claimed.calls;
        claimed.success = success;
        claimed.sats = sats;
    };
}

// Starts the game and gives the first pass a second to bring the list and the states. The journal
// is not cleared, so it also holds the requests of the start-up.
OfferwallManager& StartOffers() {
    StartEarning();
    Seconds(1);
    OfferwallManager& manager = *OfferwallManager::Instance();
    EXPECT_TRUE(manager.OffersInitialized());
    return manager;
}

// The check is a request, so the states are settled only after some time has run.
void CheckStates(OfferwallManager& manager) {
    manager.CheckCompletedOffers();
    Seconds(1);
}

TEST(OfferwallManager, StartsAtTheSignInWithEveryOfferNewAndTheDeviceInTheQuery) {
    // Set before the start, because the first list request already carries the device.
    Device::Facts().model = "Google Pixel 7";
    OfferwallManager& manager = StartOffers();
    ASSERT_EQ(manager.CachedOffers().size(), 4U);
    for (const OfferData& offer : manager.CachedOffers()) EXPECT_EQ(manager.GetOfferState(offer.id), OfferState::New);
    const auto requests = TheJournal().Requests("/api/offerwall/data");
    ASSERT_FALSE(requests.empty());
    EXPECT_THAT(requests.back().path, HasSubstr("&platform=android&country="));
    EXPECT_THAT(requests.back().path, HasSubstr("&os_version="));
    // The maker and model come from the phone, escaped.
    EXPECT_THAT(requests.back().path, HasSubstr("&device_make=Google&device_model=Google%20Pixel%207"));
    // An id outside the list has the state None, and asking for it logs an error, which is taken
    // here.
    EXPECT_EQ(manager.GetOfferState(999), OfferState::None);
    TakeErrors("Offer with id 999 was not found");
}

TEST(OfferwallManager, ACompletedOfferPaysItsFlooredRewardOnceAndADoubleTapSendsOneClaim) {
    OfferwallManager& manager = StartOffers();
    const double satsBefore = SatsOfPlayer();
    SetSwitch("offer_complete 102");
    // The server knows of the completion, but the manager still has the offer as New until it
    // asks.
    CheckStates(manager);
    EXPECT_EQ(manager.GetOfferState(102), OfferState::Completed);

    Claimed first, second;
    manager.ClaimOffer(102, Into(first));
    // Comes while the first claim is under way. It is turned down with a callback of its own and
    // sends nothing, so there is one request and one payment of 12.
    manager.ClaimOffer(102, Into(second));
    Seconds(1);
    EXPECT_TRUE(first.success);
    EXPECT_EQ(first.sats, 12);
    EXPECT_EQ(second.calls, 1);
    EXPECT_FALSE(second.success);
    EXPECT_EQ(manager.GetOfferState(102), OfferState::Claimed);
    EXPECT_EQ(TheJournal().Requests("/api/offerwall/claim").size(), 1U);
    EXPECT_EQ(SatsOfPlayer(), satsBefore + 12);
}

TEST(OfferwallManager, AnOfferNotCompletedIsRefusedAndNotTriedAgain) {
    OfferwallManager& manager = StartOffers();
    Claimed claimed;
    // A state of New does not hold the claim back: the request goes out and the server refuses it.
    // Only a time-out is tried again, so it stays at one request and the state does not change.
    manager.ClaimOffer(101, Into(claimed));
    Seconds(1);
    TakeErrors("[Offerwall.ClaimOfferAsync] Error fetching data");
    EXPECT_EQ(claimed.calls, 1);
    EXPECT_FALSE(claimed.success);
    EXPECT_EQ(TheJournal().Requests("/api/offerwall/claim").size(), 1U);
    EXPECT_EQ(manager.GetOfferState(101), OfferState::New);
}

TEST(OfferwallManager, AClaimThatTimesOutIsSentAgainAndPaidOnce) {
    OfferwallManager& manager = StartOffers();
    const double satsBefore = SatsOfPlayer();
    SetSwitch("offer_complete 101");
    CheckStates(manager);
    SetSwitch("fail delay 6 path /api/offerwall/claim nth 1");
    Claimed claimed;
    manager.ClaimOffer(101, Into(claimed));
    // Enough for the time-out of 5 seconds, the pause of 1 and the second attempt. The first
    // answer arrives after 6 and is no longer waited for.
    Seconds(10);
    TakeErrors("[Offerwall.ClaimOfferAsync] Request timed out.");
    EXPECT_TRUE(claimed.success);
    EXPECT_EQ(claimed.sats, 25);
    EXPECT_EQ(TheJournal().Requests("/api/offerwall/claim").size(), 2U);
    // Two requests reached the server, yet the balance rises by 25 and not by 50.
    EXPECT_EQ(SatsOfPlayer(), satsBefore + 25);
}

TEST(OfferwallManager, AClaimWhoseAnswerIsLostIsFoundClaimedInTheCompletionsAndPaidOnce) {
    OfferwallManager& manager = StartOffers();
    const double satsBefore = SatsOfPlayer();
    SetSwitch("offer_complete 103");
    CheckStates(manager);
    // The server carries out the claim and only its answer is lost. The manager therefore looks
    // into the completions, finds the offer claimed there and reports success with the full 40
    // sats, although an error was logged.
    SetSwitch("fail drop-after path /api/offerwall/claim nth 1");
    Claimed claimed;
    manager.ClaimOffer(103, Into(claimed));
    Seconds(1);
    TakeErrors("[Offerwall.ClaimOfferAsync] Error fetching data");
    EXPECT_TRUE(claimed.success);
    EXPECT_EQ(claimed.sats, 40);
    EXPECT_EQ(manager.GetOfferState(103), OfferState::Claimed);
    Claimed again;
    // A claimed offer is turned down at once: the result is read without letting any time run, and
    // the number of requests stays at one.
    manager.ClaimOffer(103, Into(again));
    EXPECT_FALSE(again.success);
    EXPECT_EQ(TheJournal().Requests("/api/offerwall/claim").size(), 1U);
    EXPECT_EQ(SatsOfPlayer(), satsBefore + 40);
}

/// An offer of the list as the server writes it, with only what the manager reads.
std::string OfferJson(int id, float conversionSeconds, const std::string& endDate = {}) {
    // Doubled braces stand for single ones in the result, and {0} is used for both the id and the
    // name. Without an end date the field is an empty string.
    return Format(
        R"({{"id":{0},"name":"Offer {0}","payout":5,"payout_base":5,"conversion_time":{1},"end_date":"{2}"}})", id,
        conversionSeconds, endDate);
}

/// The next list request answers these offers, under the names "Coin" and "Coins".
void NextListIs(const std::string& offers) {
    // Answers just one request in place of the server, after which the usual four offers are back.
    // The argument is the inside of a JSON array, so several offers are joined with commas and an
    // empty string gives an empty list.
    SetSwitch(R"(fail status 200 path /api/offerwall/data nth 1 body {"success":true,"data":{"offers":[)" + offers +
              R"(],"offerwall":{"name":"Test","currency_name_singular":"Coin","currency_name_plural":"Coins"}}})");
}

std::vector<int> Ids(const std::vector<OfferData>& offers) {
    std::vector<int> ids;
    for (const OfferData& offer : offers) ids.push_back(offer.id);
    return ids;
}

// Counts from the start of the journal, including the first pass, so callers compare with an
// earlier count.
int ListRequests() {
    return static_cast<int>(TheJournal().Requests("/api/offerwall/data").size());
}

TEST(OfferwallManager, AFetchDerivesTheThresholdsAndAnEndingOfferShortensTheCacheForGood) {
    OfferwallManager& manager = StartOffers();
    // Makes the manager work the thresholds out from the conversion times of the list instead of
    // using its fixed ones.
    manager.usePredefinedThresholds = false;
    int updates = 0;
    manager.AvailableOffersUpdated.Subscribe([&] { ++updates; });
    // Conversion times of 1000, 100 and 400 seconds in no order, and only the middle offer has an
    // end date that can be read. The unreadable one must not disturb the fetch.
    NextListIs(OfferJson(7, 1000) + "," + OfferJson(8, 100, DateTime::UtcNow().AddSeconds(90.5).ToString("o")) + "," +
               OfferJson(9, 400, "not a date"));
    std::vector<int> fetched;
    RequestHandler::ClearCache();
    manager.GetOffers(true, [&](const std::vector<OfferData>& offers) { fetched = Ids(offers); });
    Seconds(1);
    EXPECT_THAT(fetched, ElementsAre(7, 8, 9));
    EXPECT_EQ(updates, 1);
    // The thresholds cut the span between the shortest and the longest time into thirds: 100 + 900
    // / 3 = 400 and 100 + 2 * 900 / 3 = 700.
    EXPECT_EQ(manager.ShortThreshold(), 400);
    EXPECT_EQ(manager.LongThreshold(), 700);
    // A derived threshold still belongs to the class below it: 400 is Short and 700 is Medium.
    const std::pair<float, ConversionTime> classes[] = {{400, ConversionTime::Short},
                                                        {401, ConversionTime::Medium},
                                                        {700, ConversionTime::Medium},
                                                        {701, ConversionTime::Long}};
    for (const auto& [seconds, expected] : classes) EXPECT_EQ(manager.GetConversionTime(seconds), expected) << seconds;
    EXPECT_EQ(DefinedStrings::CurrencyNameSingular, "Coin");
    EXPECT_EQ(DefinedStrings::CurrencyNamePlural, "Coins");
    // The offer ends 90.5 seconds after the list was written. A little of that has passed when the
    // answer is read, so 89 or 90 whole seconds remain.
    const int shortened = manager.RefreshInterval();
    EXPECT_GE(shortened, 89);
    EXPECT_LE(shortened, 90);

    // Fresh until the offer ends: the list is handed out at once, without a request.
    const int requests = ListRequests();
    // Emptied so that the ids of the previous fetch cannot pass for an answer. The check follows
    // with no time run in between, so the callback must come from within the call.
    fetched.clear();
    manager.GetOffers(false, [&](const std::vector<OfferData>& offers) { fetched = Ids(offers); });
    EXPECT_THAT(fetched, ElementsAre(7, 8, 9));
    // With the seconds around it this makes about 82 since the fetch, still below the 89 or 90.
    // The 10 seconds further down take it past the end, and the next call has to ask the server.
    Seconds(80);
    manager.GetOffers(false);
    Seconds(1);
    EXPECT_EQ(ListRequests(), requests);
    Seconds(10);
    manager.GetOffers(false, [&](const std::vector<OfferData>& offers) { fetched = Ids(offers); });
    Seconds(1);
    EXPECT_EQ(ListRequests(), requests + 1);
    EXPECT_THAT(fetched, ElementsAre(101, 102, 103, 104));
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(manager.RefreshInterval(), shortened) << "a list without an end date does not lengthen it again";
    // The usual list runs from 600 to 604800 seconds, so the threshold is 600 + 604200 / 3 =
    // 202000.
    EXPECT_EQ(manager.ShortThreshold(), 600 + (604800.0f - 600) / 3);

    // A failed fetch keeps the list, its thresholds and its names.
    SetSwitch("fail status 500 path /api/offerwall/data");
    RequestHandler::ClearCache();
    fetched.clear();
    manager.GetOffers(true, [&](const std::vector<OfferData>& offers) { fetched = Ids(offers); });
    Seconds(1);
    EXPECT_EQ(TakeErrors("[Offerwall.GetOffersAsync] Failed to get offers from server. 500"), 1);
    // The callback still gets the offers kept from before, so a caller cannot tell from the list
    // that the fetch failed. The update event stays silent.
    EXPECT_THAT(fetched, ElementsAre(101, 102, 103, 104));
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(manager.ShortThreshold(), 600 + (604800.0f - 600) / 3);
    EXPECT_EQ(DefinedStrings::CurrencyNamePlural, "SATs");
}

TEST(OfferwallManager, AStateCheckSetsEachCachedOfferFromTheCompletionsAndBackToNew) {
    OfferwallManager& manager = StartOffers();
    std::vector<std::vector<std::string>> announced;
    manager.OffersCompleted.Subscribe([&](const std::vector<std::string>& ids) { announced.push_back(ids); });
    std::vector<std::optional<std::vector<std::string>>> answers;
    const auto check = [&] {
        // Without this a check could be answered from the cache and miss what has changed on the
        // server.
        RequestHandler::ClearCache();
        manager.CheckCompletedOffers([&](std::optional<std::vector<std::string>> ids) { answers.push_back(ids); });
        Seconds(1);
    };
    const auto states = [&] {
        std::vector<OfferState> all;
        for (const int id : {101, 102, 103, 104}) all.push_back(manager.GetOfferState(id));
        return all;
    };

    SetSwitch(
        R"(fail status 200 path /api/offerwall/ready nth 1 body {"data":[)"
        R"({"offerId":"102","claimed":false},{"offerId":"101","claimed":true},{"offerId":"102","claimed":true}]})");
    check();
    // Offer 102 is listed twice, first as unclaimed and then as claimed, and the first entry
    // decides: it is Completed. The two offers that are not listed become New.
    EXPECT_THAT(states(), ElementsAre(OfferState::Claimed, OfferState::Completed, OfferState::New, OfferState::New));
    const std::vector<std::string> all{"101", "102", "103", "104"};
    ASSERT_THAT(answers, SizeIs(1));
    // The callback and the event carry the ids of the four cached offers, not only of those that
    // are completed.
    EXPECT_EQ(answers[0], all);
    EXPECT_THAT(announced, ElementsAre(all));

    // The server no longer lists them.
    check();
    // States are set afresh by each successful check, so even a claimed offer returns to New once
    // the server leaves it out.
    EXPECT_THAT(states(), ElementsAre(OfferState::New, OfferState::New, OfferState::New, OfferState::New));

    // A failed check changes nothing and announces nothing; its callback still hears of it.
    SetSwitch("offer_complete 103");
    SetSwitch("fail status 500 path /api/offerwall/ready");
    check();
    TakeErrors("[Offerwall.CheckCompletedOffersAsync]");
    EXPECT_EQ(manager.GetOfferState(103), OfferState::New);
    ASSERT_THAT(answers, SizeIs(3));
    // The failed check calls back without a value, which differs from an empty list. The event
    // count stays at the two checks that succeeded.
    EXPECT_FALSE(answers[2]);
    EXPECT_THAT(announced, SizeIs(2));
}

TEST(OfferwallManager, OnePassRunsAtATimeAndAnEmptyFirstListLeavesTheOffersToTheNextFocus) {
    // Armed before the start, since the first pass sends its list request at the sign-in.
    NextListIs("");
    StartEarning(WalletPlayer::LinkedGuest,
                 R"(<Ui name="OffersEntry" size="400 120"><Image/>
                      <ShowOfferwallButton onClick="@:ShowOfferwallButton.ShowOfferwall"/></Ui>)");
    Seconds(1);
    OfferwallManager& manager = *OfferwallManager::Instance();
    EXPECT_TRUE(manager.CachedOffers().empty());
    // An empty list does not count as initialized, and the entry to the offerwall stays hidden.
    // This leaves the work to the next return to the app.
    EXPECT_FALSE(manager.OffersInitialized());
    EXPECT_FALSE(Find("OffersEntry").IsActiveSelf());

    int passesEnded = 0;
    manager.OnOffersInitialized.Subscribe([&] { ++passesEnded; });
    RequestHandler::ClearCache();
    PlayerLeavesAndComesBack();
    Seconds(1);
    EXPECT_EQ(passesEnded, 1);
    EXPECT_TRUE(manager.OffersInitialized());
    EXPECT_THAT(manager.CachedOffers(), SizeIs(4));
    EXPECT_TRUE(Find("OffersEntry").IsActiveSelf());

    // The app comes back twice while the list is slow: no second pass starts while the first runs.
    SetSwitch("fail delay 3 path /api/offerwall/data");
    RequestHandler::ClearCache();
    PlayerLeavesAndComesBack();
    Seconds(1);
    // One second into a list request delayed by 3, so the pass from the first return is still
    // running. Only that pass ends, which brings the count from 1 to 2.
    PlayerLeavesAndComesBack();
    Seconds(4);
    EXPECT_EQ(passesEnded, 2);
    SetSwitch("fail off");

    // A pass that is not forced finds the offers there and only says so.
    const int requests = ListRequests();
    // The event comes from within this call, before any time has run, and the unchanged request
    // count below shows that nothing is fetched.
    manager.InitializeOffers(false);
    EXPECT_EQ(passesEnded, 3);
    Seconds(1);
    EXPECT_EQ(ListRequests(), requests);
}

TEST(OfferwallManager, ADebugCompletionSendsTheIdAsTextAndMakesTheOfferClaimable) {
    OfferwallManager& manager = StartOffers();
    std::vector<std::vector<std::string>> announced;
    manager.OffersCompleted.Subscribe([&](const std::vector<std::string>& ids) { announced.push_back(ids); });

    // Only the first completion request fails. The state must stay New and no event may come,
    // since the server has completed nothing.
    SetSwitch("fail status 500 path /api/offerwall/dev/complete nth 1");
    manager.DebugCompleteOffer(104);
    Seconds(1);
    TakeErrors("[Offerwall.DebugCompleteOfferAsync] Error fetching data, status code: 500");
    EXPECT_EQ(manager.GetOfferState(104), OfferState::New);
    EXPECT_THAT(announced, IsEmpty());

    manager.DebugCompleteOffer(104);
    Seconds(1);
    EXPECT_EQ(manager.GetOfferState(104), OfferState::Completed);
    ASSERT_THAT(announced, SizeIs(1));
    // A successful completion brings the new state without a separate call to check, and the
    // announcement includes the offer.
    EXPECT_THAT(announced[0], Contains("104"));
    const auto completions = TheJournal().Requests("/api/offerwall/dev/complete");
    ASSERT_FALSE(completions.empty());
    const Json body = Json::parse(completions.back().body);
    // The id travels as text here but as a number in the claim checked further down, and the two
    // are not interchangeable in the JSON.
    EXPECT_EQ(body.at("offerId"), "104");
    EXPECT_EQ(body.at("amount"), 1);
    EXPECT_TRUE(body.at("gameId").is_string());

    std::vector<std::pair<std::string, int>> paid;
    // This event gives the id as text, too, together with the sats paid, while the last claimed
    // offer keeps it as a number.
    manager.OfferClaimed.Subscribe([&](const std::string& id, int sats) { paid.emplace_back(id, sats); });
    Claimed claimed;
    manager.ClaimOffer(104, Into(claimed));
    Seconds(1);
    EXPECT_TRUE(claimed.success);
    EXPECT_THAT(paid, ElementsAre(std::pair<std::string, int>("104", 150)));
    ASSERT_TRUE(manager.GetLastClaimedOffer());
    EXPECT_EQ(manager.GetLastClaimedOffer()->id, 104);
    EXPECT_EQ(Json::parse(TheJournal().Requests("/api/offerwall/claim").back().body).at("offerId"), 104);

    // A claim makes the next list request go to the server, fresh or not.
    const int requests = ListRequests();
    // Clears only the cache of answers. The manager's own list is still recent, so the extra
    // request shows that the claim has marked it as stale.
    RequestHandler::ClearCache();
    manager.GetOffers(false);
    Seconds(1);
    EXPECT_EQ(ListRequests(), requests + 1);
}

TEST(OfferwallManager, AnOfferWithoutAStateIsNotSentForAClaim) {
    OfferwallManager& manager = StartOffers();
    // The two ids fail at different places: 999 is stopped inside the client, while 101 has a
    // state and goes out to a connection that is refused. Hence one request in the journal for two
    // failed claims.
    for (const int id : {999, 101}) {
        // 101 has a state once the first pass has asked for them.
        if (id == 101) SetSwitch("fail refuse path /api/offerwall/claim");
        Claimed claimed;
        manager.ClaimOffer(id, Into(claimed));
        Seconds(1);
        EXPECT_EQ(claimed.calls, 1);
        EXPECT_FALSE(claimed.success);
        // The callback did run, as 0 replaces the initial -1.
        EXPECT_EQ(claimed.sats, 0);
    }
    EXPECT_EQ(CountLogged("[Offerwall.ClaimOfferAsync] Offer with id 999 is not available for claim"), 1);
    EXPECT_THAT(TheJournal().Requests("/api/offerwall/claim"), SizeIs(1));
    TakeErrors("[Offerwall.ClaimOfferAsync]");
}

TEST(OfferwallManager, DifficultyClassesAndDeviceFacts) {
    OfferwallManager& manager = StartOffers();
    // A fixed threshold already belongs to the class above it, unlike a derived one: 21600
    // seconds, or 6 hours, is Medium, and 259200, or 3 days, is Long.
    EXPECT_EQ(manager.GetConversionTime(21599), ConversionTime::Short);
    EXPECT_EQ(manager.GetConversionTime(21600), ConversionTime::Medium);
    EXPECT_EQ(manager.GetConversionTime(259199), ConversionTime::Medium);
    EXPECT_EQ(manager.GetConversionTime(259200), ConversionTime::Long);
    float previous = 0;
    // The second argument is an output: for a discounted offer it receives the earlier reward,
    // here 20.
    EXPECT_TRUE(manager.IsDiscountOffer(102, previous));
    EXPECT_EQ(previous, 20);
    EXPECT_FALSE(manager.IsDiscountOffer(101, previous));
    // Takes the first run of digits and dots and leaves the later 33 alone. A text without digits
    // gives 13.0.
    EXPECT_EQ(DeviceInfoHelper::VersionIn("Android OS 13.1.2 / API-33"), "13.1.2");
    EXPECT_EQ(DeviceInfoHelper::VersionIn("No digits"), "13.0");
}

}  // namespace
}  // namespace sw::TindraWeb3SDK::Offerwall
