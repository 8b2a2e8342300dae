/*
 * Shows a panel while requests are being processed and hides it once a bar is full. The queue's
 * start event turns the panel on, and its finish event starts a routine that watches the bar. A
 * second component drives an image's fill by frame time. The two components meet only in that fill
 * amount, so the overlay closes when both refer to the same image.
 */
#include "rewards/home/referral/content_loading.h"

#include <algorithm>

#include "base/clock.h"
#include "rewards/core/api/user_api.h"
#include "rewards/core/network/api_request_queue.h"
#include "rewards/core/ui/ui_nav_bar.h"

namespace sw::TindraWeb3SDK {

void ContentLoading::Describe(TypeBuilder<ContentLoading>& type) {
    type.Base<Component>();
    type.Field("panel", &ContentLoading::panel);
    type.Field("loadingProcessBar", &ContentLoading::loadingProcessBar);
}

void ContentLoading::OnCreated() {
    if (panel) panel->SetActive(false);
    ApiRequestQueue::onStartProcessingRequests.Subscribe(this, &ContentLoading::OnStartProcessingRequests);
    ApiRequestQueue::onFinishProcessingRequests.Subscribe(this, &ContentLoading::OnFinishProcessingRequests);
}

void ContentLoading::OnDestroyed() {
    ApiRequestQueue::onStartProcessingRequests.Unsubscribe(this, &ContentLoading::OnStartProcessingRequests);
    ApiRequestQueue::onFinishProcessingRequests.Unsubscribe(this, &ContentLoading::OnFinishProcessingRequests);
}

void ContentLoading::OnStartProcessingRequests() {
    // The finish handler has no such test of the bar, so a wait may also run for a panel that was
    // never shown, and then hiding it changes nothing.
    if (UserAPI::AccessToken().empty() || !UINavBar::IsVisible()) return;
    // A wait left over from the previous batch would otherwise hide the panel in the middle of
    // this one.
    awaitLoadingEndRoutine.Stop();
    if (panel) panel->SetActive(true);
}

void ContentLoading::OnFinishProcessingRequests() {
    if (UserAPI::AccessToken().empty()) return;
    awaitLoadingEndRoutine.Stop();
    awaitLoadingEndRoutine = StartRoutine(WaitForEndOfLoading());
}

Task<> ContentLoading::WaitForEndOfLoading() {
    // Without a bar the wait ends at once, so the panel cannot stay up for good.
    co_await WaitUntil([this] { return !loadingProcessBar || loadingProcessBar->fillAmount == 1; });
    if (panel) panel->SetActive(false);
}

void LoadingBarFill::Describe(TypeBuilder<LoadingBarFill>& type) {
    type.Base<Component>();
    type.Field("bar", &LoadingBarFill::bar);
    type.Field("seconds", &LoadingBarFill::seconds);
}

void LoadingBarFill::OnEnabled() {
    elapsed = 0;
    if (bar) bar->fillAmount = 0;
}

void LoadingBarFill::OnFrame() {
    if (!bar || bar->fillAmount == 1) return;
    // With `seconds` at 0.4, an elapsed 0.1 gives a fill of 0.25, and 0.5 gives 1.25, which is cut
    // to 1.
    elapsed += Clock::UnscaledDeltaTime();
    // Ends at exactly 1, which is what the overlay waits for.
    bar->fillAmount = seconds > 0 ? std::min(1.0f, elapsed / seconds) : 1.0f;
}

}  // namespace sw::TindraWeb3SDK
