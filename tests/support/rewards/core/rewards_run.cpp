/*
 * Brings up the rewards core on the sandbox, with fakes for the login and the ads where a test
 * wants them. `FakeLoginProvider` holds one optional user; its `SignIn` gets a real token from the
 * sandbox's accounts, so requests made afterwards are answered for that player. A test first calls
 * `StartRewards` or `FakeLogin` to change the settings, and then `LoadRewardsClient`, which writes
 * the scene files and loads the client.
 */
#include "support/rewards/core/rewards_run.h"

#include "base/type_registry.h"
#include "rewards/core/api/user_api.h"
#include "rewards/core/network/request_handler.h"
#include "rewards/core/register_types.h"
#include "rewards/core/session/global_data.h"
#include "support/engine/ui.h"

namespace sw::test {

using namespace TindraWeb3SDK;

void FakeLoginProvider::Describe(TypeBuilder<FakeLoginProvider>& type) {
    type.Base<ILoginProvider>();
}

Task<LoginResult> FakeLoginProvider::LoginAsync() {
    SignIn();
    co_return LoginResult{.ok = true};
}

Task<bool> FakeLoginProvider::LoginGuestAsync() {
    SignIn("GUEST");
    co_return true;
}

Task<> FakeLoginProvider::LogoutAsync() {
    user.reset();
    co_return;
}

Task<bool> FakeLoginProvider::Initialize() {
    isInitialized = true;
    co_return true;
}

Task<std::optional<User>> FakeLoginProvider::GetCurrentUser(bool) {
    // The wait comes before the read, so a `SignIn` or `LogoutAsync` during the delay decides what
    // is returned.
    co_await Delay(userDelaySeconds);
    co_return user;
}

std::string FakeLoginProvider::GetLoginToken() const {
    return UserAPI::AccessToken();
}

void FakeLoginProvider::SignIn(std::string_view authType) {
    // `NewUserToken` also makes the new user the sandbox's player, which is why `Player()` gives
    // the right id afterwards. Token and user are both in place before the event is raised, since
    // a listener may ask for either at once.
    UserAPI::SetAccessToken(NewUserToken(authType));
    user = User{.id = TheServers().accounts.Player(), .authType = std::string(authType)};
    isInitialized = true;
    GlobalData::OnUserLoggedIn.Raise(user);
}

void FakeAdTracker::Describe(TypeBuilder<FakeAdTracker>& type) {
    type.Base<IAdTracker>();
}

void AnswerWith(std::string_view path, std::string_view body) {
    RequestHandler::ClearCache();
    // `AnswerWith("/login", "{}")` becomes the switch "fail status 200 path /login body {}": a
    // fault whose status is a success.
    SetSwitch("fail status 200 path " + std::string(path) + " body " + std::string(body));
}

TindraWeb3Settings& StartRewards() {
    StartSandbox();
    RegisterCoreTypes(TypeRegistry::Global());
    return *TindraWeb3Settings::Instance();
}

FakeLoginProvider& FakeLogin() {
    TindraWeb3Settings& settings = StartRewards();
    TypeRegistry::Global().Add<FakeLoginProvider, FakeAdTracker>();
    settings.iLoginProvider.lastSelectedScriptName = "FakeLoginProvider";
    settings.iAdTracker.lastSelectedScriptName = "FakeAdTracker";
    // The class names have to be selected before this call asks for the provider. If another one
    // is already in use, the cast throws `std::bad_cast`.
    return dynamic_cast<FakeLoginProvider&>(TindraWeb3Settings::LoginProvider());
}

void LoadRewardsClient(std::string_view windows, std::string_view objects) {
    StartRewards();
    // Both files must exist before the scene that includes the client is loaded. The managers'
    // scene is left empty, so a test brings the managers it needs through `objects`.
    WriteAsset("rewards/windows.xml", "<Scene>" + std::string(windows) + "</Scene>");
    WriteAsset("rewards/managers.xml", "<Scene/>");
    LoadScene(R"(<Include file="rewards/client"/>)" + std::string(objects));
    AddEventSystem();
    Frames();
}

}  // namespace sw::test
