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

using TindraWeb3SDK::ActivityBody;
using TindraWeb3SDK::Encryption;
using TindraWeb3SDK::TransactionData;
using Owed = OwedRewards::Owed;
using Payment = OwedRewards::Payment;

constexpr auto storeKey = "OwedRewards";
constexpr double firstRetrySeconds = 2;
constexpr double longestRetrySeconds = 16;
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

/// Real seconds for which a request of the payment may still land: none once it was answered or never went. One that
/// is out is looked at again in a second. One of a run before, which the server may still hold, is given as long after
/// it went as one that timed out in this run, by the wall clock, and never longer, should that clock have moved.
double UnsettledFor(const Owed& owed) {
    if (InFlight().contains(owed.requestId)) return 1;
    const auto failed = FailedAt().find(owed.requestId);
    if (failed != FailedAt().end()) {
        return std::max(0.0, failed->second + OwedRewards::settleSeconds - Clock::RealTime());
    }
    if (!owed.sent || owed.booked || owed.sentAt == 0) return 0;
    const double longest = Utils::requestTimeoutSeconds + OwedRewards::settleSeconds;
    const double since = static_cast<double>(Clock::UnixMilliseconds() - owed.sentAt) / 1000;
    return std::clamp(longest - since, 0.0, longest);
}

/// Whether the platform's sats history is that of the payment service's account `rewardsUserId`.
Task<bool> ShowsAccount(std::string rewardsUserId) {
    const std::optional<TindraWeb3SDK::User> user =
        co_await TindraWeb3SDK::TindraWeb3Settings::LoginProvider().GetCurrentUser(false);
    co_return user && !rewardsUserId.empty() && user->zbdRewardId == rewardsUserId;
}

/// A page of the player's sats history, read afresh.
Task<std::optional<ActivityBody>> ReadPage(int page) {
    const auto activity = co_await TindraWeb3SDK::ActivityAPI::ReadPage(
        TindraWeb3SDK::CurrencyIdText(TindraWeb3SDK::CurrencyId::SATS), page);
    if (!activity || !activity->success || !activity->data) co_return std::nullopt;
    co_return activity->data;
}

/// The id of the history's newest entry, by which a request about to go is judged later; empty for an empty history.
/// Nothing where it cannot be read, or its newest entry has no id by which to find it again.
Task<std::optional<std::string>> ReadHistoryTop(std::string rewardsUserId) {
    if (!co_await ShowsAccount(rewardsUserId)) co_return std::nullopt;
    const std::optional<ActivityBody> first = co_await ReadPage(1);
    if (!first) co_return std::nullopt;
    if (first->transactions.empty()) co_return "";
    if (first->transactions.front().id.empty()) co_return std::nullopt;
    co_return first->transactions.front().id;
}

struct History {
    /// Newest first, each once.
    std::vector<TransactionData> entries;
    /// Down to the oldest entry.
    bool isWhole = false;
};

/// The history from its newest entry back to each of `tops`, or to its end where one of them is empty, in at most
/// `historyPages` pages. Nothing where a page cannot be read.
Task<std::optional<History>> ReadHistoryBack(std::string rewardsUserId, std::set<std::string> tops) {
    if (!co_await ShowsAccount(rewardsUserId)) co_return std::nullopt;
    const bool needsWhole = tops.erase("") > 0;
    History history;
    std::set<std::string> seen;
    for (int page = 1; page <= OwedRewards::historyPages; ++page) {
        const std::optional<ActivityBody> body = co_await ReadPage(page);
        if (!body) co_return std::nullopt;
        bool isAnyNew = false;
        for (const TransactionData& entry : body->transactions) {
            // A page repeats the last entries of the one before where new ones came meanwhile.
            if (!entry.id.empty() && !seen.insert(entry.id).second) continue;
            tops.erase(entry.id);
            history.entries.push_back(entry);
            isAnyNew = true;
        }
        const TindraWeb3SDK::ActivityPagination& pages = body->pagination;
        if (body->transactions.empty() || (pages.totalPages > 0 && page >= pages.totalPages)) {
            history.isWhole = true;
            break;
        }
        // A server that answers every page alike leads no further back.
        if ((tops.empty() && !needsWhole) || !isAnyNew) break;
    }
    co_return history;
}

/// Whether `entry` could be the one that a payment of `owed`'s amount made.
bool CouldBeOf(const TransactionData& entry, const Owed& owed) {
    if (entry.type != "REWARD" || entry.amount != owed.amount) return false;
    const std::string message = Settings::Find("payment.reward_message").value_or("");
    return message.empty() || entry.metadata.message == message;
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

/// Judges `owed` by `history`, beside `kind`: the payments of its kind that may have paid, it among them.
Verdict Decide(const Owed& owed, const std::vector<Owed>& kind, const History& history) {
    const std::vector<TransactionData>& entries = history.entries;
    // An entry that names a request is that request's.
    std::vector<bool> isNamed(entries.size());
    std::set<std::string> named;
    for (std::size_t entry = 0; entry < entries.size(); ++entry) {
        const std::string& key = entries[entry].metadata.idempotencyKey;
        if (key.empty()) continue;
        if (key == owed.requestId) return Verdict::Arrived;
        isNamed[entry] = true;
        named.insert(key);
    }
    // How many of the newest entries came after the one kept before a payment's request, where that is known.
    const auto since = [&](const Owed& payment) -> std::optional<std::size_t> {
        if (!payment.historyRead) return std::nullopt;
        if (payment.historyTop.empty()) return history.isWhole ? std::optional(entries.size()) : std::nullopt;
        const auto top = std::ranges::find(entries, payment.historyTop, &TransactionData::id);
        if (top == entries.end()) return std::nullopt;
        return static_cast<std::size_t>(top - entries.begin());
    };
    if (!since(owed)) return Verdict::Untold;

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
                if (!isNamed[entry] && CouldBeOf(entries[entry], owed)) choice.push_back(entry);
            }
        }
    }
    if (!own) return Verdict::Untold;
    std::vector<int> holders(entries.size(), -1);
    for (std::size_t payment = 0; payment < choices.size(); ++payment) {
        std::vector<bool> visited(entries.size());
        Match(payment, choices, holders, visited);
    }
    return std::ranges::find(holders, static_cast<int>(*own)) != holders.end() ? Verdict::Arrived : Verdict::Absent;
}

/// Judges a payment that may have been paid, once no request of its kind can still land.
Task<Verdict> Judge(Owed owed) {
    const double latest = Clock::RealTime() + OwedRewards::settleSeconds + longestWaitForOthersSeconds;
    for (;;) {
        double wait = 0;
        for (const Owed& payment : KindOf(owed)) wait = std::max(wait, UnsettledFor(payment));
        if (wait <= 0) break;
        if (Clock::RealTime() + wait > latest) co_return Verdict::Later;
        co_await Delay(wait);
    }
    const std::vector<Owed> kind = KindOf(owed);
    std::set<std::string> tops;
    for (const Owed& payment : kind) {
        if (payment.historyRead) tops.insert(payment.historyTop);
    }
    const std::optional<History> history = co_await ReadHistoryBack(owed.rewardsUserId, tops);
    // A payment of its kind that went or was answered meanwhile may have an entry that the pages read do not show.
    const std::vector<Owed> kindNow = KindOf(owed);
    const bool isAnyOut = std::ranges::any_of(kindNow, [](const Owed& payment) { return UnsettledFor(payment) > 0; });
    if (ToJsonText(kindNow) != ToJsonText(kind) || isAnyOut) co_return Verdict::Later;
    const auto stored = std::ranges::find(kind, owed.requestId, &Owed::requestId);
    if (!history || stored == kind.end()) co_return Verdict::Untold;
    co_return Decide(*stored, kind, *history);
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

Task<Payment> PayStored(std::string requestId) {
    for (int attempt = 1; attempt <= OwedRewards::attemptsPerRun; ++attempt) {
        if (attempt > 1) co_await Delay(std::min(firstRetrySeconds * (1 << (attempt - 2)), longestRetrySeconds));
        const std::optional<Owed> owed = Find(requestId);
        if (!owed || owed->booked) co_return Payment::Paid;
        const Outcome outcome = IsOfService(*owed) ? co_await PayService(*owed) : co_await PayPlatform(*owed);
        switch (outcome) {
            case Outcome::Paid:
                Book(requestId);
                FailedAt().erase(requestId);
                EngineLog::Info(Format("Paid the {0} sats of a {1}.", owed->amount, owed->reason));
                if (const auto currencies = TindraWeb3SDK::CurrencyManager::Instance()) {
                    currencies->ReadAgain(TindraWeb3SDK::CurrencyId::SATS);
                }
                co_return Payment::Paid;
            case Outcome::Unpaid:
                EngineLog::Warning(Format("The {0} sats of a {1} are not paid yet.", owed->amount, owed->reason));
                continue;
            case Outcome::Unsent:
                EngineLog::Warning(
                    Format("The {0} sats of a {1} wait unsent: the history by which their arrival "
                           "would be told cannot be read.",
                           owed->amount, owed->reason));
                continue;
            case Outcome::Unconfirmed:
                EngineLog::Warning(Format("Whether the {0} sats of a {1} arrived cannot be told yet; they wait.",
                                          owed->amount, owed->reason));
                if (const std::optional<Owed> stored = Find(requestId); !stored || StaysUndecided(*stored)) {
                    co_return Payment::Owed;
                }
                continue;
            case Outcome::Refused:
                Remove(requestId);
                EngineLog::Error(
                    Format("The server refused the {0} sats of a {1} for good.", owed->amount, owed->reason));
                co_return Payment::Refused;
        }
    }
    co_return Payment::Owed;
}

Task<Payment> Pay(std::string requestId) {
    const Task<Payment> paying = PayStored(requestId);
    co_await WhenAny({paying});
    UnderWay().erase(requestId);
    co_return paying.Result();
}

/// Only once at a time, and beside any other.
Task<Payment> Start(const std::string& requestId) {
    if (UnderWay().contains(requestId)) return CompletedTask(Payment::Owed);
    UnderWay().insert(requestId);
    return Pay(requestId);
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
    return Start(owed.requestId);
}

Task<Payment> OwedRewards::PayThroughPlatform(std::string path, std::string body, int amount, std::string reason) {
    Owed owed{.requestId = NewGuid(),
              .amount = amount,
              .reason = std::move(reason),
              .platformPath = std::move(path),
              .platformBody = std::move(body)};
    Put(owed);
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

}  // namespace sw::ZBD
