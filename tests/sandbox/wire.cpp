/*
 * Turns calls on a Client into HTTP requests to the sandbox and gets test wallets connected and
 * signed in. Requests pass from Prepare through Send to Ask, which checks the status and parses
 * the answer, and the other members build on these. Wallet helpers go from a connected wallet to a
 * signed payload and then to a token that Client::Login accepts. The sandbox is started on the
 * way, so a test needs no setup of its own.
 */
#include "sandbox/wire.h"

#include "engine/settings.h"
#include "engine/storage/folders.h"

namespace sw::Sandbox {
namespace {

Platform::WalletService& WalletService() {
    test::StartSandbox();
    auto& service = Platform::Sdk<Platform::WalletService>();
    service.Initialize("client");
    return service;
}

}  // namespace

HttpRequest Client::Prepare(const std::string& path, const Json& body) const {
    test::StartSandbox();
    // A path with a leading slash gets the configured server in front; anything else is taken as a
    // complete address.
    HttpRequest request{.url = path.starts_with('/') ? Settings::Get("servers.url") + path : path, .timeout = 10};
    request.headers.fields = {{"Authorization", "Bearer " + token},
                              {"Content-Type", "application/json"},
                              {"app-token", Settings::Get("payment.app_id")},
                              {"sdk-device-id", device}};
    // Only null means GET. An empty object is not null, so Json::object() gives a POST with the
    // body `{}`.
    if (!body.is_null()) {
        request.method = "POST";
        request.body = body.dump();
    }
    return request;
}

HttpResponse Client::Send(const std::string& path, const Json& body) const {
    return test::Await(Http::Send(Prepare(path, body)));
}

Json Client::Ask(const std::string& path, const Json& body) const {
    const HttpResponse response = Send(path, body);
    // A wrong status is recorded without stopping, and the body is parsed all the same; one that
    // is not JSON then throws.
    EXPECT_EQ(response.status, 200) << path << ": " << response.body;
    return Json::parse(response.body);
}

double Client::Balance(const std::string& currencyId) const {
    return Data("/api/web3/currency/balance?currencyId=" + currencyId)["balance"];
}

// Takes the payload by value to add the game id to it. If the answer has no token, the conversion
// throws and the client keeps its former one.
Json Client::Login(const std::string& type, Json payload) {
    payload["gameId"] = gameId;
    Json data = Data("/api/web3/login", {{"type", type}, {"payload", payload}});
    token = data["token"];
    return data["user"];
}

// Fetches a challenge first, while the body is being built, and sends it back as `userInput`.
std::string Client::SignUp() const {
    return Data("/api/v2/rewards/signup", {{"requestId", "request"},
                                           {"userInput", Data("/api/v1/challenge")["challenge"]},
                                           {"rewardsAppName", Settings::Get("payment.app_id")},
                                           {"hardwareKeyData", Json::object()},
                                           {"sealedResults", ""}})["id"];
}

// Returns the answer unchecked, so a caller that cares about a refusal has to look at the status.
HttpResponse Client::Reward(const std::string& account, int sats) const {
    return Send("/api/v1/rewards/limited-achievement/reward", {{"rewardsUserId", account}, {"amount", sats}});
}

std::string Client::LoginAsPaymentGuest() {
    test::StartSandbox();
    const std::string account = SignUp();
    Login("zbd", {{"zbdName", account}, {"zbdRewardId", account}});
    return account;
}

std::shared_ptr<Platform::Wallet> ConnectGuestWallet() {
    return test::Await(WalletService().Connect({.chainId = 1124}));
}

// The order matters: a code is requested, the switch completes the login as `account`, and only
// then does verify return a token and method instead of `pending`.
std::shared_ptr<Platform::Wallet> ConnectSocialWallet(const std::string& account) {
    const Client client;
    const Json code = client.Ask("/api/v1/users/code", Json::object())["code"];
    test::SetSwitch("login " + account);
    Json login = client.Ask("/api/v1/users/code/verify", {{"code", code}});
    // Clears what earlier connections stored, so this wallet comes from the login just made. The
    // guest wallet's key goes too.
    std::filesystem::remove_all(Folders::Persistent() / "Thirdweb");
    return test::Await(WalletService().Connect({
        .kind = Platform::WalletKind::Ecosystem,
        .chainId = 1124,
        .authProvider = Platform::WalletAuthProvider::AuthEndpoint,
        .ecosystemId = Settings::Get("wallet.ecosystem_id"),
        .partnerId = Settings::Get("wallet.partner_id"),
        .authPayload = Json{{"token", login["token"]}, {"method", login["method"]}}.dump(),
    }));
}

// Each call asks for a new payload and rebuilds the sign-in message from it in the Ethereum
// sign-in layout (EIP-4361). The signature covers the exact text, so a changed line break or field
// order makes it invalid. The chain id stands in both the query and the message, and the two must
// agree.
Json SignedPayload(Platform::Wallet& wallet) {
    const std::string address = test::Await(wallet.GetAddress());
    const Json payload = Client().Ask("/api/v1/auth/payload?address=" + address + "&chainId=1124");
    const auto text = [&](const char* name) { return payload.at(name).get<std::string>(); };
    const std::string message = text("domain") + " wants you to sign in with your Ethereum account:\n" + address +
                                "\n\n" + text("statement") + "\n\nURI: " + text("uri") +
                                "\nVersion: " + text("version") + "\nChain ID: 1124\nNonce: " + text("nonce") +
                                "\nIssued At: " + text("issued_at") + "\nExpiration Time: " + text("expiration_time") +
                                "\nNot Before: " + text("invalid_before");
    return {{"payload", payload}, {"signature", test::Await(wallet.PersonalSign(message))}};
}

std::string WalletToken(Platform::Wallet& wallet) {
    return Client().Ask("/api/v1/auth/login", SignedPayload(wallet))["token"];
}

}  // namespace sw::Sandbox
