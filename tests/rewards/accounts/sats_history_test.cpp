/*
 * Checks how a paged payment history is read and how a payment is judged by it. Rows of pages go
 * through HistoryWalk, where NextPage names the page wanted and Take hands it over, until the walk
 * asks for no more and its history is checked. Rows of entries go straight to Decide, without a
 * walk, against one lost payment. The small builders share the message and the ids k1 to k3, so
 * that a row shows at a glance which entry could be the payment's.
 */
#include "rewards/accounts/payment/sats_history.h"

#include <gmock/gmock.h>

#include "support/engine_run.h"

namespace sw::ZBD {
namespace {

using TindraWeb3SDK::ActivityEntry;
using TindraWeb3SDK::ActivityPage;
using Owed = OwedRewards::Owed;

constexpr auto message = "Game reward";

ActivityEntry Other(std::string id) {
    return {.id = std::move(id), .type = "REWARD", .amount = 1, .message = "Another game", .isWhole = true};
}

// The default amount equals that of Lost. Without a key such an entry can match by amount and
// message; with one the key settles it: the row whose key ends in b has the right amount and
// message and is still expected to be Absent.
ActivityEntry Win(std::string id, double amount = 500, std::optional<std::string> key = {}) {
    return {.id = std::move(id),
            .type = "REWARD",
            .amount = amount,
            .message = message,
            .idempotencyKey = std::move(key),
            .isWhole = true};
}

/// A page of entries `ids` (each of another game), with pagination where `total` is given.
ActivityPage Page(std::vector<std::string> ids, int page = 0, int total = 0, int totalPages = 0) {
    ActivityPage read;
    for (std::string& id : ids) read.entries.push_back(Other(std::move(id)));
    // A limit of 3 is stated only along with a total. A page built from ids alone has limit 0, so
    // nothing tells whether two entries are a short page.
    read.pagination = {.total = total, .page = page, .limit = total > 0 ? 3 : 0, .totalPages = totalPages};
    return read;
}

struct Walk {
    const char* name;
    std::vector<ActivityPage> pages;
    bool isWhole;
    // Whether the pages fit together. In ShiftedByANewEntry the total goes from 5 to 6 and c, last
    // on page 1, comes again first on page 2: an unseen new entry pushed it down, and with the
    // five ids read it makes 6. Where a comes again instead, no such shift explains it, and the
    // row expects false.
    bool isConsistent;
    std::size_t pagesRead;
    std::set<std::string> targets = {};
};

/// Pages of three at most. Each row is read to the end of the history, unless it names entries to read down to.
const Walk walks[] = {
    {"EndsAtAShortPage", {Page({"a", "b", "c"}, 1, 4, 2), Page({"d"}, 2, 4, 2)}, true, true, 2},
    {"EndsAtAnEmptyPageAfterAFullOne", {Page({"a", "b", "c"}, 1, 3, 1), Page({}, 2, 3, 1)}, true, true, 2},
    {"ReadsOnPastAFullPageSaidToBeTheLast", {Page({"a", "b", "c"}, 1, 3, 1), Page({"d"}, 2, 3, 1)}, true, false, 2},
    {"OnUnnumberedPages", {Page({"a", "b", "c"}), Page({"d", "e", "f"}), Page({"g"})}, true, true, 3},
    {"ShiftedByANewEntry",
     {Page({"a", "b", "c"}, 1, 5, 2), Page({"c", "d", "e"}, 2, 6, 2), Page({}, 3, 6, 2)},
     true,
     true,
     3},
    {"WithARepeatThatDidNotEndThePageBefore",
     {Page({"a", "b", "c"}, 1, 5, 2), Page({"a", "d", "e"}, 2, 6, 2), Page({}, 3, 6, 2)},
     true,
     false,
     3},
    {"WithAnIdTwiceOnAPage", {Page({"a", "a", "b"}, 1, 3, 1), Page({}, 2, 3, 1)}, true, false, 2},
    {"WithAShortPageBeforeMore",
     {Page({"a", "b", "c"}, 1, 9, 3), Page({"d"}, 2, 9, 3), Page({"e"}, 3, 9, 3)},
     true,
     false,
     3},
    {"WithATotalThatMovedOtherwise",
     {Page({"a", "b", "c"}, 1, 6, 2), Page({"d", "e", "f"}, 2, 5, 2), Page({}, 3, 5, 2)},
     true,
     false,
     3},
    {"WithEntriesThatDoNotAddUpToTheTotal",
     {Page({"a", "b", "c"}, 1, 7, 3), Page({"d"}, 2, 7, 3), Page({}, 3, 7, 3)},
     true,
     false,
     3},
    {"WithAnotherPageThanAsked", {Page({"a", "b", "c"}, 1, 4, 2), Page({"d"}, 1, 4, 2)}, true, false, 2},
    {"WithAnEmptyPageBeforeTheLast", {Page({"a", "b", "c"}, 1, 9, 3), Page({}, 2, 9, 3)}, true, false, 2},
    {"AnsweringEveryPageAlike", {Page({"a", "b", "c"}), Page({"a", "b", "c"})}, false, true, 2},
    {"DownToItsTarget", {Page({"a", "b", "c"}, 1, 9, 3)}, false, true, 1, {"b"}},
};

class AHistoryWalk : public testing::TestWithParam<Walk> {};

// The row's name becomes part of the test's name, so it must be unique and free of spaces and
// punctuation. The prefix makes this suite Pages/AHistoryWalk, apart from the plain tests that use
// the bare name without the fixture.
INSTANTIATE_TEST_SUITE_P(Pages, AHistoryWalk, testing::ValuesIn(walks),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(AHistoryWalk, ReadsAsFarAsItMustAndTellsWhetherThePagesAgree) {
    const Walk& row = GetParam();
    test::StartEngine();
    HistoryWalk walk(row.targets, row.targets.empty());
    std::size_t read = 0;
    while (const std::optional<int> page = walk.NextPage()) {
        // ASSERT ends the test here, before the index below can run past the row's pages.
        ASSERT_LT(read, row.pages.size()) << "It asks for page " << *page << " beyond the row's.";
        EXPECT_EQ(*page, static_cast<int>(read) + 1);
        walk.Take(row.pages[read++]);
    }
    EXPECT_EQ(read, row.pagesRead);
    EXPECT_EQ(walk.History().isWhole, row.isWhole);
    EXPECT_EQ(walk.History().isConsistent, row.isConsistent);
}

TEST(AHistoryWalk, ReadsNoMoreThanItsPages) {
    test::StartEngine();
    HistoryWalk walk({}, true);
    int page = 0;
    while (walk.NextPage()) {
        ++page;
        const std::string p = std::to_string(page);
        // Each page is full, unnumbered and made of fresh ids, 1a to 1c and then 2a to 2c. Neither
        // a short page nor a repeat can end the walk, which leaves the limit on the number of
        // pages.
        walk.Take(Page({p + "a", p + "b", p + "c"}));
    }
    EXPECT_EQ(page, OwedRewards::historyPages);
    EXPECT_FALSE(walk.History().isWhole);
}

TEST(ARequestKey, NamesTheSameRequestHoweverItsGuidIsWritten) {
    const std::string key = RequestKey("3e0f1c2a-0000-4000-8000-00000000000a");
    for (const char* written :
         {"3E0F1C2A-0000-4000-8000-00000000000A", "{3e0f1c2a-0000-4000-8000-00000000000a}",
          "(3e0f1c2a-0000-4000-8000-00000000000a)", "3e0f1c2a00004000800000000000000a",
          "urn:uuid:3e0f1c2a-0000-4000-8000-00000000000a", " {3E0F1C2A-0000-4000-8000-00000000000A} "}) {
        EXPECT_EQ(RequestKey(written), key) << written;
    }
    for (const char* other : {"3e0f1c2a-0000-4000-8000-00000000000b", "3e0f1c2a-0000-4000-8000-00000000000", ""}) {
        EXPECT_NE(RequestKey(other), key) << other;
    }
    EXPECT_EQ(RequestKey("Order-7"), "order-7");
}

/// A payment of 500 sats whose request went after the first page [k1, k2, k3] was read.
Owed Lost() {
    // The rows write this id in capitals and in braces, and also a neighbour ending in b.
    // historyTop repeats the first kept id, which is what remains when a row clears historyIds.
    return {.requestId = "3e0f1c2a-0000-4000-8000-00000000000a",
            .amount = 500,
            .reason = "spin",
            .sent = true,
            .historyRead = true,
            .historyTop = "k1",
            .historyIds = {"k1", "k2", "k3"}};
}

struct Judged {
    const char* name;
    std::vector<ActivityEntry> entries;
    // Arrived needs an entry that came since the kept page and fits the payment. Absent needs a
    // history that can show there is none. Untold is for what lies between, such as an amount of
    // 500.0000001 instead of 500, or kept ids that are not found; 501 is plainly another payment.
    Verdict verdict;
    // Inconsistent pages put only absence in doubt: with w in the list the verdict stays Arrived,
    // and without it the verdict is Untold, not Absent.
    bool isConsistent = true;
    /// Stored by an older version, with only the newest entry kept.
    bool keptOnlyTheTop = false;
    /// The kept page was the whole history.
    bool keptWhole = false;
    // Where the kept page was everything, a new entry may be listed anywhere, so a history read in
    // part cannot rule it out.
    bool isWhole = true;
};

const Judged judged[] = {
    {"ByItsKeyInCapitals",
     {Win("w", 500, "3E0F1C2A-0000-4000-8000-00000000000A"), Other("k1"), Other("k2"), Other("k3")},
     Verdict::Arrived},
    {"ByItsKeyInBraces",
     {Win("w", 500, "{3e0f1c2a-0000-4000-8000-00000000000a}"), Other("k1"), Other("k2"), Other("k3")},
     Verdict::Arrived},
    {"NotByAnotherRequestsKey",
     {Win("w", 500, "3e0f1c2a-0000-4000-8000-00000000000b"), Other("k1"), Other("k2"), Other("k3")},
     Verdict::Absent},
    {"ByItsEntryAboveTheKeptPage", {Win("w"), Other("k1"), Other("k2"), Other("k3")}, Verdict::Arrived},
    {"ByItsEntryListedBelowTheNewestKept", {Other("k1"), Win("w"), Other("k2"), Other("k3")}, Verdict::Arrived},
    {"ByItsEntryListedAboveTheOldestKept", {Other("k1"), Other("k2"), Win("w"), Other("k3")}, Verdict::Arrived},
    {"NotByAnEntryBelowTheKeptPage", {Other("k1"), Other("k2"), Other("k3"), Win("w")}, Verdict::Absent},
    {"NotByAnEntryOfTheKeptPage", {Other("n"), Other("k1"), Win("k2"), Other("k3")}, Verdict::Absent},
    {"DoubtfulWithAnAmountAHairOff", {Win("w", 500.0000001), Other("k1"), Other("k2"), Other("k3")}, Verdict::Untold},
    {"DoubtfulWithAnAmountAHairShort", {Win("w", 499.9999999), Other("k1"), Other("k2"), Other("k3")}, Verdict::Untold},
    {"NotByAnAmountASatOff", {Win("w", 501), Other("k1"), Other("k2"), Other("k3")}, Verdict::Absent},
    {"UntoldWhereThePagesDisagree", {Other("n"), Other("k1"), Other("k2"), Other("k3")}, Verdict::Untold, false},
    {"ArrivedWhereThePagesDisagree", {Win("w"), Other("k1"), Other("k2"), Other("k3")}, Verdict::Arrived, false},
    {"UntoldWithoutTheKeptPage", {Other("n"), Other("m")}, Verdict::Untold},
    // As stored before, by the newest entry alone: only the entries above it are since.
    {"StoredBeforeByItsEntryAboveTheTop", {Win("w"), Other("k1"), Other("k2")}, Verdict::Arrived, true, true},
    {"StoredBeforeNotByAnEntryBelowTheTop", {Other("k1"), Win("w"), Other("k2")}, Verdict::Absent, true, true},
    // Where the kept page was the whole history, whatever is not on it came after, wherever it is listed.
    {"ByItsEntryBelowAWholeKeptPage",
     {Other("k1"), Other("k2"), Other("k3"), Win("w")},
     Verdict::Arrived,
     true,
     false,
     true},
    {"NotByAnEntryOfAWholeKeptPage",
     {Other("n"), Other("k1"), Win("k2"), Other("k3")},
     Verdict::Absent,
     true,
     false,
     true},
    {"UntoldByPartOfTheHistoryWhereTheKeptPageWasWhole",
     {Other("k1"), Other("k2"), Other("k3")},
     Verdict::Untold,
     true,
     false,
     true,
     false},
};

class APaymentJudged : public testing::TestWithParam<Judged> {};

INSTANTIATE_TEST_SUITE_P(Entries, APaymentJudged, testing::ValuesIn(judged),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(APaymentJudged, ByTheEntriesSinceItsKeptPage) {
    const Judged& row = GetParam();
    Owed lost = Lost();
    // historyTop stays k1, so the judging has that one id to go by.
    if (row.keptOnlyTheTop) lost.historyIds.clear();
    lost.historyWhole = row.keptWhole;
    const SatsHistory history{.entries = row.entries, .isWhole = row.isWhole, .isConsistent = row.isConsistent};
    EXPECT_EQ(Decide(lost, {lost}, history, message), row.verdict);
}

// A confirmed payment of the amount takes the entry that it made; the lost one gets none.
TEST(APaymentJudged, GetsNoEntryThatAConfirmedOneOfItsKindMade) {
    Owed confirmed = Lost();
    confirmed.requestId = "another";
    confirmed.booked = true;
    const Owed lost = Lost();
    // One entry for two payments of the same amount and reason: the booked one takes w, and since
    // the history is whole, nothing is left for the lost one.
    const SatsHistory history{.entries = {Other("k1"), Win("w"), Other("k2"), Other("k3")}, .isWhole = true};
    EXPECT_EQ(Decide(lost, {confirmed, lost}, history, message), Verdict::Absent);
}

TEST(TwoWalks, AgreeWhereNewerEntriesCameAboveAndNoneLeft) {
    const std::vector<Owed> kind{Lost()};
    const auto history = [](std::vector<std::string> ids) {
        SatsHistory read;
        for (std::string& id : ids) read.entries.push_back(Other(std::move(id)));
        return read;
    };
    const SatsHistory first = history({"a", "b", "k1", "k2", "k3", "z"});
    // The second reading lacks z and still agrees, as z lay below k3, the oldest kept id. In the
    // next but one, b is missing from above k1, and that breaks the agreement.
    EXPECT_TRUE(Agree(first, history({"n", "a", "b", "k1", "k2", "k3"}), kind));
    EXPECT_TRUE(Agree(first, first, kind));
    EXPECT_FALSE(Agree(first, history({"a", "k1", "k2", "k3", "z"}), kind)) << "b left.";
    EXPECT_FALSE(Agree(first, history({"b", "a", "k1", "k2", "k3", "z"}), kind)) << "a and b moved.";
    EXPECT_FALSE(Agree(first, history({"n", "m"}), kind));
}

TEST(IdsToKeep, AreThoseOfTheFirstPageDownToOneWithoutAnId) {
    using Ids = std::vector<std::string>;
    EXPECT_EQ(IdsToKeep(Page({"a", "b", "c"})), (KeptPage{.ids = Ids{"a", "b", "c"}}));
    // Keeping stops at the gap: c is dropped too, so that the kept ids stay an unbroken run from
    // the newest.
    EXPECT_EQ(IdsToKeep(Page({"a", "", "c"})), (KeptPage{.ids = Ids{"a"}}));
    // An empty first page is the whole history even without pagination, so whatever is listed
    // later came after it.
    EXPECT_EQ(IdsToKeep(Page({})), (KeptPage{.isWhole = true}));
    EXPECT_EQ(IdsToKeep(Page({"", "b"})), std::nullopt);
}

// Only a page shorter than a full one, that says of no more, is the whole history.
TEST(IdsToKeep, TellWhetherThePageWasTheWholeHistory) {
    EXPECT_TRUE(IdsToKeep(Page({"a", "b"}, 1, 2, 1))->isWhole);
    EXPECT_FALSE(IdsToKeep(Page({"a", "b", "c"}, 1, 3, 1))->isWhole) << "A full page.";
    EXPECT_FALSE(IdsToKeep(Page({"a", "b"}, 1, 5, 2))->isWhole) << "It says of more.";
    EXPECT_FALSE(IdsToKeep(Page({"a", "b"}))->isWhole) << "Nothing says how long a full page is.";
    ActivityPage withoutAnId = Page({"a", "b"}, 1, 2, 1);
    // An entry without an id could not be told from a new one later, so the page no longer counts
    // as the whole.
    withoutAnId.entries[1].id.clear();
    EXPECT_FALSE(IdsToKeep(withoutAnId)->isWhole);
}

// A payment whose kept page was the whole history is judged by all of it, however far down its entry is listed.
TEST(AHistoryWalk, ForAPaymentWhoseKeptPageWasWholeReadsToTheEnd) {
    test::StartEngine();
    Owed whole = Lost();
    for (const bool isWhole : {false, true}) {
        whole.historyWhole = isWhole;
        HistoryWalk walk = HistoryWalk::For({whole});
        // The page holds all the kept ids and says that a fourth entry is on page 2. Without
        // historyWhole that is far enough; with it the walk must go on, as the payment's entry may
        // be that fourth one.
        walk.Take(Page({"k1", "k2", "k3"}, 1, 4, 2));
        EXPECT_EQ(walk.NextPage(), isWhole ? std::optional(2) : std::nullopt);
    }
}

}  // namespace
}  // namespace sw::ZBD
