/*
 * Runs a list of step events over an enclosing window, lifting chosen elements above a dimming
 * overlay and fading that overlay. The base class keeps the step index, the lifted elements and
 * the fade; NextStep advances until the index passes the last step, which raises onCompleted. The
 * two derived tours wait for their window to be shown, ask the server about the task and then run
 * the first step. Each ends through its own EndTour, which restores lifted elements, hides the
 * overlay and stores the task as seen before telling the server.
 */
#include "rewards/home/onboarding/window_walkthrough.h"

#include <algorithm>

#include "base/clock.h"
#include "base/format.h"
#include "engine/log/engine_log.h"
#include "engine/storage/preferences.h"
#include "engine/ui/canvas.h"
#include "rewards/accounts/currency/currency_manager.h"
#include "rewards/core/api/onboarding_api.h"
#include "rewards/core/ui/window_manager.h"
#include "rewards/home/overview/overview_window.h"

namespace sw::TindraWeb3SDK {

void BaseOnboardingWindowWalkthrough::Describe(TypeBuilder<BaseOnboardingWindowWalkthrough>& type) {
    type.Base<Component>();
    type.Field("taskID", &BaseOnboardingWindowWalkthrough::taskID);
    type.Field("canvas", &BaseOnboardingWindowWalkthrough::canvas);
    type.Field("steps", &BaseOnboardingWindowWalkthrough::steps);
    type.Field("onDefaultState", &BaseOnboardingWindowWalkthrough::onDefaultState);
    type.Field("onCompleted", &BaseOnboardingWindowWalkthrough::onCompleted);
    type.Field("startImmediately", &BaseOnboardingWindowWalkthrough::startImmediately);
    type.Action("StartWalkthrough", &BaseOnboardingWindowWalkthrough::StartWalkthrough);
    type.Action("NextStep", &BaseOnboardingWindowWalkthrough::NextStep);
    type.Action("RunCurrentStep", &BaseOnboardingWindowWalkthrough::RunCurrentStep);
    type.Action("CompleteWalkthrough", &BaseOnboardingWindowWalkthrough::CompleteWalkthrough);
    type.Action("ShowcaseUIElement", &BaseOnboardingWindowWalkthrough::ShowcaseUIElement);
    type.Action("ClearShowcaseElements", &BaseOnboardingWindowWalkthrough::ClearShowcaseElements);
    type.Action("FadeCanvasIn", &BaseOnboardingWindowWalkthrough::FadeCanvasIn);
    type.Action("FadeCanvasOut", &BaseOnboardingWindowWalkthrough::FadeCanvasOut);
    type.Action("HideInstance", &BaseOnboardingWindowWalkthrough::HideInstance);
    type.Action(
        "TryCompleteOnboarding",
        +[](BaseOnboardingWindowWalkthrough& walkthrough) { walkthrough.TryCompleteOnboarding(); });
}

void BaseOnboardingWindowWalkthrough::OnCreated() {
    const Ref<SceneObject> parent = Object().Parent();
    const Ref<IWindow> window = parent ? parent->GetComponentInParent<IWindow>() : Ref<IWindow>();
    // Without an enclosing window nothing is subscribed, targetWindow stays empty and
    // onDefaultState is not raised.
    if (!window) return;
    window->Shown.Subscribe(this, &BaseOnboardingWindowWalkthrough::OnTargetWindowShown);
    targetWindow = window;
    onDefaultState.Raise();
}

void BaseOnboardingWindowWalkthrough::OnStarted() {
    // IsCompleted is true unless overridden. The tours below override OnTargetWindowShown instead,
    // so for them onCompleted is raised here at start as well as after the last step.
    if (IsCompleted()) onCompleted.Raise();
}

void BaseOnboardingWindowWalkthrough::OnDestroyed() {
    if (targetWindow) targetWindow->Shown.UnsubscribeAll(this);
}

void BaseOnboardingWindowWalkthrough::OnTargetWindowShown() {
    if (!IsCompleted()) RunFirstStep();
}

void BaseOnboardingWindowWalkthrough::RunFirstStep() {
    currentStepIndex = 0;
    RunCurrentStep();
}

void BaseOnboardingWindowWalkthrough::StartWalkthrough() {
    RunFirstStep();
}

void BaseOnboardingWindowWalkthrough::RunCurrentStep() {
    // With three steps, NextStep from index 2 gives 3 and completes. An empty list completes on
    // the first run.
    if (currentStepIndex >= static_cast<int>(steps.size())) {
        CompleteWalkthrough();
        return;
    }
    steps[currentStepIndex].Raise();
}

void BaseOnboardingWindowWalkthrough::NextStep() {
    // Clicks are ignored while a fade runs or the coins have yet to arrive.
    if (isAnimating) return;
    ++currentStepIndex;
    // Cleared before the next step runs, because that step may lift elements of its own, which a
    // later clearing would drop.
    ClearShowcaseElements();
    RunCurrentStep();
}

// Neither the preference nor the server is touched here; that is left to TryCompleteOnboarding.
void BaseOnboardingWindowWalkthrough::CompleteWalkthrough() {
    ClearShowcaseElements();
    onCompleted.Raise();
}

// Three cases: a target without a canvas is given one with the showcase order; a canvas without a
// sorting order borrows that order; a canvas that already sorts itself is left alone. The state
// records which case applied, so that ClearShowcaseElements can undo exactly that.
void BaseOnboardingWindowWalkthrough::ShowcaseUIElement(Ref<SceneObject> target) {
    if (!target) return;
    // A canvas taken off in this frame lingers until the frame's end: it counts as gone.
    const auto ownCanvas = [&target, this]() -> Ref<Canvas> {
        const Ref<Canvas> found = target->GetComponent<Canvas>();
        // Example: one step lifts a button, and NextStep clears it and lifts it again in the same
        // frame. If the dying canvas counted as the button's own, no new one would be added, and
        // the button would sink under the overlay at the frame's end.
        return std::ranges::find(removedCanvases, found) != removedCanvases.end() ? Ref<Canvas>() : found;
    };
    auto entry = std::ranges::find(showcaseTargets, target, &std::pair<Ref<SceneObject>, ShowcaseState>::first);
    const bool isNew = entry == showcaseTargets.end();
    if (isNew) entry = showcaseTargets.insert(entry, {target, {}});
    ShowcaseState& state = entry->second;
    // The original state is recorded only on the first lift. A repeated call would otherwise take
    // the added canvas for the target's own.
    if (isNew) {
        state.hadCanvas = static_cast<bool>(ownCanvas());
        state.hadRaycaster = state.hadCanvas && ownCanvas()->sortingOrder.has_value();
    }
    if (!state.hadCanvas && !ownCanvas()) {
        state.added = target->AddComponent<Canvas>([](Canvas& added) { added.sortingOrder = showcaseSortingOrder; });
    }
    // Its own sorting order is what makes a canvas take the pointer.
    if (!state.hadRaycaster && ownCanvas() && !ownCanvas()->sortingOrder) {
        ownCanvas()->sortingOrder = showcaseSortingOrder;
        state.liftedOrder = true;
    }
}

void BaseOnboardingWindowWalkthrough::ClearShowcaseElements() {
    // Drops references to canvases that are gone by now, so the list does not grow from step to
    // step.
    std::erase_if(removedCanvases, [](const Ref<Canvas>& canvas) { return !canvas; });
    for (auto& [target, state] : showcaseTargets) {
        if (!target) continue;
        if (state.added) {
            state.added->Destroy();
            removedCanvases.push_back(state.added);
        } else if (state.liftedOrder) {
            // An order is lifted only where there was none, so resetting it restores the original
            // state.
            if (const auto own = target->GetComponent<Canvas>()) own->sortingOrder.reset();
        }
    }
    showcaseTargets.clear();
}

void BaseOnboardingWindowWalkthrough::FadeCanvasIn() {
    StartFade(0, 1);
}

void BaseOnboardingWindowWalkthrough::FadeCanvasOut() {
    StartFade(1, 0);
}

void BaseOnboardingWindowWalkthrough::StartFade(float start, float end) {
    // Two fades at once would both write the alpha.
    fade.Stop();
    fade = LinearFade(start, end, 1);
}

Task<> BaseOnboardingWindowWalkthrough::LinearFade(float start, float end, float duration) {
    isAnimating = true;
    for (float elapsed = 0; elapsed < duration;) {
        co_await NextFrame();
        // Unscaled time lets the fade go on while game time is slowed or stopped.
        elapsed += Clock::UnscaledDeltaTime();
        // The elapsed time serves directly as the fraction because StartFade passes a duration of
        // 1. Fading out, 0.25 seconds gives 1 + (0 - 1) * 0.25 = 0.75. The cap keeps a long last
        // frame from overshooting.
        if (canvas) canvas->alpha = start + (end - start) * std::min(elapsed, 1.0f);
    }
    isAnimating = false;
}

void BaseOnboardingWindowWalkthrough::HideInstance() {
    fade.Stop();
    // A fade stopped midway never reaches its own reset, and NextStep would stay locked.
    isAnimating = false;
    if (canvas) canvas->alpha = 0;
}

namespace {

// The write and the read both build their key here, so they cannot drift apart. The suffix is the
// one BaseOnboardingScreen uses, so a taskID equal to a screen's Id would share its preference.
std::string SeenKey(const std::string& taskID) {
    return taskID + ".Onboarding.Completed";
}

}  // namespace

// Offline, or with a lost answer, the server keeps the task open; the tour must still not come back here.
Task<> BaseOnboardingWindowWalkthrough::TryCompleteOnboarding() {
    // Written before the await, so it holds however long the answer takes.
    Preferences::SetInt(SeenKey(taskID), 1);
    if (co_await OnboardingAPI::CompleteTaskAsync(taskID)) EngineLog::Info("Onboarding Task Fully Finished");
}

bool BaseOnboardingWindowWalkthrough::SeenOnDevice() const {
    return Preferences::GetInt(SeenKey(taskID), 0) == 1;
}

void OverviewSteppedOnboarding::Describe(TypeBuilder<OverviewSteppedOnboarding>& type) {
    type.Base<BaseOnboardingWindowWalkthrough>();
    type.Field("baseWindow", &OverviewSteppedOnboarding::baseWindow);
    type.Field("orvAttractorCoins", &OverviewSteppedOnboarding::orvAttractorCoins);
    type.Field("orvText", &OverviewSteppedOnboarding::orvText);
    type.Field("gameRaycastBlocker", &OverviewSteppedOnboarding::gameRaycastBlocker);
    type.Field("spinWheelWindowId", &OverviewSteppedOnboarding::spinWheelWindowId);
    type.Action("OnCompletedInitialWindow", &OverviewSteppedOnboarding::OnCompletedInitialWindow);
    type.Action("OnParticleFinish", &OverviewSteppedOnboarding::OnParticleFinish);
    type.Action("OnCompletedOverviewOnboarding", &OverviewSteppedOnboarding::OnCompletedOverviewOnboarding);
}

void OverviewSteppedOnboarding::OnStarted() {
    BaseOnboardingWindowWalkthrough::OnStarted();
    if (gameRaycastBlocker) gameRaycastBlocker->SetActive(false);
}

void OverviewSteppedOnboarding::OnTargetWindowShown() {
    // checkingTask stops a second request while one is pending. Being turned away for the balance
    // is not remembered, so the next show tries again.
    if (startedProcess || checkingTask || steps.empty()) return;
    const auto currencies = CurrencyManager::Instance();
    if (!currencies || currencies->GetBalanceForCurrency("2") <= 0) return;
    ShowWhenTaskIsOpen();
}

Task<> OverviewSteppedOnboarding::ShowWhenTaskIsOpen() {
    checkingTask = true;
    const OnboardingAPIResponse status = co_await OnboardingAPI::GetTaskByIdAsync(taskID);
    checkingTask = false;
    // Checked after the wait, since things may have changed meanwhile. SeenOnDevice covers a tour
    // that ended here without the server learning of it.
    if (status == OnboardingAPIResponse::TASK_COMPLETED || startedProcess || SeenOnDevice()) co_return;
    // The balance as it is now, which the answer may have changed.
    const double balance = CurrencyManager::Instance()->GetBalanceForCurrency("2");
    RunFirstStep();
    if (baseWindow) baseWindow->SetActive(true);
    if (gameRaycastBlocker) gameRaycastBlocker->SetActive(true);
    if (orvText) orvText->SetText("0.00");
    orvTmp = 0;
    // The cast drops the fraction: a balance of 12.7 gives 12 coins, and 0.6 gives none.
    if (orvAttractorCoins) orvAttractorCoins->SetBurst(0, {.count = static_cast<int>(balance), .time = 0});
    startedProcess = true;
    runningTour = Ref<OverviewSteppedOnboarding>(this);
    // No await separates this from showing baseWindow, so no frame is drawn at full alpha before
    // the fade starts from 0.
    if (canvas) canvas->alpha = 0;
    FadeCanvasIn();
}

void OverviewSteppedOnboarding::OnCompletedInitialWindow() {
    if (!orvAttractorCoins) return;
    orvAttractorCoins->Play();
    // Less than one coin emits nothing, and no particle would ever end the wait.
    const auto& bursts = orvAttractorCoins->bursts;
    // Locks NextStep until OnParticleFinish is first called.
    if (!bursts.empty() && bursts[0].count > 0) SetAnimating(true);
}

void OverviewSteppedOnboarding::OnParticleFinish() {
    SetAnimating(false);
    // One call counts one coin, so the first shows 1.00.
    ++orvTmp;
    if (orvText) orvText->SetText(Format("{0:F2}", orvTmp));
}

void OverviewSteppedOnboarding::OnCompletedOverviewOnboarding() {
    // Ended before any window is looked up, so the tour is closed and stored even without a window
    // manager.
    EndTour();
    const auto windows = WindowManager::Instance();
    if (!windows) return;
    if (const auto home = windows->GetWindow<OverviewWindow>()) home->HideInstant();
    if (const auto wheel = windows->GetWindow(spinWheelWindowId)) wheel->Show();
}

bool OverviewSteppedOnboarding::LeaveShownTour() {
    // Under another window, the tour is not what the key would leave.
    if (!runningTour || !runningTour->baseWindow || !runningTour->baseWindow->IsActiveInHierarchy()) return false;
    runningTour->EndTour();
    return true;
}

void OverviewSteppedOnboarding::EndTour() {
    // Cleared first, so LeaveShownTour finds no tour from here on. startedProcess stays true,
    // which keeps the tour from starting again.
    runningTour = nullptr;
    // A lifted element would stay above every window.
    ClearShowcaseElements();
    HideInstance();
    if (gameRaycastBlocker) gameRaycastBlocker->SetActive(false);
    // Invisible, it would still take the taps on the home window.
    if (baseWindow) baseWindow->SetActive(false);
    TryCompleteOnboarding();
}

void WheelSteppedOnboarding::Describe(TypeBuilder<WheelSteppedOnboarding>& type) {
    type.Base<BaseOnboardingWindowWalkthrough>();
    type.Field("baseWindow", &WheelSteppedOnboarding::baseWindow);
    type.Action("OnClickedWheel", &WheelSteppedOnboarding::OnClickedWheel);
}

void WheelSteppedOnboarding::OnCreated() {
    // The base call comes first because it sets the targetWindow read below.
    BaseOnboardingWindowWalkthrough::OnCreated();
    if (const Ref<IWindow> window = TargetWindow()) {
        window->Hidden.Subscribe(this, &WheelSteppedOnboarding::OnTargetWindowHidden);
    }
}

// Once a run, and only while the task is open: the overlay would otherwise cover every show.
void WheelSteppedOnboarding::OnTargetWindowShown() {
    if (startedProcess || checkingTask) return;
    ShowWhenTaskIsOpen();
}

// Leaving the window counts as having seen the tour, which would otherwise wait there over the spin button.
void WheelSteppedOnboarding::OnTargetWindowHidden() {
    if (IsShowing()) EndTour();
}

Task<> WheelSteppedOnboarding::ShowWhenTaskIsOpen() {
    checkingTask = true;
    const OnboardingAPIResponse status = co_await OnboardingAPI::GetTaskByIdAsync(taskID);
    checkingTask = false;
    if (status == OnboardingAPIResponse::TASK_COMPLETED || SeenOnDevice()) co_return;
    // Set only once the tour really starts; after a completed answer it stays false, and the next
    // show asks the server again.
    startedProcess = true;
    RunFirstStep();
    if (baseWindow) baseWindow->SetActive(true);
    if (canvas) canvas->alpha = 0;
    FadeCanvasIn();
}

bool WheelSteppedOnboarding::IsShowing() const {
    // Looks at the object's own flag, not the hierarchy: when Hidden is raised the window may
    // already be inactive, and the tour must still count as showing to be ended.
    return startedProcess && baseWindow && baseWindow->IsActiveSelf();
}

void WheelSteppedOnboarding::OnClickedWheel() {
    EndTour();
}

void WheelSteppedOnboarding::EndTour() {
    ClearShowcaseElements();
    // This makes IsShowing false, so a window hidden after the wheel was clicked does not end the
    // tour a second time.
    if (baseWindow) baseWindow->SetActive(false);
    HideInstance();
    TryCompleteOnboarding();
}

}  // namespace sw::TindraWeb3SDK
