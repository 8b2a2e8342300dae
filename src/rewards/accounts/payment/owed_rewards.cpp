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

using TindraWeb3SDK::Encryption;
using Owed = OwedRewards::Owed;
using Payment = OwedRewards::Payment;

constexpr auto storeKey = "OwedRewards";
constexpr double firstRetrySeconds = 2;
constexpr double longestRetrySeconds = 16;

enum class Outcome {
    Paid,
    /// Nothing was paid, or the server pays the same request once, or the history tells later: ask again.
    Unpaid,
    /// It may have been paid, and nothing can tell: it waits, unsent.
    Unconfirmed,
    /// The server will never take it.
    Refused,
};

/// What the player's sats history says of a payment.
enum class Verdict { Arrived, Absent, Untold };

constexpr std::int64_t millisecondsPerDay = 24 * 60 * 60 * 1000;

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

void Save(const std::vector<Owed>& all) {
    Encryption::SetString(storeKey, ToJsonText(all));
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

/// The payments that this run is paying.
std::set<std::string>& UnderWay() {
    static std::set<std::string> ids;
    return ids;
}

/// When a request of this run failed such that it may have paid, by payment, in real seconds. A request of a run
/// before has had the restart to land.
std::map<std::string, double>& FailedAt() {
    static std::map<std::string, double> times;
    return times;
}

/// The last payment, after which the next goes.
Task<> lastPayment;

/// The first page of the player's sats history, read afresh, where it is the history of the account paid to.
Task<std::optional<TindraWeb3SDK::ActivityBody>> ReadHistory(std::string rewardsUserId) {
    const std::optional<TindraWeb3SDK::User> user =
        co_await TindraWeb3SDK::TindraWeb3Settings::LoginProvider().GetCurrentUser(false);
    if (!user || rewardsUserId.empty() || user->zbdRewardId != rewardsUserId) co_return std::nullopt;
    const auto activity = co_await TindraWeb3SDK::ActivityAPI::GetActivity(
        TindraWeb3SDK::CurrencyIdText(TindraWeb3SDK::CurrencyId::SATS), true);
    if (!activity || !activity->success || !activity->data) co_return std::nullopt;
    co_return activity->data;
}

/// Notes where the history stands before a request that only it can judge.
Task<> ReadHistoryTop(Owed& owed) {
    const std::optional<TindraWeb3SDK::ActivityBody> history = co_await ReadHistory(owed.rewardsUserId);
    owed.historyRead = history.has_value();
    owed.historyTop = history && !history->transactions.empty() ? history->transactions.front().id : "";
}

Task<Verdict> Judge(Owed owed) {
    if (const auto failed = FailedAt().find(owed.requestId); failed != FailedAt().end()) {
        const double wait = failed->second + OwedRewards::settleSeconds - Clock::RealTime();
        if (wait > 0) co_await Delay(wait);
    }
    const std::optional<TindraWeb3SDK::ActivityBody> history = co_await ReadHistory(owed.rewardsUserId);
    if (!history) co_return Verdict::Untold;
    const auto& entries = history->transactions;
    if (std::ranges::any_of(entries,
                            [&](const auto& entry) { return entry.metadata.idempotencyKey == owed.requestId; }))
        co_return Verdict::Arrived;
    if (!owed.historyRead) co_return Verdict::Untold;
    // The newest entry from before the request is on the page, so every entry since is too.
    const bool reachesBack =
        owed.historyTop.empty()
            ? history->pagination.total == std::ssize(entries)
            : std::ranges::find(entries, owed.historyTop, &TindraWeb3SDK::TransactionData::id) != entries.end();
    co_return reachesBack ? Verdict::Absent : Verdict::Untold;
}

/// Stored as sent before the request goes out, in the frame before.
Task<> MarkSent(Owed& owed) {
    owed.sent = true;
    owed.undecidedSince = 0;
    Put(owed);
    co_await NextFrame();
}

Task<Outcome> PayService(Owed owed) {
    const auto payments = ZBDController::Instance();
    if (!payments) co_return Outcome::Unpaid;
    // Reading the balance tells whether the service pays an id once.
    if (!Utils::RewardsAreIdempotent() && !(co_await payments->GetBalanceAsync()).success) co_return Outcome::Unpaid;
    // A request that the service did not promise to pay once is never sent again before the history says.
    if (owed.sent && !(owed.keyed && Utils::RewardsAreIdempotent())) {
        switch (co_await Judge(owed)) {
            case Verdict::Arrived: co_return Outcome::Paid;
            case Verdict::Untold: co_return Outcome::Unconfirmed;
            case Verdict::Absent: break;
        }
    }
    owed.keyed = Utils::RewardsAreIdempotent();
    if (!owed.keyed) co_await ReadHistoryTop(owed);
    co_await MarkSent(owed);
    const ZBDController::RewardAttempt attempt =
        co_await payments->SendRewardAsync({owed.rewardsUserId, owed.amount}, owed.requestId);
    if (attempt.response.success) co_return Outcome::Paid;
    if (!attempt.mayHavePaid) {
        owed.sent = false;
        Put(owed);
        co_return Outcome::Unpaid;
    }
    // Asked again under its id, or judged by the history once it can no longer land.
    FailedAt()[owed.requestId] = Clock::RealTime();
    co_return Outcome::Unpaid;
}

Task<Outcome> PayPlatform(Owed owed) {
    co_await MarkSent(owed);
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
        if (!owed) co_return Payment::Paid;
        const Outcome outcome = owed->platformPath.empty() ? co_await PayService(*owed) : co_await PayPlatform(*owed);
        switch (outcome) {
            case Outcome::Paid:
                Remove(requestId);
                FailedAt().erase(requestId);
                EngineLog::Info(Format("Paid the {0} sats of a {1}.", owed->amount, owed->reason));
                if (const auto currencies = TindraWeb3SDK::CurrencyManager::Instance()) {
                    currencies->ReadAgain(TindraWeb3SDK::CurrencyId::SATS);
                }
                co_return Payment::Paid;
            case Outcome::Unpaid:
                EngineLog::Warning(Format("The {0} sats of a {1} are not paid yet.", owed->amount, owed->reason));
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

Task<Payment> PayAfter(Task<> previous, std::string requestId) {
    co_await WhenAny({previous});
    const Task<Payment> paying = PayStored(requestId);
    co_await WhenAny({paying});
    UnderWay().erase(requestId);
    co_return paying.Result();
}

/// After the payments before it, and only once at a time.
Task<Payment> Start(const std::string& requestId) {
    if (UnderWay().contains(requestId)) return CompletedTask(Payment::Owed);
    UnderWay().insert(requestId);
    const Task<Payment> payment = PayAfter(lastPayment, requestId);
    lastPayment = Spawn([payment] -> Task<> { co_await WhenAny({payment}); });
    return payment;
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
    type.Field("keyed", &Owed::keyed);
    type.Field("historyRead", &Owed::historyRead);
    type.Field("historyTop", &Owed::historyTop);
    type.Field("undecidedSince", &Owed::undecidedSince);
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
    for (const Owed& owed : Load()) Start(owed.requestId);
}

std::vector<OwedRewards::Owed> OwedRewards::List() {
    return Load();
}

}  // namespace sw::ZBD
