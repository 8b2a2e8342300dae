#pragma once

#include <optional>
#include <string>

#include "rewards/core/settings.h"
#include "support/sandbox/sandbox_run.h"

namespace sw::test {

/// A login provider whose state the test sets. Its token is the token store's.
class FakeLoginProvider final : public Tracked, public TindraWeb3SDK::ILoginProvider {
public:
    static void Describe(TypeBuilder<FakeLoginProvider>& type);

    Task<TindraWeb3SDK::LoginResult> LoginAsync() override;
    Task<bool> LoginGuestAsync() override;
    Task<> LogoutAsync() override;
    Task<bool> Initialize() override;
    bool IsInitialized() const override { return isInitialized; }
    Task<std::optional<TindraWeb3SDK::User>> GetCurrentUser(bool force) override;
    void PromptFullLogin() override { ++prompts; }
    std::string GetLoginToken() const override;

    /// Makes a user on the sandbox's platform, stores its token, and raises `GlobalData::OnUserLoggedIn`.
    void SignIn(std::string_view authType = "GOOGLE");

    bool isInitialized = false;
    std::optional<TindraWeb3SDK::User> user;
    /// How long `GetCurrentUser` takes.
    double userDelaySeconds = 0;
    int prompts = 0;
};

/// Has no video.
class FakeAdTracker final : public TindraWeb3SDK::IAdTracker {
public:
    static void Describe(TypeBuilder<FakeAdTracker>& type);

    bool IsInitialized() const override { return isInitialized; }
    void Initialize() override { isInitialized = true; }
    void HookAdEvents() override {}
    bool IsRewardedVideoAvailable() override { return false; }
    Task<bool> ShowRewardedVideo(std::string) override { return CompletedTask(false); }
    void SendAdEvent(TindraWeb3SDK::AdType, std::shared_ptr<Halvex::Advertisements::IAdResult>) override {}

    bool isInitialized = false;
};

/// From now on the platform answers each request whose path holds `path` with `body`, which must hold no blank; an
/// answer kept from before does not stand in for it.
void AnswerWith(std::string_view path, std::string_view body);

/// Starts the engine and the sandbox, registers the rewards core's classes, and gives the packaged settings to change.
TindraWeb3SDK::TindraWeb3Settings& StartRewards();

/// `StartRewards` with the two fakes selected. Call it before anything asks for a provider.
FakeLoginProvider& FakeLogin();

/// Loads "rewards/client" with `windows` in place of the packaged features, then `objects`, and runs the frame
/// that registers the windows. Its session starts a second later.
void LoadRewardsClient(std::string_view windows, std::string_view objects = {});

}  // namespace sw::test
