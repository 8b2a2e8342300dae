#include "rewards/accounts/payment/owed_rewards.h"

#include <algorithm>
#include <optional>
#include <set>

#include "base/format.h"
#include "base/guid.h"
#include "base/json_record.h"
#include "engine/log/engine_log.h"
#include "engine/net/http.h"
#include "rewards/accounts/currency/currency_manager.h"
#include "rewards/accounts/payment/zbd_controller.h"
#include "rewards/accounts/payment/zbd_utils.h"
#include "rewards/core/network/request_handler.h"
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
    /// Nothing was paid, or the server pays the same request once: ask again.
    Unpaid,
    /// It may have been paid, and nothing can tell: it waits, unsent, for a start that can.
    Unconfirmed,
    /// The server will never take it.
    Refused,
};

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

/// The last payment, after which the next goes.
Task<> lastPayment;

/// Until none of the client's requests that may change something is under way.
Task<> Quiet() {
    co_await WaitUntil([] { return Http::WritesPending() == 0; });
}

/// The balance, and the number of writes sent when it was read.
struct Mark {
    int balance = 0;
    std::uint64_t writes = 0;
};

Task<std::optional<Mark>> ReadBalance() {
    co_await Quiet();
    const auto payments = ZBDController::Instance();
    if (!payments) co_return std::nullopt;
    const ZBDBalanceResponse read = co_await payments->GetBalanceAsync();
    if (!read.success) co_return std::nullopt;
    co_return Mark{read.balance, Http::WritesSent()};
}

/// Stored as sent before the request goes out, in the frame before.
Task<> MarkSent(Owed& owed) {
    owed.sent = true;
    Put(owed);
    co_await NextFrame();
}

Task<Outcome> PayService(Owed owed) {
    const auto payments = ZBDController::Instance();
    if (!payments) co_return Outcome::Unpaid;
    std::optional<Mark> before;
    if (!Utils::RewardsAreIdempotent()) {
        // Reading the balance also tells whether the service pays an id once.
        before = co_await ReadBalance();
        if (!before) co_return Outcome::Unpaid;
        if (Utils::RewardsAreIdempotent()) {
            before.reset();
        } else if (owed.sent) {
            co_return Outcome::Unconfirmed;
        }
    }
    co_await MarkSent(owed);
    const ZBDController::RewardAttempt attempt =
        co_await payments->SendRewardAsync({owed.rewardsUserId, owed.amount}, owed.requestId);
    if (attempt.response.success) co_return Outcome::Paid;
    if (!attempt.mayHavePaid) {
        owed.sent = false;
        Put(owed);
        co_return Outcome::Unpaid;
    }
    if (Utils::RewardsAreIdempotent()) co_return Outcome::Unpaid;

    // The last resort: the balance, which only this payment can have moved since it was read.
    const std::optional<Mark> after = co_await ReadBalance();
    if (Utils::RewardsAreIdempotent()) co_return Outcome::Unpaid;
    if (!before || !after || after->writes != before->writes + 1) co_return Outcome::Unconfirmed;
    if (after->balance >= before->balance + owed.amount) co_return Outcome::Paid;
    owed.sent = false;
    Put(owed);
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

Task<Payment> PayStored(std::string requestId) {
    for (int attempt = 1; attempt <= OwedRewards::attemptsPerRun; ++attempt) {
        if (attempt > 1) co_await Delay(std::min(firstRetrySeconds * (1 << (attempt - 2)), longestRetrySeconds));
        const std::optional<Owed> owed = Find(requestId);
        if (!owed) co_return Payment::Paid;
        const Outcome outcome = owed->platformPath.empty() ? co_await PayService(*owed) : co_await PayPlatform(*owed);
        switch (outcome) {
            case Outcome::Paid:
                Remove(requestId);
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
                co_return Payment::Owed;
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
