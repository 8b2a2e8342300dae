/*
 * Signs in against the sandbox's servers over real HTTP and checks who each credential turns out
 * to be, and what that user owns afterwards. A test works through a Client, which keeps one token
 * and one device name; Login replaces the token, so the order of logins decides whose data later
 * calls read. Wallet sign-in takes the longest path: connect a wallet, sign a payload, trade it
 * for a wallet token, then log in with that. SetSwitch and Time().Advance steer the servers
 * between requests.
 */
#include "engine/storage/folders.h"
#include "platform/sdk.h"
#include "sandbox/wire.h"

namespace sw::Sandbox {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

// WalletToken signs a fresh payload on each call, so the same wallet can log in repeatedly
// although a signed payload is accepted only once.
Json LoginWith(Client& client, const std::shared_ptr<Platform::Wallet>& wallet) {
    return client.Login("thirdweb", {{"thirdWebToken", WalletToken(*wallet)}});
}

TEST(SignIn, TheSameIdentityGivesTheSameUser) {
    Client client;
    const std::string account = client.LoginAsPaymentGuest();
    const Json paymentGuest = client.Me();
    EXPECT_EQ(paymentGuest["authType"], "GUEST");
    EXPECT_EQ(paymentGuest["zbdRewardId"], account);
    EXPECT_TRUE(paymentGuest["username"].is_null());
    // The client now holds a token and signs up again from the same device, which must lead back
    // to the first user rather than make a second.
    client.LoginAsPaymentGuest();
    EXPECT_EQ(client.Me(), paymentGuest);

    const auto wallet = ConnectGuestWallet();
    const Json walletGuest = LoginWith(client, wallet);
    EXPECT_EQ(walletGuest["walletAddress"], test::Await(wallet->GetAddress()));
    // A new client with the wallet token itself as its bearer token, not the one that Login
    // returned, must reach the same user.
    EXPECT_EQ(Client{WalletToken(*wallet)}.Ask("/api/web3/authenticate"), walletGuest);

    // The two codes differ only after the dot and must give one user, since a code serves for a
    // single login.
    const Json gamesGuest = client.Login("googleplay", {{"authCode", "player7.first"}});
    EXPECT_EQ(client.Login("googleplay", {{"authCode", "player7.second"}}), gamesGuest);
    // One payment guest, one wallet guest and one games guest: the repeated sign-ins above added
    // nobody.
    EXPECT_EQ(test::TheServers().accounts.UserCount(), 3);
}

TEST(SignIn, MadeUpAndSpentCredentialsAreRefused) {
    Client client;
    client.Login("googleplay", {{"authCode", "player7.first"}});
    for (const char* type : {"googleplay", "zbd", "thirdweb"}) {
        // One payload holds the members of all three types, so only `type` changes between rounds.
        // The auth code was spent by the login above, and the wallet token is really the client's
        // session token, which must not pass for one.
        const Json payload{{"authCode", "player7.first"},
                           {"zbdName", "x"},
                           {"zbdRewardId", "x' OR '1"},
                           {"thirdWebToken", client.token},
                           {"gameId", gameId}};
        EXPECT_EQ(client.Status("/api/web3/login", {{"type", type}, {"payload", payload}}), 401) << type;
    }
}

TEST(WalletAuth, ChecksTheSignerTheMessageAndTheNonce) {
    const Client client;
    const auto wallet = ConnectGuestWallet();
    const Json good = SignedPayload(*wallet);
    // Works on a copy of `good` with one member replaced through its JSON pointer, so that a
    // refusal can only come from that member.
    const auto statusWith = [&](const char* member, const Json& value) {
        Json changed = good;
        changed[Json::json_pointer(member)] = value;
        return client.Status("/api/v1/auth/login", changed);
    };
    // This signature is genuine, but another wallet made it over a payload of its own.
    EXPECT_EQ(statusWith("/signature", SignedPayload(*ConnectGuestWallet())["signature"]), 401);
    EXPECT_EQ(statusWith("/signature", test::Await(wallet->PersonalSign("another message"))), 401);
    EXPECT_EQ(statusWith("/signature", "0xzz"), 401);
    EXPECT_EQ(statusWith("/payload/nonce", "made up"), 401);

    // The untouched payload still works after four refusals, so a refused attempt does not use up
    // its nonce. The success does, and the same body then gets 401.
    EXPECT_EQ(client.Status("/api/v1/auth/login", good), 200);
    EXPECT_EQ(client.Status("/api/v1/auth/login", good), 401);
    const Json late = SignedPayload(*wallet);
    test::Time().Advance(601);
    EXPECT_EQ(client.Status("/api/v1/auth/login", late), 401);
}

TEST(BrowserLogin, ThePageCompletesACodeOnceAndExpiryComesWith200) {
    const Client client;
    const std::string code = client.Ask("/api/v1/users/code", Json::object())["code"];
    // Ask expects status 200 each time, so pending, completed and expired are told apart by the
    // body alone.
    const auto verify = [&] { return client.Ask("/api/v1/users/code/verify", {{"code", code}}); };
    EXPECT_EQ(verify()["status"], "pending");
    EXPECT_THAT(client.Send("/game-login?method=x&verifier=" + code).body, HasSubstr("<form"));

    // Built by hand because Client::Prepare would send JSON with a bearer token, while the page
    // posts a form. The plus sign in `Ann+B` is a space in this encoding.
    HttpRequest form{.url = test::TheServers().Url() + "/game-login",
                     .method = "POST",
                     .body = "method=x&account=Ann+B&verifier=" + code};
    form.headers.Set("Content-Type", "application/x-www-form-urlencoded");
    EXPECT_EQ(test::Await(Http::Send(form)).status, 200);
    EXPECT_EQ(test::Await(Http::Send(form)).status, 410);
    EXPECT_EQ(verify()["status"], "completed");
    EXPECT_EQ(verify()["method"], "x");

    // Moves the clock by the whole life of the code. Comparing the entire answer also shows that a
    // completed login no longer gives its method or token once expired.
    test::Time().Advance(BrowserLogins::codeLifeSeconds);
    EXPECT_EQ(verify(), Json({{"status", "expired"}}));
}

TEST(SocialLogin, CarriesOverWhatEachGuestHad) {
    Client first;
    LoginWith(first, ConnectGuestWallet());
    test::SetSwitch("grant 20 sats");
    test::SetSwitch("grant 5 orv");
    // The request still carries the guest's token in its Authorization header while the payload
    // names the social wallet, so the server sees both identities at once.
    const Json member = LoginWith(first, ConnectSocialWallet("ann"));
    EXPECT_EQ(member["authType"], "GOOGLE");
    EXPECT_EQ(first.Balance(), 20);
    EXPECT_EQ(fs::status(Folders::Persistent() / "Thirdweb/EcosystemWallet/client.txt").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);

    Client second{.device = "device-two"};
    const std::string account = second.LoginAsPaymentGuest();
    second.Reward(account, 3);
    test::SetSwitch("grant 2 orv");
    second.Ask("/api/web3/onboarding/complete", {{"taskId", "tour"}});
    // Copied before the next login replaces the token in `second`, so that the guest's old token
    // can still be tried after the merge.
    const Client stillWithTheGuestsToken = second;
    EXPECT_EQ(LoginWith(second, ConnectSocialWallet("ann"))["id"], member["id"]);
    // The summary counts in thousandths of a sat: 20 from the first device and 3 from the reward
    // make 23, shown as 23000.
    EXPECT_EQ(second.Summary(account)["limitedAchievement"]["rewardsBalance"], 23000);
    // Currency 2 adds up in the same way, 5 + 2 = 7, and the guest's old token now reads the
    // member's balance.
    EXPECT_EQ(stillWithTheGuestsToken.Balance("2"), 7);
    EXPECT_EQ(first.Data("/api/web3/onboarding/task/tour")["isCompleted"], true);

    // `second` holds ann's token here, yet nothing moves to bob: he starts at 0 and ann keeps her
    // 23.
    EXPECT_NE(LoginWith(second, ConnectSocialWallet("bob"))["id"], member["id"]);
    EXPECT_EQ(second.Balance(), 0);
    EXPECT_EQ(first.Balance(), 23);
}

TEST(SignIn, LinkingAndMergingKeepTheSats) {
    const Client guest{test::NewUserToken()};
    test::SetSwitch("grant 4 sats");
    const std::string account = guest.SignUp();
    EXPECT_EQ(guest.Data("/api/web3/zbd-rewards/link", {{"zbdRewardId", account}})["user"], guest.Me());
    EXPECT_EQ(guest.Summary(account)["limitedAchievement"]["rewardsBalance"], 4000);

    const Client member{test::NewUserToken("GOOGLE")};
    // The member's token goes in the usual header and the guest's in one of its own. A Google user
    // in the guest's place is refused with 400.
    const auto merge = [&](const std::string& token) {
        HttpRequest request = member.Prepare("/api/web3/merge-guest", Json::object());
        request.headers.Set("guest-user-jwt", token);
        return test::Await(Http::Send(request)).status;
    };
    EXPECT_EQ(merge(test::NewUserToken("GOOGLE")), 400);
    EXPECT_EQ(merge(guest.token), 200);
    EXPECT_EQ(member.Balance(), 4);
}

TEST(WalletStandIn, FailsAsItsSwitchSaysAndSignsNothingOnceDisconnected) {
    const auto wallet = ConnectGuestWallet();
    test::Await(wallet->Disconnect());
    EXPECT_THROW(test::Await(wallet->PersonalSign("text")), InvalidOperationError);

    // The failure is limited to the connect path, because ConnectSocialWallet first needs its two
    // login requests to succeed.
    test::SetSwitch("fail status 500 path /wallet/connect");
    EXPECT_EQ(ConnectSocialWallet("ann"), nullptr);
    test::SetSwitch("wallet none");
    EXPECT_EQ(ConnectGuestWallet(), nullptr);
    test::SetSwitch("wallet error");
    EXPECT_THROW(ConnectGuestWallet(), Error);
}

// As an in-app wallet does, the guest's stays with the device, and no other user of the machine can read a key.
TEST(WalletStandIn, KeepsOneGuestWalletAndEachKeyInOwnerOnlyFolders) {
    // Has to come first: it wipes the Thirdweb folder, which would take a guest key with it, and
    // creates the folders that are loosened below.
    ASSERT_NE(ConnectSocialWallet("ann"), nullptr);
    // Folders open to group and others (0755) must be brought back to owner-only by the
    // connections that follow.
    const fs::perms open = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                           fs::perms::others_read | fs::perms::others_exec;
    for (const char* folder : {"Thirdweb", "Thirdweb/EcosystemWallet"}) {
        fs::permissions(Folders::Persistent() / folder, open);
    }
    EXPECT_EQ(test::Await(ConnectGuestWallet()->GetAddress()), test::Await(ConnectGuestWallet()->GetAddress()));
    // Unlike ConnectSocialWallet, this passes no authPayload, and still a wallet must come back
    // after the earlier social login.
    EXPECT_NE(test::Await(Platform::Sdk<Platform::WalletService>().Connect(
                  {.kind = Platform::WalletKind::Ecosystem,
                   .chainId = 1124,
                   .authProvider = Platform::WalletAuthProvider::AuthEndpoint})),
              nullptr);
    for (const char* key : {"InAppWallet/client.txt", "EcosystemWallet/client.txt"}) {
        SCOPED_TRACE(key);
        fs::path path = Folders::Persistent() / "Thirdweb" / key;
        EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write);
        // Climbs from the key's folder up to Thirdweb and stops before the persistent folder
        // itself, whose permissions are not checked.
        for (path = path.parent_path(); path != Folders::Persistent(); path = path.parent_path()) {
            EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_all) << path;
        }
    }
}

}  // namespace
}  // namespace sw::Sandbox
