/*
 * Brings up the rewards client with accounts and signs a player in, as a guest or through the
 * browser. Each sign-in helper loads the scene, waits for the login event and then lets the
 * refreshes that follow run out, so tests start from a settled state.
 */
#include "support/rewards/accounts/accounts_run.h"

#include "base/type_registry.h"
#include "engine/engine.h"
#include "rewards/accounts/login/universal_login_provider.h"
#include "rewards/accounts/register_types.h"
#include "rewards/core/session/global_data.h"
#include "support/engine/ui.h"

namespace sw::test {
namespace {

using namespace TindraWeb3SDK;

// A login is followed by two refreshes, each with its cool-down.
constexpr double refreshesAfterLoginSeconds = 6.5;

}  // namespace

TindraWeb3Settings& StartAccounts() {
    // The static's initialiser runs once in a process, so types are registered and the quitting
    // handler subscribed only the first time.
    static TindraWeb3Settings& settings = [] -> TindraWeb3Settings& {
        TindraWeb3Settings& packaged = StartRewards();
        RegisterAccountTypes(TypeRegistry::Global());
        TypeRegistry::Global().Add<FakeAdTracker>();
        packaged.iAdTracker.lastSelectedScriptName = "FakeAdTracker";
        // Sign-ins are reported to the framework's analytics too, which these tests do not start.
        Engine::quitting.Subscribe([] { TakeErrors("Firebase service is not initialized"); });
        return packaged;
    }();
    return settings;
}

void LoadAccounts(std::string_view windows, std::string_view objects) {
    StartAccounts();
    LoadRewardsClient(std::string(windows) + R"(<Ui template="rewards/login"/>)",
                      R"(<Include file="rewards/accounts"/>)" + std::string(objects));
}

User AwaitSignIn() {
    const TaskSource<std::optional<User>> announced;
    // Hears only logins announced from here on, so call this before the sign-in is announced. An
    // empty user means failure and becomes an error.
    GlobalData::OnUserLoggedIn.Subscribe([announced](const std::optional<User>& user) { announced.SetResult(user); });
    const std::optional<User> user = Await(announced.GetTask());
    if (!user) throw Error("The sign-in failed.");
    Seconds(refreshesAfterLoginSeconds);
    return *user;
}

User SignInGuest(std::string_view windows, std::string_view objects) {
    LoadAccounts(windows, objects);
    return AwaitSignIn();
}

User SignInMember(std::string_view windows, std::string_view objects) {
    const User present = SignInGuest(windows, objects);
    if (!present.IsGuest()) return present;
    // Started but not awaited yet: the login can end only after the browser's button is tapped
    // below.
    const Task<LoginResult> login = TindraWeb3Settings::LoginProvider().LoginAsync();
    if (!RunUntil([] { return CanTap("BrowserSignIn"); })) throw Error("The browser did not open.");
    Tap("BrowserSignIn");
    if (!Await(login).ok) throw Error("The login failed.");
    // Announces the member, whose login event AwaitSignIn then waits for, as it did for the guest.
    UniversalLoginProvider::AnnounceUser();
    return AwaitSignIn();
}

// Reads the server's ledger and not the client's figure, so the two can be compared.
double SatsOnServer() {
    return TheServers().ledger.Balance(TheServers().accounts.Player());
}

}  // namespace sw::test
