#include "rewards/accounts/payment/owed_rewards.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "base/clock.h"
#include "base/format.h"
#include "base/guid.h"
#include "base/json_record.h"
#include "engine/log/engine_log.h"
#include "engine/settings.h"
#include "rewards/accounts/activity/activity_api.h"
#include "rewards/accounts/currency/currency_manager.h"
#include "rewards/accounts/payment/zbd_controller.h"
#include "rewards/accounts/payment/zbd_utils.h"
#include "rewards/core/network/request_handler.h"
#include "rewards/core/session/user.h"
#include "rewards/core/settings.h"
#include "rewards/core/util/encryption.h"

namespace sw::ZBD {
namespace {

using TindraWeb3SDK::ActivityEntry;
using TindraWeb3SDK::ActivityPage;
using TindraWeb3SDK::Encryption;
using Owed = OwedRewards::Owed;
using Payment = OwedRewards::Payment;

constexpr auto storeKey = "OwedRewards";
constexpr double firstRetrySeconds = 2;
constexpr double longestRetrySeconds = 16;
/// Between the attempts after the first few: a dead network costs a read a minute, and nothing while the platform's
/// answers are awaited.
constexpr double waitingRetrySeconds = 60;
/// Between those after the first few while nothing can tell: each such attempt may read many pages.
constexpr double untoldRetrySeconds = 300;
/// Waits for the requests of a kind shorter than this are none.
constexpr double shortestWaitSeconds = 0.001;
/// How long a judgement waits for the other payments of its kind to settle, beyond its own, before it tries later.
constexpr double longestWaitForOthersSeconds = 90;

enum class Outcome {
    Paid,
    /// Nothing was paid, or the history tells later: ask again.
    Unpaid,
    /// Not sent, since the history before it cannot be read.
    Unsent,
    /// It may have been paid, and nothing can tell: it waits, unsent.
    Unconfirmed,
    /// The server will never take it.
    Refused,
};

/// What the player's sats history says of a payment.
enum class Verdict {
    Arrived,
    Absent,
    Untold,
    /// Another payment of its kind may still land or changed meanwhile: judged on a later attempt.
    Later,
};

constexpr std::int64_t millisecondsPerDay = 24 * 60 * 60 * 1000;

bool IsOfService(const Owed& owed) {
    return owed.platformPath.empty();
}

/// Payments that one entry of the history could stand for: to one account, of one amount.
bool AreOfAKind(const Owed& one, const Owed& other) {
    return IsOfService(one) && IsOfService(other) && one.rewardsUserId == other.rewardsUserId &&
           one.amount == other.amount;
}

std::vector<Owed> Load() {
    const std::string text = Encryption::GetString(storeKey);
    if (text.empty()) return {};
    try {
        return FromJsonText<std::vector<Owed>>(text);
    } catch (const FormatError& error) {
        EngineLog::Error(std::string("The sats owed to the player cannot be read: ") + error.what());
        return {};
    }
}

/// Keeps a booked payment only while one of its kind is owed.
void Save(const std::vector<Owed>& all) {
    std::vector<Owed> kept;
    for (const Owed& owed : all) {
        const auto isOwedOfItsKind = [&](const Owed& other) { return !other.booked && AreOfAKind(owed, other); };
        if (!owed.booked || std::ranges::any_of(all, isOwedOfItsKind)) kept.push_back(owed);
    }
    Encryption::SetString(storeKey, ToJsonText(kept));
    OwedRewards::OnOwedChanged.Raise();
}

std::optional<Owed> Find(const std::string& requestId) {
    const std::vector<Owed> all = Load();
    const auto found = std::ranges::find(all, requestId, &Owed::requestId);
    if (found == all.end()) return std::nullopt;
    return *found;
}

void Put(const Owed& owed) {
    std::vector<Owed> all = Load();
    const auto found = std::ranges::find(all, owed.requestId, &Owed::requestId);
    found == all.end() ? all.push_back(owed) : void(*found = owed);
    Save(all);
}

void Remove(const std::string& requestId) {
    std::vector<Owed> all = Load();
    std::erase_if(all, [&](const Owed& owed) { return owed.requestId == requestId; });
    Save(all);
}

/// A paid payment is forgotten, or kept as booked while another of its kind is owed.
void Book(const std::string& requestId) {
    std::vector<Owed> all = Load();
    const auto found = std::ranges::find(all, requestId, &Owed::requestId);
    if (found == all.end()) return;
    found->booked = true;
    found->undecidedSince = 0;
    Save(all);
}

/// The payments of `owed`'s kind whose requests may have paid, in the order of their ids, it among them.
std::vector<Owed> KindOf(const Owed& owed) {
    std::vector<Owed> kind;
    for (const Owed& other : Load()) {
        if (AreOfAKind(owed, other) && (other.sent || other.booked)) kind.push_back(other);
    }
    std::ranges::sort(kind, {}, &Owed::requestId);
    return kind;
}

/// The payments that this run is paying.
std::set<std::string>& UnderWay() {
    static std::set<std::string> ids;
    return ids;
}

/// The payments whose request is out now.
std::set<std::string>& InFlight() {
    static std::set<std::string> ids;
    return ids;
}

/// For as long as its request is out.
struct InFlightMark {
    explicit InFlightMark(std::string requestId) : requestId(std::move(requestId)) {
        InFlight().insert(this->requestId);
    }
    InFlightMark(const InFlightMark&) = delete;
    InFlightMark& operator=(const InFlightMark&) = delete;
    ~InFlightMark() { InFlight().erase(requestId); }

    std::string requestId;
};

/// When a request of this run failed such that it may have paid, by payment, in real seconds.
std::map<std::string, double>& FailedAt() {
    static std::map<std::string, double> times;
    return times;
}

/// When a request of a run before can no longer land, in this run's real seconds, by payment.
std::map<std::string, double>& SettledAt() {
    static std::map<std::string, double> times;
    return times;
}

/// Real seconds for which a request of the payment may still land: none once it was answered or never went. One that
/// is out is looked at again in a second. One of a run before, which the server may still hold, is given as long after
/// it went, by the wall clock, as one that timed out in this run. That is taken once, at this run's first look, and
/// kept on this run's own clock: a wall clock moved since holds it no longer than the time-out and the settling, nor
/// shortens it below the time-out.
double UnsettledFor(const Owed& owed) {
    if (InFlight().contains(owed.requestId)) return 1;
    const auto failed = FailedAt().find(owed.requestId);
    if (failed != FailedAt().end()) {
        return std::max(0.0, failed->second + OwedRewards::settleSeconds - Clock::RealTime());
    }
    if (!owed.sent || owed.booked || owed.sentAt == 0) return 0;
    const auto [settled, isFirstLook] = SettledAt().try_emplace(owed.requestId, 0.0);
    if (isFirstLook) {
        const double longest = Utils::requestTimeoutSeconds + OwedRewards::settleSeconds;
        const double since = static_cast<double>(Clock::UnixMilliseconds() - owed.sentAt) / 1000;
        settled->second = Clock::RealTime() + std::clamp(longest - since, Utils::requestTimeoutSeconds, longest);
    }
    return std::max(0.0, settled->second - Clock::RealTime());
}

/// Whether the platform's sats history is that of the payment service's account `rewardsUserId`.
Task<bool> ShowsAccount(std::string rewardsUserId) {
    const std::optional<TindraWeb3SDK::User> user =
        co_await TindraWeb3SDK::TindraWeb3Settings::LoginProvider().GetCurrentUser(false);
    co_return user && !rewardsUserId.empty() && user->zbdRewardId == rewardsUserId;
}

/// A page of the player's sats history, read afresh.
Task<std::optional<ActivityPage>> ReadPage(int page) {
    return TindraWeb3SDK::ActivityAPI::ReadPage(TindraWeb3SDK::CurrencyIdText(TindraWeb3SDK::CurrencyId::SATS), page);
}

/// The id of the history's newest entry, by which a request about to go is judged later; empty for an empty history.
/// Nothing where the page cannot be read, or its newest entry has no id by which to find it again. The other entries
/// do not matter here.
Task<std::optional<std::string>> ReadHistoryTop(std::string rewardsUserId) {
    if (!co_await ShowsAccount(rewardsUserId)) co_return std::nullopt;
    const std::optional<ActivityPage> first = co_await ReadPage(1);
    if (!first) co_return std::nullopt;
    if (first->entries.empty()) co_return "";
    if (first->entries.front().id.empty()) co_return std::nullopt;
    co_return first->entries.front().id;
}

struct History {
    /// Newest first, each once.
    std::vector<ActivityEntry> entries;
    /// Down to the oldest entry.
    bool isWhole = false;
    /// The pages agree with each other and with what they say of themselves. Where they do not, the history changed
    /// under the walk in a way that could have hidden an entry, or the server answers otherwise than it says.
    bool isConsistent = true;
};

std::vector<std::string> IdsOf(const std::vector<ActivityEntry>& entries) {
    std::vector<std::string> ids;
    for (const ActivityEntry& entry : entries) ids.push_back(entry.id);
    return ids;
}

/// The history from its newest entry back to each of `tops`, or to its end where one of them is empty, in at most
/// `historyPages` pages. Nothing where a page cannot be read.
///
/// Newer entries that come meanwhile push the older ones down, so that a page begins with the last entries of the one
/// before: that, and only that, is taken as consistent. An id twice on a page, a repeat that is not the end of the
/// page before, a page that names another page, a short page followed by more, an empty page before the last one
/// that the pages name, or a total that moves otherwise than the repeats say (an entry gone) is not.
Task<std::optional<History>> ReadHistoryBack(std::string rewardsUserId, std::set<std::string> tops) {
    if (!co_await ShowsAccount(rewardsUserId)) co_return std::nullopt;
    const bool needsWhole = tops.erase("") > 0;
    History history;
    std::set<std::string> seen;
    std::vector<std::string> pageBefore;
    std::size_t pageSize = 0;
    int totalBefore = 0;
    std::size_t repeats = 0;
    for (int page = 1; page <= OwedRewards::historyPages; ++page) {
        const std::optional<ActivityPage> body = co_await ReadPage(page);
        if (!body) co_return std::nullopt;
        const TindraWeb3SDK::ActivityPagination& pages = body->pagination;
        const std::vector<std::string> ids = IdsOf(body->entries);
        const auto inconsistent = [&](std::string_view why) {
            if (history.isConsistent) {
                EngineLog::Warning(
                    Format("The sats history changed while it was read, or contradicts itself: {0} "
                           "(page {1}).",
                           why, page));
            }
            history.isConsistent = false;
        };
        if (pages.page > 0 && pages.page != page) inconsistent("another page came");
        if (page > 1 && !ids.empty() && pageBefore.size() < pageSize) inconsistent("a short page came before more");
        std::set<std::string> onPage;
        std::size_t repeated = 0;
        bool isAnyNew = false;
        for (const ActivityEntry& entry : body->entries) {
            if (!entry.id.empty() && !onPage.insert(entry.id).second) inconsistent("an id came twice");
            if (!entry.id.empty() && seen.contains(entry.id)) {
                if (isAnyNew) inconsistent("an entry came again after new ones");
                ++repeated;
                continue;
            }
            if (!entry.id.empty()) seen.insert(entry.id);
            tops.erase(entry.id);
            history.entries.push_back(entry);
            isAnyNew = true;
        }
        if (repeated > 0 &&
            (repeated > pageBefore.size() ||
             !std::equal(pageBefore.end() - static_cast<std::ptrdiff_t>(repeated), pageBefore.end(), ids.begin()))) {
            inconsistent("entries came again that did not end the page before");
        }
        if (pages.total > 0 && totalBefore > 0 && pages.total - totalBefore != static_cast<int>(repeated)) {
            inconsistent("the total moved otherwise than the entries");
        }
        repeats += repeated;
        if (page == 1) pageSize = pages.limit > 0 ? static_cast<std::size_t>(pages.limit) : ids.size();
        pageBefore = ids;
        totalBefore = pages.total;
        if (ids.empty() || (pages.totalPages > 0 && page >= pages.totalPages)) {
            if (ids.empty() && pages.totalPages > page) inconsistent("an empty page came before the last");
            if (pages.total > 0 && static_cast<std::size_t>(pages.total) != history.entries.size() + repeats) {
                inconsistent("the entries do not add up to the total");
            }
            history.isWhole = true;
            break;
        }
        // A server that answers every page alike leads no further back.
        if ((tops.empty() && !needsWhole) || !isAnyNew) break;
    }
    co_return history;
}

/// How an entry of the history stands to a payment of the service.
enum class Likeness {
    /// Written as the service writes such a payment's entry.
    Alike,
    /// Plainly of something else.
    Unlike,
    /// It could be such a payment's, written otherwise: nothing can tell.
    Doubtful,
};

/// For texts written a little otherwise: without regard to case, and with runs of white space as one.
std::string Loosely(std::string_view text) {
    std::string loose;
    for (const char character : text) {
        const bool isSpace = character == ' ' || character == '\t' || character == '\n' || character == '\r';
        if (isSpace) {
            if (!loose.empty() && loose.back() != ' ') loose += ' ';
        } else {
            loose += static_cast<char>(character >= 'A' && character <= 'Z' ? character - 'A' + 'a' : character);
        }
    }
    if (!loose.empty() && loose.back() == ' ') loose.pop_back();
    return loose;
}

/// Of an entry that names no request.
Likeness LikenessOf(const ActivityEntry& entry, const Owed& owed) {
    if (entry.amount && *entry.amount != owed.amount) return Likeness::Unlike;
    if (entry.type && (*entry.type == "SPEND" || *entry.type == "CONVERT")) return Likeness::Unlike;
    const std::string message = Settings::Find("payment.reward_message").value_or("");
    if (!message.empty() && entry.message && Loosely(*entry.message) != Loosely(message)) return Likeness::Unlike;
    const bool isAlike = entry.isWhole && entry.type == "REWARD" && entry.amount == owed.amount &&
                         (message.empty() || entry.message == message);
    return isAlike ? Likeness::Alike : Likeness::Doubtful;
}

/// Gives `payment` one of its `choices` of entries, if need be by giving their holders others; true when it gets one.
bool Match(std::size_t payment, const std::vector<std::vector<std::size_t>>& choices, std::vector<int>& holders,
           std::vector<bool>& visited) {
    for (const std::size_t entry : choices[payment]) {
        if (visited[entry]) continue;
        visited[entry] = true;
        if (holders[entry] < 0 || Match(holders[entry], choices, holders, visited)) {
            holders[entry] = static_cast<int>(payment);
            return true;
        }
    }
    return false;
}

/// Judges `owed` by `history`, beside `kind`: the payments of its kind that may have paid, it among them. Absent only
/// where the walk could have missed nothing and every entry since the one kept before its request is plainly not it.
Verdict Decide(const Owed& owed, const std::vector<Owed>& kind, const History& history) {
    const std::vector<ActivityEntry>& entries = history.entries;
    // An entry that names a request is that request's.
    std::vector<bool> isNamed(entries.size());
    std::set<std::string> named;
    for (std::size_t entry = 0; entry < entries.size(); ++entry) {
        const std::string key = entries[entry].idempotencyKey.value_or("");
        if (key.empty()) continue;
        if (key == owed.requestId) return Verdict::Arrived;
        isNamed[entry] = true;
        named.insert(key);
    }
    // How many of the newest entries came after the one kept before a payment's request, where that is known.
    const auto since = [&](const Owed& payment) -> std::optional<std::size_t> {
        if (!payment.historyRead) return std::nullopt;
        if (payment.historyTop.empty()) return history.isWhole ? std::optional(entries.size()) : std::nullopt;
        const auto top = std::ranges::find(entries, payment.historyTop, &ActivityEntry::id);
        if (top == entries.end()) return std::nullopt;
        return static_cast<std::size_t>(top - entries.begin());
    };
    const std::optional<std::size_t> ownSince = since(owed);
    if (!ownSince) return Verdict::Untold;

    // Each entry counts for one payment: for those confirmed paid first, since each of them made one for certain;
    // then for as many of those whose answer was lost as can be. Which of them gets one makes no difference: they are
    // alike.
    std::vector<std::vector<std::size_t>> choices;
    std::optional<std::size_t> own;
    for (const bool booked : {true, false}) {
        for (const Owed& payment : kind) {
            const std::optional<std::size_t> count = since(payment);
            if (payment.booked != booked || named.contains(payment.requestId) || !count) continue;
            if (payment.requestId == owed.requestId) own = choices.size();
            std::vector<std::size_t>& choice = choices.emplace_back();
            for (std::size_t entry = 0; entry < *count; ++entry) {
                if (!isNamed[entry] && LikenessOf(entries[entry], owed) == Likeness::Alike) choice.push_back(entry);
            }
        }
    }
    if (!own) return Verdict::Untold;
    std::vector<int> holders(entries.size(), -1);
    for (std::size_t payment = 0; payment < choices.size(); ++payment) {
        std::vector<bool> visited(entries.size());
        Match(payment, choices, holders, visited);
    }
    if (std::ranges::find(holders, static_cast<int>(*own)) != holders.end()) return Verdict::Arrived;
    if (!history.isConsistent) return Verdict::Untold;
    for (std::size_t entry = 0; entry < *ownSince; ++entry) {
        if (!isNamed[entry] && LikenessOf(entries[entry], owed) == Likeness::Doubtful) return Verdict::Untold;
    }
    return Verdict::Absent;
}

/// Judges a payment that may have been paid, once no request of its kind can still land.
Task<Verdict> Judge(Owed owed) {
    const double latest = Clock::RealTime() + OwedRewards::settleSeconds + longestWaitForOthersSeconds;
    for (;;) {
        double wait = 0;
        for (const Owed& payment : KindOf(owed)) wait = std::max(wait, UnsettledFor(payment));
        // A trace of a wait is none: a sum of the clock's times can leave one that a delay ends at once, for ever.
        if (wait < shortestWaitSeconds) break;
        if (Clock::RealTime() + wait > latest) co_return Verdict::Later;
        co_await Delay(wait);
    }
    const std::vector<Owed> kind = KindOf(owed);
    std::set<std::string> tops;
    for (const Owed& payment : kind) {
        if (payment.historyRead) tops.insert(payment.historyTop);
    }
    // A payment of its kind that went or was answered meanwhile may have an entry that the pages read do not show.
    const auto hasKindMoved = [&] {
        const std::vector<Owed> kindNow = KindOf(owed);
        return ToJsonText(kindNow) != ToJsonText(kind) || std::ranges::any_of(kindNow, [](const Owed& payment) {
                   return UnsettledFor(payment) >= shortestWaitSeconds;
               });
    };
    const std::optional<History> history = co_await ReadHistoryBack(owed.rewardsUserId, tops);
    if (hasKindMoved()) co_return Verdict::Later;
    const auto stored = std::ranges::find(kind, owed.requestId, &Owed::requestId);
    if (!history || stored == kind.end()) co_return Verdict::Untold;
    const Verdict verdict = Decide(*stored, kind, *history);
    if (verdict != Verdict::Absent) co_return verdict;
    // Absent holds only where a second walk finds it absent too, and finds the entries of the first as they were:
    // one that changed between the pages of either is caught by the other.
    const std::optional<History> again = co_await ReadHistoryBack(owed.rewardsUserId, tops);
    if (hasKindMoved()) co_return Verdict::Later;
    if (!again) co_return Verdict::Untold;
    const Verdict second = Decide(*stored, kind, *again);
    if (second != Verdict::Absent) co_return second == Verdict::Arrived ? Verdict::Arrived : Verdict::Untold;
    const std::vector<std::string> first = IdsOf(history->entries);
    const std::vector<std::string> then = IdsOf(again->entries);
    if (std::ranges::search(then, first).empty() && !first.empty()) {
        EngineLog::Warning("The sats history read twice did not agree: a payment waits.");
        co_return Verdict::Untold;
    }
    co_return Verdict::Absent;
}

/// Stored as sent before the request goes out, in the frame before.
void MarkSent(Owed& owed) {
    owed.sent = true;
    owed.sentAt = Clock::UnixMilliseconds();
    owed.undecidedSince = 0;
    Put(owed);
}

Task<Outcome> PayService(Owed owed) {
    const auto payments = ZBDController::Instance();
    if (!payments) co_return Outcome::Unpaid;
    // A request that may have paid is never sent again before the history says, whatever the service promised.
    if (owed.sent) {
        switch (co_await Judge(owed)) {
            case Verdict::Arrived: co_return Outcome::Paid;
            case Verdict::Untold: co_return Outcome::Unconfirmed;
            case Verdict::Later: co_return Outcome::Unpaid;
            case Verdict::Absent: break;
        }
        FailedAt().erase(owed.requestId);
    }
    const std::optional<std::string> top = co_await ReadHistoryTop(owed.rewardsUserId);
    if (!top) co_return Outcome::Unsent;
    owed.historyRead = true;
    owed.historyTop = *top;
    const InFlightMark out(owed.requestId);
    MarkSent(owed);
    co_await NextFrame();
    const ZBDController::RewardAttempt attempt =
        co_await payments->SendRewardAsync({owed.rewardsUserId, owed.amount}, owed.requestId);
    if (attempt.response.success) co_return Outcome::Paid;
    if (!attempt.mayHavePaid) {
        owed.sent = false;
        Put(owed);
        co_return Outcome::Unpaid;
    }
    // Judged by the history once it can no longer land.
    FailedAt()[owed.requestId] = Clock::RealTime();
    co_return Outcome::Unpaid;
}

Task<Outcome> PayPlatform(Owed owed) {
    MarkSent(owed);
    co_await NextFrame();
    const auto response = co_await TindraWeb3SDK::RequestHandler::DoPost<Json>(
        TindraWeb3SDK::TindraWeb3Settings::BaseUrl() + owed.platformPath, Json::parse(owed.platformBody),
        TindraWeb3SDK::LoginHeaders());
    const int status = static_cast<int>(response.statusCode);
    // An answer that says it failed did nothing, whatever its status.
    const bool refused = response.data && response.data->is_object() && response.data->value("success", true) == false;
    if (response.success && !refused) co_return Outcome::Paid;
    // The proof was taken before, by a request whose answer was lost.
    if (status == 409) co_return Outcome::Paid;
    // Only a refusal of the request itself is for good; an unreadable answer may come after the work was done.
    const bool isRefusal = status >= 400 && status < 500 && status != 401 && status != 408 && status != 429;
    co_return isRefusal ? Outcome::Refused : Outcome::Unpaid;
}

/// Notes that nothing tells whether it arrived; true when it has waited too long for that and is given up.
bool StaysUndecided(Owed owed) {
    const std::int64_t now = Clock::UnixMilliseconds();
    if (owed.undecidedSince == 0) {
        owed.undecidedSince = now;
        Put(owed);
    }
    if (now - owed.undecidedSince < OwedRewards::undecidedDays * millisecondsPerDay) return false;
    Remove(owed.requestId);
    EngineLog::Error(
        Format("Whether the {0} sats of a {1} arrived could not be told in {2} days: given up, request {3}.",
               owed.amount, owed.reason, OwedRewards::undecidedDays, owed.requestId));
    return true;
}

/// The payments of this run whose first attempt is under way: they do not wait yet.
std::set<std::string>& FirstTry() {
    static std::set<std::string> ids;
    return ids;
}

void EndFirstTry(const std::string& requestId) {
    if (FirstTry().erase(requestId) > 0) OwedRewards::OnOwedChanged.Raise();
}

/// Ends when a request of the platform succeeds after one failed.
Task<> ServingAgain() {
    static TaskSource<> serving;
    static const bool isSubscribed = [] {
        TindraWeb3SDK::RequestHandler::OnServingAgain.Subscribe(
            [] { std::exchange(serving, TaskSource<>()).SetResult(); });
        return true;
    }();
    (void)isSubscribed;
    return serving.GetTask();
}

/// Seconds before attempt `attempt` (from 2), after an attempt that ended in `last`: quickly at first, then for the
/// rest of the run at the pace of a payment that waits.
double RetryDelay(int attempt, Outcome last) {
    if (attempt <= OwedRewards::attemptsBeforeTold) {
        return std::min(firstRetrySeconds * (1 << (attempt - 2)), longestRetrySeconds);
    }
    return last == Outcome::Unconfirmed ? untoldRetrySeconds : waitingRetrySeconds;
}

/// Tries for the whole run, until the payment is settled or given up. `told` learns the outcome, or, after
/// `attemptsBeforeTold` attempts, that the payment is owed.
Task<Payment> PayStored(std::string requestId, TaskSource<Payment> told) {
    const auto settle = [&](Payment payment) {
        told.SetResult(payment);
        return payment;
    };
    Outcome last = Outcome::Unpaid;
    for (int attempt = 1;; ++attempt) {
        if (attempt > 1) co_await WhenAny({Delay(RetryDelay(attempt, last)), ServingAgain()});
        const std::optional<Owed> owed = Find(requestId);
        if (!owed || owed->booked) co_return settle(Payment::Paid);
        last = IsOfService(*owed) ? co_await PayService(*owed) : co_await PayPlatform(*owed);
        switch (last) {
            case Outcome::Paid:
                Book(requestId);
                FailedAt().erase(requestId);
                EngineLog::Info(Format("Paid the {0} sats of a {1}.", owed->amount, owed->reason));
                if (const auto currencies = TindraWeb3SDK::CurrencyManager::Instance()) {
                    currencies->ReadAgain(TindraWeb3SDK::CurrencyId::SATS);
                }
                co_return settle(Payment::Paid);
            case Outcome::Unpaid:
                EngineLog::Warning(Format("The {0} sats of a {1} are not paid yet.", owed->amount, owed->reason));
                break;
            case Outcome::Unsent:
                EngineLog::Warning(
                    Format("The {0} sats of a {1} wait unsent: the history by which their arrival "
                           "would be told cannot be read.",
                           owed->amount, owed->reason));
                break;
            case Outcome::Unconfirmed:
                EngineLog::Warning(Format("Whether the {0} sats of a {1} arrived cannot be told yet; they wait.",
                                          owed->amount, owed->reason));
                if (const std::optional<Owed> stored = Find(requestId); !stored || StaysUndecided(*stored)) {
                    co_return settle(Payment::Owed);
                }
                break;
            case Outcome::Refused:
                Remove(requestId);
                EngineLog::Error(
                    Format("The server refused the {0} sats of a {1} for good.", owed->amount, owed->reason));
                co_return settle(Payment::Refused);
        }
        if (attempt == 1) EndFirstTry(requestId);
        if (attempt == OwedRewards::attemptsBeforeTold) told.SetResult(Payment::Owed);
    }
}

Task<> Pay(std::string requestId, TaskSource<Payment> told) {
    const Task<Payment> paying = PayStored(requestId, told);
    co_await WhenAny({paying});
    UnderWay().erase(requestId);
    EndFirstTry(requestId);
    // What escaped it reaches whoever asked, as it would have reached the payment's own caller.
    if (paying.IsFaulted()) told.SetException(paying.Exception());
    if (paying.IsCancelled()) told.SetCancelled();
}

/// Only once at a time, and beside any other.
Task<Payment> Start(const std::string& requestId) {
    if (UnderWay().contains(requestId)) return CompletedTask(Payment::Owed);
    UnderWay().insert(requestId);
    const TaskSource<Payment> told;
    Pay(requestId, told);
    return told.GetTask();
}

}  // namespace

void OwedRewards::Owed::Describe(TypeBuilder<Owed>& type) {
    type.Field("requestId", &Owed::requestId);
    type.Field("amount", &Owed::amount);
    type.Field("reason", &Owed::reason);
    type.Field("rewardsUserId", &Owed::rewardsUserId);
    type.Field("platformPath", &Owed::platformPath);
    type.Field("platformBody", &Owed::platformBody);
    type.Field("sent", &Owed::sent);
    type.Field("sentAt", &Owed::sentAt);
    type.Field("historyRead", &Owed::historyRead);
    type.Field("historyTop", &Owed::historyTop);
    type.Field("undecidedSince", &Owed::undecidedSince);
    type.Field("booked", &Owed::booked);
}

Task<Payment> OwedRewards::PayThroughService(int amount, std::string reason) {
    Owed owed{.requestId = NewGuid(),
              .amount = amount,
              .reason = std::move(reason),
              .rewardsUserId = Utils::GetUserDetailsId()};
    Put(owed);
    FirstTry().insert(owed.requestId);
    return Start(owed.requestId);
}

Task<Payment> OwedRewards::PayThroughPlatform(std::string path, std::string body, int amount, std::string reason) {
    Owed owed{.requestId = NewGuid(),
              .amount = amount,
              .reason = std::move(reason),
              .platformPath = std::move(path),
              .platformBody = std::move(body)};
    Put(owed);
    FirstTry().insert(owed.requestId);
    return Start(owed.requestId);
}

void OwedRewards::PayAll() {
    for (const Owed& owed : Load()) {
        if (!owed.booked) Start(owed.requestId);
    }
}

std::vector<OwedRewards::Owed> OwedRewards::List() {
    std::vector<Owed> owed = Load();
    std::erase_if(owed, &Owed::booked);
    return owed;
}

std::vector<OwedRewards::Owed> OwedRewards::Waiting() {
    std::vector<Owed> owed = List();
    std::erase_if(owed, [](const Owed& payment) { return FirstTry().contains(payment.requestId); });
    return owed;
}

}  // namespace sw::ZBD
