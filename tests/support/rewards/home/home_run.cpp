/*
 * Puts the home's managers and windows on top of the accounts' client and moves through the home
 * as a player would. `StartHome` registers classes, `LoadHome` loads the scene and
 * `AwaitHomeSignIn` waits for the user; `OpenHomeWithVideos` runs all three and ends at the video
 * button.
 */
#include "support/rewards/home/home_run.h"

#include "base/type_registry.h"
#include "rewards/core/ui/window_manager.h"
#include "rewards/features/register_types.h"
#include "rewards/home/register_types.h"
#include "support/engine/ui.h"
#include "support/engine_run.h"

namespace sw::test {

void StartHome() {
    // The initializer of a static runs once per process, so the classes are registered a single
    // time even though `OpenHomeWithVideos` gets here twice, directly and through `LoadHome`.
    static const bool registered = [] {
        StartAccounts();
        // The home's window holds parts of the features, such as the free chests.
        TindraWeb3SDK::RegisterFeatureTypes(TypeRegistry::Global());
        TindraWeb3SDK::RegisterHomeTypes(TypeRegistry::Global());
        return true;
    }();
    (void)registered;
}

void LoadHome(std::string_view windows, std::string_view objects) {
    StartHome();
    LoadAccounts(windows, R"(<Include file="rewards/home"/>)" + std::string(objects));
}

TindraWeb3SDK::User AwaitHomeSignIn() {
    return AwaitSignIn();
}

TindraWeb3SDK::User SignInHomeGuest(std::string_view windows, std::string_view objects) {
    LoadHome(windows, objects);
    return AwaitHomeSignIn();
}

Task<bool> VideoTracker::ShowRewardedVideo(std::string placement) {
    // The placement is noted before the wait, so a test can see it while the video still runs. The
    // outcome is read after the wait and can be changed until then.
    placements.push_back(placement);
    co_await Delay(1);
    co_return watchedToTheEnd;
}

void OpenHome() {
    TindraWeb3SDK::WindowManager::Instance()->ShowWindow("OverviewWindow", true);
    Seconds(1.5);
    // These tests fetch no remote configuration.
    TakeErrors("from remote config");
}

void ScrollTo(std::string_view name) {
    // Stops after 12 drags even if `name` has not come into view, so a missing element cannot keep
    // the loop going.
    for (int drags = 0; drags < 12 && !IsShown(name); ++drags) Drag("Body", {0, 250});
    Seconds(1);
}

void OpenHomeWithVideos(bool linked) {
    StartHome();
    TypeRegistry::Global().Add<VideoTracker>();
    // This comes after `StartHome`, since the accounts' setup selects `FakeAdTracker`, and before
    // `LoadHome` brings up the client that uses the tracker.
    StartAccounts().iAdTracker.lastSelectedScriptName = "VideoTracker";
    if (!linked) SetSwitch("region unsupported");
    LoadHome(R"(<Include file="rewards/home/overview"/>)");
    AwaitHomeSignIn();
    OpenHome();
    ScrollTo("WatchVideo");
    // Cleared last, so that the journal holds what the test itself sets off and not the sign-in.
    TheJournal().Clear();
}

}  // namespace sw::test
