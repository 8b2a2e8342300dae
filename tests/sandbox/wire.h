#pragma once

#include <string>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "engine/net/http.h"
#include "platform/wallet_service.h"
#include "support/sandbox/sandbox_run.h"

// A bare client of the sandbox's servers.
namespace sw::Sandbox {

inline const std::string gameId = "com.halvex.sparkwheel";

struct Client {
    /// A null body makes it a GET. `path` may also be a whole address.
    HttpRequest Prepare(const std::string& path, const Json& body = {}) const;
    HttpResponse Send(const std::string& path, const Json& body = {}) const;
    int Status(const std::string& path, const Json& body = {}) const { return Send(path, body).status; }
    /// The answer's JSON; fails the test unless the status is 200.
    Json Ask(const std::string& path, const Json& body = {}) const;
    Json Data(const std::string& path, const Json& body = {}) const { return Ask(path, body)["data"]; }

    Json Me() const { return Data("/api/web3/me?gameId=" + gameId); }
    double Balance(const std::string& currencyId = "1") const;
    /// Keeps the new token and returns the user.
    Json Login(const std::string& type, Json payload);

    /// The payment account of this device.
    std::string SignUp() const;
    Json Summary(const std::string& account) const { return Data("/api/v2/rewards/users/" + account + "/summary"); }
    HttpResponse Reward(const std::string& account, int sats) const;
    /// Signs up and signs in with the payment account, which it returns.
    std::string LoginAsPaymentGuest();

    std::string token;
    std::string device = "device-one";
};

std::shared_ptr<Platform::Wallet> ConnectGuestWallet();
/// Goes through the browser login as `account`.
std::shared_ptr<Platform::Wallet> ConnectSocialWallet(const std::string& account);
/// The body of a login at the wallet-authentication server.
Json SignedPayload(Platform::Wallet& wallet);
std::string WalletToken(Platform::Wallet& wallet);

}  // namespace sw::Sandbox
