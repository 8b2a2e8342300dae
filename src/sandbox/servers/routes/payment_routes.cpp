/*
 * Serves a rewards payment service from the local database and ledger: a device signs up with a
 * one-time challenge, gets an account id, and uses that id to collect rewards, link a username and
 * cash out. Handlers added through the `add` lambda share its maintenance check, app token check
 * and reply header. The account comes from the path or the body, not from `call.user`. Balances
 * come from `call.ledger` and limits from `cashOuts`; the tables here hold accounts, open
 * challenges and the answers to keyed rewards.
 */
#include <algorithm>
#include <limits>

#include "engine/settings.h"
#include "sandbox/core/ids.h"
#include "sandbox/core/journal.h"
#include "sandbox/core/switches.h"
#include "sandbox/servers/call.h"
#include "sandbox/servers/routes/routes.h"

namespace sw::Sandbox {
namespace {

constexpr auto country = "US";

bool HonoursRequestIds(const Call& call) {
    return call.servers.switches.Flag("payment_request_ids");
}

bool RegionIsSupported(const Call& call) {
    return call.servers.switches.Text("region") == "supported";
}

void ExpectApp(const std::string& appId) {
    if (appId != Settings::Get("payment.app_id")) throw Refusal(401, "Unknown app");
}

// Hands the id back so that a handler can check it inside an argument list: arguments are
// evaluated before the call, so an unknown account throws before the UPDATE or the payment runs.
std::string ExpectAccount(const Call& call, const std::string& id) {
    if (call.db.Row("SELECT id FROM payment_accounts WHERE id = ?", id).is_null()) {
        throw Refusal(404, "Unknown rewards user");
    }
    return id;
}

// The cap comes before the cast, because converting a double beyond the range of int is undefined.
// 2.5 sats give 2500; 3,000,000 sats give 2,147,483,647 rather than 3,000,000,000.
int Millisats(double sats) {
    return static_cast<int>(std::min<double>(sats * 1000, std::numeric_limits<int>::max()));
}

Reply Supported(Call& call) {
    ExpectApp(call.Parameter("appId"));
    return Success({{"ipAddress", "127.0.0.1"}, {"isSupported", RegionIsSupported(call)}});
}

// The challenge stays in the table until `SignUp` deletes it.
Reply Challenge(Call& call) {
    return Success(call.db.Row("INSERT INTO payment_challenges VALUES(?) RETURNING challenge", NewSecret()));
}

/// The client signs up at every launch; a device keeps its account.
Reply SignUp(Call& call) {
    if (!RegionIsSupported(call)) throw Refusal(403, "Rewards aren't offered in your region");
    ExpectApp(call.body.Text("rewardsAppName"));
    call.body.Text("requestId");
    call.body.AnyText("sealedResults");
    call.body.Object("hardwareKeyData");
    // The DELETE both checks and spends the challenge: it changes no row for an unknown or already
    // used one.
    if (!call.db.Run("DELETE FROM payment_challenges WHERE challenge = ?", call.body.Text("userInput"))) {
        throw Refusal(401, "Unknown or used challenge");
    }
    const std::string device = call.request.Header("sdk-device-id");
    if (device.empty()) throw Refusal(400, "The device id is missing");
    // `device` is UNIQUE, so for a known device the insert is ignored along with its new secret,
    // and the SELECT below finds the first id.
    call.db.Run("INSERT OR IGNORE INTO payment_accounts(id, device) VALUES(?, ?)", NewSecret(), device);
    return Success(call.db.Row("SELECT id FROM payment_accounts WHERE device = ?", device));
}

Reply Summary(Call& call) {
    const std::string account = ExpectAccount(call, call.Parameter("account"));
    const Json user = call.db.Row("SELECT username, zbdUserId, ? AS countryCode FROM payment_accounts WHERE id = ?",
                                  country, account);
    const double sats = call.ledger.Balance(account);
    // Amounts leave here in thousandths of a sat. With a balance of 30 sats and 20 cashed out,
    // `rewardsBalance` is 30000 and `allTimeEarnings` is 50000.
    const Json achievement{{"withdrawalLimit", Millisats(call.servers.cashOuts.AllowanceLeft(account))},
                           {"rewardsBalance", Millisats(sats)},
                           {"allTimeEarnings", Millisats(sats + call.ledger.CashedOut(account))},
                           {"unitRate", 1},
                           {"unitCurrency", "SATS"},
                           {"currentPlaytimeMinutes", "0"},
                           {"username", user["username"]}};
    return Success({{"limitedAchievement", achievement}, {"user", user}});
}

/// A reward with an "Idempotency-Key" pays once: a repeat of the key gets the first answer again. Whether or not
/// the service honours the key, the line of history that the reward writes keeps it.
Reply Reward(Call& call) {
    const std::string account = ExpectAccount(call, call.body.Text("rewardsUserId"));
    const int amount = call.body.Amount();
    const std::string sentKey = call.request.Header("idempotency-key");
    // An empty key, whether none was sent or the switch is off, skips both the lookup and the
    // record below.
    const std::string key = HonoursRequestIds(call) ? sentKey : "";
    if (!key.empty()) {
        // Must come before the grant, or a repeat would pay again. The stored answer is returned
        // whole, so a repeat shows the first `transactionId`. Keys count per account: two accounts
        // may use the same one.
        const Json earlier =
            call.db.Row("SELECT amount, answer FROM payment_rewards WHERE account = ? AND key = ?", account, key);
        if (!earlier.is_null()) {
            if (earlier["amount"].get<int>() != amount) throw Refusal(422, "That key was used for another reward");
            return Json::parse(earlier["answer"].get<std::string>());
        }
    }
    call.ledger.Grant(account, amount, Currency::Sats, "Game reward", sentKey);
    Json answer = Success(Json::array({{{"transactionId", NewId()}}}));
    answer.update({{"message", "Reward sent"}, {"needsAuthentication", false}});
    if (!key.empty()) {
        call.db.Run("INSERT INTO payment_rewards VALUES(?, ?, ?, ?)", account, key, amount, answer.dump());
    }
    return answer;
}

Reply Metadata(Call& call) {
    call.db.Run("UPDATE payment_accounts SET customerUserId = ? WHERE id = ?", call.body.Text("customerUserId"),
                ExpectAccount(call, call.Parameter("account")));
    return Json{{"success", true}};
}

Reply UsageEvent(Call& call) {
    call.body.Object("properties");
    call.servers.journal.RecordCall("payment", "event", call.body.Text("name"));
    return Json{{"success", true}};
}

Reply LinkAccount(Call& call) {
    // A later link replaces the username but keeps the first `zbdUserId`; the test for '' relies
    // on the column's default.
    call.db.Run("UPDATE payment_accounts SET username = ?, zbdUserId = iif(zbdUserId = '', ?, zbdUserId) WHERE id = ?",
                call.body.Text("username"), NewId(), ExpectAccount(call, call.Parameter("account")));
    return Summary(call);
}

Reply Withdraw(Call& call) {
    call.servers.cashOuts.Pay(ExpectAccount(call, call.Parameter("account")), call.body.Amount());
    return Summary(call);
}

Reply PlatformRegionCheck(Call& call) {
    return Success({{"isSupported", RegionIsSupported(call)}, {"ipCountry", country}});
}

}  // namespace

void AddPaymentRoutes(Servers& servers) {
    // `Reward` fills `payment_rewards` by position, so the column order must match that INSERT.
    servers.db.Define(R"(
        CREATE TABLE IF NOT EXISTS payment_accounts(
            id PRIMARY KEY, device UNIQUE, username DEFAULT '', zbdUserId DEFAULT '', customerUserId);
        CREATE TABLE IF NOT EXISTS payment_challenges(challenge PRIMARY KEY);
        CREATE TABLE IF NOT EXISTS payment_rewards(account, key, amount, answer, PRIMARY KEY(account, key)))");
    servers.switches.DeclareChoice("region", {"supported", "unsupported"}, "Whether the payment service is offered.");
    servers.switches.DeclareFlag("maintenance", false, "The payment service answers 503.");
    servers.switches.DeclareFlag("payment_request_ids", true,
                                 "The payment service pays a reward's \"Idempotency-Key\" once, and says so.");

    // `handler` is captured by value because the route outlives this call. Maintenance is tested
    // first, so while it lasts even a wrong token gets 503. A handler that throws skips the line
    // that adds the header.
    const auto add = [&servers](std::string_view pattern, Reply (*handler)(Call&)) {
        servers.routes.AddOpen(pattern, [handler](Call& call) {
            if (call.servers.switches.Flag("maintenance")) throw Refusal(503, "Under maintenance");
            ExpectApp(call.request.Header("app-token"));
            Reply reply = handler(call);
            // The requests that pay an "Idempotency-Key" once.
            if (HonoursRequestIds(call)) reply.headers.emplace_back("Idempotency-Keys", "reward");
            return reply;
        });
    };
    add("GET /api/v1/rewards/apps/:appId/supported", Supported);
    add("GET /api/v1/challenge", Challenge);
    add("POST /api/v2/rewards/signup", SignUp);
    add("GET /api/v2/rewards/users/:account/summary", Summary);
    add("POST /api/v1/rewards/limited-achievement/reward", Reward);
    add("POST /api/v1/rewards/users/:account/metadata", Metadata);
    add("POST /api/v1/event", UsageEvent);
    // For the service's own page.
    add("POST /api/v1/rewards/users/:account/link", LinkAccount);
    add("POST /api/v1/rewards/users/:account/withdraw", Withdraw);

    // Registered directly, so neither the maintenance switch nor the app token check in `add`
    // applies to it.
    servers.routes.Add("GET /api/web3/currency/zbd/supported", PlatformRegionCheck);
}

}  // namespace sw::Sandbox
