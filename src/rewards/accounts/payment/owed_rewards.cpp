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
#include "rewards/accounts/payment/sats_history.h"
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
/// answers are awaited. Also the least time between two of them, whatever wakes the payment.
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
    /// It may have been paid, and the history that would tell cannot be read now: it waits, unsent.
    Unread,
    /// The server will never take it.
    Refused,
};

/// What a judgement of a payment whose answer was lost found.
enum class Judgement {
    Arrived,
    Absent,
    /// The history, read, cannot tell.
    Untold,
    /// The history cannot be read now.
    Unreadable,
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

/// What is kept of the history's first page, by which a request about to go is judged later; no ids for an empty
/// history. Nothing where the page cannot be read, or its newest entry has no id by which to find it again.
Task<std::optional<KeptPage>> ReadHistoryTop(std::string rewardsUserId) {
    if (!co_await ShowsAccount(rewardsUserId)) co_return std::nullopt;
    const std::optional<ActivityPage> first = co_await ReadPage(1);
    if (!first) co_return std::nullopt;
    co_return IdsToKeep(*first);
}

/// The history back as far as the payments of `kind` need it. Nothing where a page cannot be read, or the history is
/// not that of the payments' account.
Task<std::optional<SatsHistory>> ReadHistoryBack(std::string rewardsUserId, std::vector<Owed> kind) {
    if (!co_await ShowsAccount(rewardsUserId)) co_return std::nullopt;
    HistoryWalk walk = HistoryWalk::For(kind);
    while (const std::optional<int> page = walk.NextPage()) {
        const std::optional<ActivityPage> read = co_await ReadPage(*page);
        if (!read) co_return std::nullopt;
        walk.Take(*read);
    }
    co_return walk.History();
}

/// Judges a payment that may have been paid, once no request of its kind can still land. Absent holds only where a
/// second walk, `settleSeconds` after the first, finds it absent too, and finds the entries of the first as they were:
/// one that changed between the pages of either is caught by the other, and an entry that the platform shows a while
/// after its payment is seen by the second.
Task<Judgement> Judge(Owed owed) {
    const double latest = Clock::RealTime() + OwedRewards::settleSeconds + longestWaitForOthersSeconds;
    for (;;) {
        double wait = 0;
        for (const Owed& payment : KindOf(owed)) wait = std::max(wait, UnsettledFor(payment));
        // A trace of a wait is none: a sum of the clock's times can leave one that a delay ends at once, for ever.
        if (wait < shortestWaitSeconds) break;
        if (Clock::RealTime() + wait > latest) co_return Judgement::Later;
        co_await Delay(wait);
    }
    const std::vector<Owed> kind = KindOf(owed);
    const auto stored = std::ranges::find(kind, owed.requestId, &Owed::requestId);
    if (stored == kind.end()) co_return Judgement::Untold;
    // A payment of its kind that went or was answered meanwhile may have an entry that the pages read do not show, or
    // one that the kind as it was would take for this one's.
    const auto hasKindMoved = [&] {
        const std::vector<Owed> kindNow = KindOf(owed);
        return ToJsonText(kindNow) != ToJsonText(kind) || std::ranges::any_of(kindNow, [](const Owed& payment) {
                   return UnsettledFor(payment) >= shortestWaitSeconds;
               });
    };
    const std::string message = Settings::Find("payment.reward_message").value_or("");
    const std::optional<SatsHistory> history = co_await ReadHistoryBack(owed.rewardsUserId, kind);
    if (hasKindMoved()) co_return Judgement::Later;
    if (!history) co_return Judgement::Unreadable;
    const Verdict verdict = Decide(*stored, kind, *history, message);
    if (verdict == Verdict::Arrived) co_return Judgement::Arrived;
    if (verdict == Verdict::Untold) co_return Judgement::Untold;

    co_await Delay(OwedRewards::settleSeconds);
    if (hasKindMoved()) co_return Judgement::Later;
    const std::optional<SatsHistory> again = co_await ReadHistoryBack(owed.rewardsUserId, kind);
    if (hasKindMoved()) co_return Judgement::Later;
    if (!again) co_return Judgement::Unreadable;
    const Verdict second = Decide(*stored, kind, *again, message);
    if (second == Verdict::Arrived) co_return Judgement::Arrived;
    if (second == Verdict::Untold) co_return Judgement::Untold;
    if (!Agree(*history, *again, kind)) {
        EngineLog::Warning("The sats history read twice did not agree: a payment waits.");
        co_return Judgement::Untold;
    }
    co_return Judgement::Absent;
}

/// What ends when a request of an address succeeds after the last one of it failed, by address.
std::map<std::string, TaskSource<>>& Returns() {
    static std::map<std::string, TaskSource<>> returns;
    return returns;
}

void Returned(const std::string& address) {
    const auto found = Returns().find(address);
    if (found == Returns().end()) return;
    const TaskSource<> returned = std::move(found->second);
    Returns().erase(found);
    returned.SetResult();
}

/// Ends when a request of `address` succeeds after the last one of it failed.
Task<> ReturnOf(const std::string& address) {
    static const bool isSubscribed = [] {
        TindraWeb3SDK::RequestHandler::OnServingAgain.Subscribe([](const std::string& served) { Returned(served); });
        return true;
    }();
    (void)isSubscribed;
    return Returns()[address].GetTask();
}

/// Stands for the payment service's rewards, whose requests do not go through the platform's handler.
constexpr auto serviceAddress = "payment service";

/// Notes how a request of the payment service ended, so that those waiting on its return wake when it serves again.
void NoteService(bool isAnswered) {
    static bool hasFailed = false;
    if (std::exchange(hasFailed, !isAnswered) && isAnswered) Returned(serviceAddress);
}

/// What ends when a request of the kind that `owed` waits on succeeds after one failed: a read of the history or a
/// request of the payment service, for a payment through it; a request of its own address, for a credit of the
/// platform. Nothing else wakes it.
std::vector<AnyTask> ReturnsFor(const Owed& owed) {
    if (!IsOfService(owed)) return {ReturnOf(TindraWeb3SDK::TindraWeb3Settings::BaseUrl() + owed.platformPath)};
    return {ReturnOf(TindraWeb3SDK::ActivityAPI::Address()), ReturnOf(serviceAddress)};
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
            case Judgement::Arrived: co_return Outcome::Paid;
            case Judgement::Untold: co_return Outcome::Unconfirmed;
            case Judgement::Unreadable: co_return Outcome::Unread;
            case Judgement::Later: co_return Outcome::Unpaid;
            case Judgement::Absent: break;
        }
        FailedAt().erase(owed.requestId);
    }
    const std::optional<KeptPage> kept = co_await ReadHistoryTop(owed.rewardsUserId);
    if (!kept) co_return Outcome::Unsent;
    owed.historyRead = true;
    owed.historyIds = kept->ids;
    owed.historyTop = kept->ids.empty() ? "" : kept->ids.front();
    owed.historyWhole = kept->isWhole;
    const InFlightMark out(owed.requestId);
    MarkSent(owed);
    co_await NextFrame();
    const ZBDController::RewardAttempt attempt =
        co_await payments->SendRewardAsync({owed.rewardsUserId, owed.amount}, owed.requestId);
    NoteService(attempt.isAnswered);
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
    double lastStarted = 0;
    for (int attempt = 1;; ++attempt) {
        if (attempt > 1) {
            const std::optional<Owed> waiting = Find(requestId);
            if (!waiting || waiting->booked) co_return settle(Payment::Paid);
            std::vector<AnyTask> wakes = ReturnsFor(*waiting);
            wakes.push_back(Delay(RetryDelay(attempt, last)));
            co_await WhenAny(std::move(wakes));
            // Whatever woke it, a payment that waits reads the history no more than once in that pace.
            const double early = lastStarted + waitingRetrySeconds - Clock::RealTime();
            if (attempt > OwedRewards::attemptsBeforeTold && early >= shortestWaitSeconds) co_await Delay(early);
        }
        lastStarted = Clock::RealTime();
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
            case Outcome::Unread:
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
    type.Field("historyIds", &Owed::historyIds);
    type.Field("historyWhole", &Owed::historyWhole);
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
