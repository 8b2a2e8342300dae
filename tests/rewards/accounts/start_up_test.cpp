/*
 * Follows the sign-in at start-up over several runs of the game and checks which account the
 * player ends up with. Each Launch sets its faults, signs in and compares the user, the token and
 * the balances, and what it stored is there for the next one. The number of login requests is the
 * main evidence: none means that the stored token was enough, one that the account had to be found
 * or made again. The cases run from a first guest through lost connections and rejected or
 * unreadable tokens to guest logins that fail.
 */
#include <functional>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "base/files.h"
#include "base/json_record.h"
#include "engine/settings.h"
#include "engine/storage/preferences.h"
#include "rewards/accounts/currency/currency_manager.h"
#include "rewards/accounts/login/universal_login_provider.h"
#include "rewards/accounts/payment/zbd_controller.h"
#include "rewards/accounts/payment/zbd_modal_controller.h"
#include "rewards/core/api/user_api.h"
#include "rewards/core/session/global_data.h"
#include "rewards/core/util/encryption.h"
#include "support/engine/ui.h"
#include "support/rewards/accounts/accounts_run.h"

namespace sw::TindraWeb3SDK {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr auto loginPath = "/api/web3/login";

void Earn(int sats) {
    ASSERT_TRUE(Await(ZBD::ZBDController::Instance()->SendRewardAsync(sats)).success);
}

double CachedSats() {
    return CurrencyManager::Instance()->GetBalanceForCurrency(CurrencyId::SATS);
}

TEST(StartUp, ANewPlayerBecomesAPaymentGuestEarnsSatsAndReturnsWithoutALogin) {
    Launch([] {
        int logins = 0;
        // Subscribed before the sign-in, or the one event expected would be missed.
        GlobalData::OnUserLoggedIn.Subscribe([&] { ++logins; });
        const User user = SignInGuest();

        std::vector<std::string> requests = TheJournal().RequestLines();
        std::erase_if(requests, [](const std::string& line) { return line.contains("event"); });
        // ElementsAre wants the exact length, so later requests are cut off. A list shorter than
        // seven is filled up with empty lines, which then fail to match.
        requests.resize(7);
        EXPECT_THAT(requests, ElementsAre(HasSubstr("/supported"), HasSubstr("/challenge"), HasSubstr("/signup"),
                                          HasSubstr("/supported"), HasSubstr("/summary"), HasSubstr(loginPath),
                                          HasSubstr("/api/web3/me?gameId=com.halvex.sparkwheel 200")));
        EXPECT_EQ(TheJournal().Requests(loginPath).at(0).body, JsonText({{"type", "zbd"},
                                                                         {"payload",
                                                                          {{"zbdName", user.zbdRewardId},
                                                                           {"zbdRewardId", user.zbdRewardId},
                                                                           {"gameId", "com.halvex.sparkwheel"}}}}));
        EXPECT_FALSE(ZBD::ZBDModalController::Instance()->IsModalVisible());
        EXPECT_EQ(logins, 1);

        Earn(3);
        Earn(8);
        // The summary counts in thousandths of a sat: 3 + 8 = 11 sats give 11000.
        EXPECT_EQ(Await(ZBD::ZBDController::Instance()->GetUserSummary()).data->limitedAchievement->rewardsBalance,
                  11000);
        Await(CurrencyManager::Instance()->RefreshBalanceCacheAsync());
        EXPECT_EQ(CachedSats(), 11);
    });
    Launch([] {
        SignInGuest();
        // The token stored by the first run is enough; the 11 sats below show that it leads to the
        // same account.
        EXPECT_THAT(TheJournal().RequestLines(loginPath), IsEmpty());
        EXPECT_EQ(CachedSats(), 11);
    });
}

// A wallet guest, because nothing but the token leads back to one.
TEST(StartUp, AFailedUserFetchKeepsTheAccount) {
    // Hands the token on to the later runs, which must still hold the very same one after each
    // fault.
    const auto firstToken = DataFolder() / "first-token";
    Launch([&] {
        SetSwitch("region unsupported");
        SignInGuest();
        SetSwitch("grant 120 sats");
        WriteFileAtomically(firstToken, UserAPI::AccessToken());
    });
    // None of these answers is a clear no to the token, not even the one that carries another
    // user's id but says success is false. The last row has no fault and shows that the account is
    // still usable after all the others.
    for (const char* fault :
         {"fail status 500 path /me?", "offline on", "fail garbage path /me?",
          R"(fail status 200 path /me? body {"success":true})",
          R"(fail status 200 path /me? body {"success":false,"data":{"id":"other"}})", "fail off"}) {
        SCOPED_TRACE(fault);
        Launch([&] {
            SetSwitch("region unsupported");
            SetSwitch(fault);
            EXPECT_EQ(SignInGuest().id, TheServers().accounts.Player());
            EXPECT_THAT(TheJournal().RequestLines(loginPath), IsEmpty());
            EXPECT_EQ(UserAPI::AccessToken(), ReadFile(firstToken));
            EXPECT_TRUE(TindraWeb3Settings::LoginProvider().IsInitialized());
            // Offline the balance cannot be fetched either, so the cache stays at 0. The other
            // faults touch the user request alone, and the 120 sats arrive.
            EXPECT_EQ(CachedSats(), std::string_view(fault) == "offline on" ? 0 : 120);
            // Not every row logs these errors, so they are taken without checking the count.
            TakeErrors("[RequestHandler] GET");
            TakeErrors("Error getting game data");
        });
    }
}

// The network going in the middle of a run changes nothing about who is signed in; only the platform's no does.
TEST(StartUp, TheUserOutlastsALostConnectionButNotARejectionOrANewToken) {
    const User member = SignInMember();
    const auto currentUser = [](bool force) {
        return Await(TindraWeb3Settings::LoginProvider().GetCurrentUser(force));
    };
    // Past the time for which the stored user does without asking.
    Seconds(31);
    for (const char* fault : {"offline on", "fail status 500 path /me?", "fail drop-before path /me?"}) {
        SCOPED_TRACE(fault);
        SetSwitch(fault);
        const std::optional<User> user = currentUser(false);
        ASSERT_TRUE(user);
        EXPECT_EQ(user->id, member.id);
        EXPECT_FALSE(user->IsGuest());
        // A forced fetch wants the platform's own answer.
        EXPECT_FALSE(currentUser(true));
        SetSwitch("offline off");
        SetSwitch("fail off");
    }
    // Here the server itself turns the token down, so the stored user is no longer given, even
    // without force.
    SetSwitch("fail status 401 path /me?");
    EXPECT_FALSE(currentUser(false));
    SetSwitch("fail off");

    // A user is known again once the platform has answered for the token in use.
    EXPECT_EQ(currentUser(true)->id, member.id);
    // Past that time once more, so that the new token has to be asked about. As the network is
    // gone, the stored user, who belongs to the token before, must not stand in.
    Seconds(31);
    UserAPI::SetAccessToken(NewUserToken());
    SetSwitch("offline on");
    EXPECT_FALSE(currentUser(false));
    TakeErrors("[RequestHandler] GET");
}

TEST(StartUp, ARejectedTokenLeadsToANewGuest) {
    Launch([] { SignInGuest(); });
    // The fault hits the first fetch only; the new guest's own fetch has to get through.
    for (const char* fault : {"fail status 401 path /me? nth 1", "fail status 404 path /me? nth 1",
                              R"(fail status 200 path /me? nth 1 body {"success":true,"data":{"id":""}})"}) {
        SCOPED_TRACE(fault);
        Launch([&] {
            SetSwitch(fault);
            SignInGuest();
            EXPECT_EQ(TheJournal().Requests(loginPath).size(), 1u);
        });
    }
}

// A token that cannot be read is no answer from the server: the device's wallet or payment account leads back to the
// same user, and the unreadable entries stay as they were.
class UnreadableToken : public testing::TestWithParam<const char*> {};
INSTANTIATE_TEST_SUITE_P(Regions, UnreadableToken, testing::Values("unsupported", "supported"));

TEST_P(UnreadableToken, KeepsTheAccount) {
    const std::string region = GetParam();
    // Entries are stored under the hash of their name, so the test needs the same hash to reach
    // the raw value.
    const std::string tokenEntry = Encryption::HashString("User.accessToken");
    const auto userFile = DataFolder().parent_path() / "user";
    // Two ways to make a token unreadable: the first overwrites the entries themselves, the second
    // leaves them intact and changes the key setting.
    const std::vector<std::pair<const char*, std::function<void()>>> damages{
        {"tokens of \"!!\"",
         [] {
             for (const char* key : {"User.accessToken", "User.twToken"}) {
                 Preferences::SetString(Encryption::HashString(key), "!!");
             }
         }},
        {"another request key", [] { Settings::Set("rewards.request_key", "AnotherRequestKeyOfThirtyTwo0001"); }},
    };
    Launch([&] {
        SetSwitch("region " + region);
        WriteFileAtomically(userFile, SignInGuest().id);
        SetSwitch("grant 300 sats");
    });
    for (const auto& [damage, apply] : damages) {
        SCOPED_TRACE(damage);
        Launch([&] {
            SetSwitch("region " + region);
            apply();
            // Read after the damage and before the sign-in, which puts a new token in this entry.
            // The copy kept under the name with .unreadable-1 must equal it.
            const std::string stored = Preferences::GetString(tokenEntry);
            EXPECT_EQ(SignInGuest().id, ReadFile(userFile));
            EXPECT_EQ(Preferences::GetString(tokenEntry + ".unreadable-1"), stored);
            EXPECT_EQ(SatsOnServer(), 300);
            EXPECT_EQ(CachedSats(), 300);
            EXPECT_EQ(TakeErrors("The stored sign-in cannot be read"), 1);
            TakeErrors("cannot be read");
            // Frees the name, so that the next row's check of it does not meet this row's copy.
            Preferences::DeleteKey(tokenEntry + ".unreadable-1");
        });
    }
}

TEST(StartUp, AFailedGuestLoginStoresNothingAndLeavesTheScreenFree) {
    // The first four break the login before its last request. The other three answer with status
    // 200 and still count as failures: success is false although a token comes along, or success
    // is true and the token is missing.
    for (const char* fault : {"offline on", "wallet none", "wallet error", "fail status 500 path /auth/payload",
                              R"(fail status 200 path /auth/login body {"success":false,"token":"t"})",
                              R"(fail status 200 path /web3/login body {"success":false,"data":{"token":"t"}})",
                              R"(fail status 200 path /web3/login body {"success":true,"data":{}})"}) {
        SCOPED_TRACE(fault);
        Launch([&] {
            SetSwitch("region unsupported");
            SetSwitch(fault);
            LoadAccounts();
            EXPECT_THROW(AwaitSignIn(), Error);
            Seconds(1);
            EXPECT_EQ(UserAPI::AccessToken(), "");
            EXPECT_FALSE(UniversalLoginProvider::isAuthenticated);
            // The bool counts as 0 or 1: one login request where the fault sits on that very path,
            // none where the flow broke off earlier.
            EXPECT_EQ(TheJournal().Requests(loginPath).size(), std::string_view(fault).contains("/web3/login"));
            EXPECT_EQ(ScreenText(), "");
            TakeErrors("The wallet service failed");

            // With every kind of fault lifted, the same run must be able to log in, so the failure
            // may leave nothing behind that blocks a second try.
            SetSwitch("offline off");
            SetSwitch("wallet ok");
            SetSwitch("fail off");
            EXPECT_TRUE(Await(TindraWeb3Settings::LoginProvider().LoginGuestAsync()));
            // Removes the account just made, so that the next row starts as a new player again.
            Preferences::DeleteAll();
        });
    }
}

TEST(StartUp, ABuildWithoutSatsSignsInThroughTheGameServices) {
    Launch([] {
        StartAccounts().isBitcoinGame = false;
        SetSwitch("game_services cancel");
        LoadAccounts();
        EXPECT_THROW(AwaitSignIn(), Error);
        // A cancelled sign-in still ends the provider's start-up, so the game is not left waiting
        // for it.
        EXPECT_TRUE(TindraWeb3Settings::LoginProvider().IsInitialized());
        EXPECT_FALSE(UniversalLoginProvider::isAuthenticated);

        SetSwitch("game_services silent");
        SetSwitch("offline on");
        EXPECT_FALSE(Await(TindraWeb3Settings::LoginProvider().LoginGuestAsync()));
    });
    Launch([] {
        StartAccounts().isBitcoinGame = false;
        SignInGuest();
        // The first test of this group expects type zbd here. Without sats the payment account is
        // left out, and so is its sign-up request.
        EXPECT_EQ(ParseJson(TheJournal().Requests(loginPath).at(0).body)["type"], "googleplay");
        EXPECT_THAT(TheJournal().RequestLines("/signup"), IsEmpty());
    });
}

}  // namespace
}  // namespace sw::TindraWeb3SDK
