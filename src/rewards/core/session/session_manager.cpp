/*
 * Keeps one session object across scene loads and runs the start-up in a fixed order: a delay, the
 * login provider's sign-in, then the ad tracker. If there is a user by then, game data and play
 * tracking start at once; otherwise they wait for the sign-in event.
 */
#include "rewards/core/session/session_manager.h"

#include "engine/scene/scene.h"
#include "rewards/core/api/games_api.h"
#include "rewards/core/api/session_tracker_api.h"
#include "rewards/core/session/global_data.h"
#include "rewards/core/settings.h"

namespace sw::TindraWeb3SDK {
namespace {

constexpr double startDelaySeconds = 1;

}  // namespace

void SessionManager::OnCreated() {
    // A second instance, as when its scene loads again, removes itself; the check in `OnStarted`
    // keeps it from starting another session.
    if (instance) return Destroy();
    instance = this;
    Scenes::KeepAcrossLoads(Object());
}

void SessionManager::OnStarted() {
    if (instance == this) StartSession();
}

Task<> SessionManager::StartSession() {
    co_await Delay(startDelaySeconds);
    co_await TindraWeb3Settings::LoginProvider().Initialize();
    TindraWeb3Settings::AdTracker().Initialize();

    if (co_await TindraWeb3Settings::LoginProvider().GetCurrentUser(false)) {
        GamesAPI::GetGameData();
        SessionTrackerAPI::StartSessionTracker();
    } else {
        // Stays subscribed after the first sign-in, so later ones run the handler again.
        GlobalData::OnUserLoggedIn.Subscribe(this, &SessionManager::OnUserLoggedIn);
    }
}

void SessionManager::OnUserLoggedIn() {
    SessionTrackerAPI::StartSessionTracker();
    GamesAPI::GetGameData();
}

}  // namespace sw::TindraWeb3SDK
