/*
 * Shows or hides interface objects by what the ads SDK and its remote config report. One component
 * polls for a rewarded video in a routine; the other acts once at start, or later when the config
 * arrives.
 */
#include "game/ui/ad_visibility.h"

#include "base/clock.h"
#include "engine/system/app_info.h"
#include "game_framework/model/gateway/sdk_manager.h"

namespace sw::Game {
namespace {

using KVT::SDKManager;

constexpr double secondsBetweenChecks = 3;

}  // namespace

void RVRefresh::OnEnabled() {
    // Enabling again would otherwise leave two polling loops running side by side.
    StopAllRoutines();
    StartRoutine(WaitForVideo());
}

Task<> RVRefresh::WaitForVideo() {
    for (;;) {
        const bool isAvailable = SDKManager::Ads::IsRewardedVideoAvailable("RV");
        const auto& children = Object().Children();
        for (std::size_t i = 0; i < children.size(); ++i) children[i]->SetActive(isAvailable);
        // The children were switched on just above, so they stay visible when the routine ends.
        if (isAvailable) co_return;
        // In review mode this goes on for ever, and unlike `GameDelay` it allocates nothing.
        const double nextCheck = Clock::GameTime() + secondsBetweenChecks;
        co_await WaitUntil([nextCheck] { return Clock::GameTime() >= nextCheck; });
    }
}

void UIAndroidAdIcon::Describe(TypeBuilder<UIAndroidAdIcon>& type) {
    type.Base<Component>();
    type.Field("target", &UIAndroidAdIcon::target);
}

void UIAndroidAdIcon::OnStarted() {
    // The target is hidden on every platform, while the checks below concern the component's own
    // object, which other platforms leave as it is.
    target->SetActive(false);
    if (AppInfo::platformName != "Android") return;
    if (SDKManager::RemoteConfig::isReady) return ApplyReviewMode();
    SDKManager::RemoteConfig::onRemoteConfigFetched.Subscribe(this, &UIAndroidAdIcon::ApplyReviewMode);
}

void UIAndroidAdIcon::ApplyReviewMode() {
    Object().SetActive(SDKManager::Manager::reviewMode);
}

}  // namespace sw::Game
