/*
 * Runs the counted busy mode: the first `Enter` brings up the activity state and then the window,
 * and the last `Exit` hides the window and then leaves the state. Entering goes through
 * `EnterActivityState`, returns by way of `OnActiveStateChanged` and ends in `ShowWindow`; leaving
 * goes through `ExitLast` to `HideWindowAndLeaveState`. While the state machine is not ready, an
 * `isAwaiting` flag holds the request until the matching event takes it up. Callbacks gather in
 * two lists and are answered together. Without a state service the window is shown directly.
 */
#include "framework/core/activity_service.h"

#include "framework/core/core.h"
#include "framework/core/service_declaration.h"
#include "framework/logging/log.h"
#include "framework/logging/logger_configurator.h"
#include "framework/utility/exceptions.h"

namespace sw::Halvex {
namespace {

Ref<IActivityWindow> ActivityWindow() {
    const Ref<IUIService> ui = Core::GetService<IUIService>();
    return ui ? ui->GetWindow<IActivityWindow>() : nullptr;
}

// The list is emptied before the first call, so a callback that calls `Enter` or `Exit` adds to a
// fresh list and not to the one being walked.
void CallAndClear(std::vector<IActivityService::Callback>& callbacks, bool result) {
    for (const auto& callback : std::exchange(callbacks, {})) {
        if (callback) callback(result);
    }
}

}  // namespace

void ActivityConfig::Describe(TypeBuilder<ActivityConfig>& type) {
    type.Base<ConfigNode>();
    type.Field("activityStateKey", &ActivityConfig::activityStateKey);
}

void Semaphore::Raise() {
    // The count has already changed when listeners run. Two raises and two releases give one
    // `locked`, at 0 to 1, and one `unlocked`, at 1 to 0.
    if (value++ == 0) locked.Raise();
}

void Semaphore::Release() {
    if (value == 0) return Exceptions::Throw(InvalidOperationError(releaseError));
    if (--value == 0) unlocked.Raise();
}

void IActivityService::Describe(TypeBuilder<IActivityService>& type) {
    DescribeService(type).TypeKey("activityModuleType", "Halvex.ActivityService").FailsTheStart();
}

void ActivityService::Describe(TypeBuilder<ActivityService>& type) {
    DescribeService<IActivityService>(type).Requires<>().After<ILoggerConfiguratorService, IStateService, IUIService>();
}

void ActivityService::OnInitialize(std::function<void(bool)> callback) {
    config = Core::GetConfigNode<ActivityConfig>();
    // A count left from an earlier run would send the next `Enter` down the path for an activity
    // already entered.
    entered = {};
    if (Core::states) {
        Core::states->activeStateChanged.Subscribe(this, &ActivityService::OnActiveStateChanged);
        Core::states->startSucceeded.Subscribe(this, &ActivityService::OnStatesStarted);
    }
    if (Core::plugins) {
        // The plug-ins share the counter with callers in code, so each disabling needs its
        // enabling before the activity can end.
        Core::plugins->system.disableAllTouches.Subscribe(this, [this] { Enter(); });
        Core::plugins->system.enableAllTouches.Subscribe(this, [this] { Exit(); });
    }
    callback(true);
}

void ActivityService::OnDeinitialize(std::function<void()> callback) {
    if (Core::states) {
        Core::states->activeStateChanged.UnsubscribeAll(this);
        Core::states->startSucceeded.UnsubscribeAll(this);
    }
    if (Core::plugins) {
        Core::plugins->system.disableAllTouches.UnsubscribeAll(this);
        Core::plugins->system.enableAllTouches.UnsubscribeAll(this);
    }
    callback();
}

void ActivityService::Enter(bool withTransition, Callback callback) {
    Log::Info("Activity Enter");
    enterWithTransition = withTransition;
    // Raised before the cases are told apart, so a value of 1 below means that this call is the
    // first.
    entered.Raise();

    // The last exit is still waiting for the activity state to come up, and this call takes it
    // back. Exit callers get false, and the new caller gets true at once, at the end of the
    // method.
    if (std::exchange(isAwaitingStateTransitionDuringExit, false)) {
        CallExitCallbacks(false);
    } else if (entered.Value() == 1) {
        isEntering = true;
        enterCallbacks.push_back(std::move(callback));
        return Core::states ? EnterActivityState() : ShowWindow([this] { OnShowCancelled(); });
    } else {
        Log::InfoFormat("Activity was already entered. Raising entered state to '{0}'", entered.Value());
        // While the window is still on its way, later callers wait for the same result as the
        // first. After that they get true at once.
        if (isEntering) return enterCallbacks.push_back(std::move(callback));
    }
    if (callback) callback(true);
}

// Also called again by the handlers once a wait is over, so all conditions are checked anew. The
// first two waits end with `startSucceeded`, the third with `activeStateChanged`.
void ActivityService::EnterActivityState() {
    IStateService& states = *Core::states;
    if (states.IsShuttingDown()) {
        Log::Warning(
            "Activity attempting to enter activity state while state machine is shutting down. This is a prohibited "
            "action.");
        isAwaitingStateMachineStartup = true;
    } else if (!states.IsStarted()) {
        Log::Info("Activity awaiting for state machine startup.");
        isAwaitingStateMachineStartup = true;
    } else if (states.IsSwitchingState()) {
        Log::Info("Activity awaiting for end of state transition.");
        isAwaitingStateTransition = true;
    } else if (!config || config->activityStateKey.empty()) {
        Log::Error("Activity State in activity config is not configured. Check ActivityConfig.");
    } else {
        Log::InfoFormat("Enter ActivityState '{0}'", config->activityStateKey);
        states.EnterState(config->activityStateKey);
    }
}

void ActivityService::OnStatesStarted() {
    if (std::exchange(isAwaitingStateMachineStartup, false)) EnterActivityState();
}

void ActivityService::OnActiveStateChanged(Ref<IState> previous, Ref<IState> current) {
    // A change reported in the middle of a switch is passed over and the flags stay set, so a
    // later event can take them up.
    if (Core::states->IsSwitchingState() || Core::IsDeinitializing()) return;
    if (std::exchange(isAwaitingStateTransition, false)) {
        const Ref<IActivityWindow> window = ActivityWindow();
        // `OnActivityStateExited` hid the window when another state took over. It covers the
        // screen again before the state is entered anew.
        if (std::exchange(wasActivityStateAborted, false) && window) window->ShowWithoutTransition();
        EnterActivityState();
    } else if (current && isEntering && current->Identifier() == config->activityStateKey) {
        Log::InfoFormat("ActivityState became active over '{0}'", previous);
        OnActivityStateActive(current);
    }
}

void ActivityService::OnActivityStateActive(Ref<IState> activeState) {
    // With a waiting exit the count is already zero, although the state was entered through this
    // service, so that case is let through.
    if (entered.IsUnlocked() && !isAwaitingStateTransitionDuringExit) {
        return Log::Warning(
            "Activity State became active without use of Core.Activity service. This is not recommended.Use "
            "'Core.Activity.Enter' instead of manipulating ActivityState yourself.");
    }
    if (!activityState) {
        activityState = activeState;
        // `HideWindowAndLeaveState` drops the state without unsubscribing. Removing first keeps a
        // single subscription when the same state becomes active again.
        activityState->exited.Unsubscribe(this, &ActivityService::OnActivityStateExited);
        activityState->exited.Subscribe(this, &ActivityService::OnActivityStateExited);
    }
    // The exit that `ExitLast` put off can go on now that there is a state to leave. It uses the
    // transition choice stored by that call.
    if (std::exchange(isAwaitingStateTransitionDuringExit, false)) {
        isAwaitingStateTransition = false;
        isEntering = false;
        return HideWindowAndLeaveState(lastExitStateWithTransition);
    }
    ShowWindow([this] {
        OnShowCancelled();
        if (activityState) Core::states->ExitState(activityState);
        activityState = nullptr;
    });
}

void ActivityService::OnActivityStateExited() {
    activityState = nullptr;
    // At zero the exit was asked for. Otherwise something else ended the state, and the flags
    // below make `OnActiveStateChanged` bring it back.
    if (entered.IsUnlocked()) return;
    Log::Info("ActivityState exited. It will be resumed once next state is loaded.");
    wasActivityStateAborted = true;
    isAwaitingStateTransition = true;
    if (const Ref<IActivityWindow> window = ActivityWindow()) window->HideWithoutTransition();
}

void ActivityService::ShowWindow(std::function<void()> failed) {
    const Ref<IActivityWindow> window = ActivityWindow();
    // A missing window is no failure: the activity counts as entered without one.
    if (!window || window->IsVisible()) {
        Log::Info("Activity cannot show ActivityWindow. Reporting successful show anyways.");
        return FinishEntering(true);
    }
    Log::Info("Activity show ActivityWindow");
    const auto succeeded = WhileAlive(this, [this] { FinishEntering(true); });
    if (enterWithTransition) {
        window->Show(succeeded, WhileAlive(this, std::move(failed)));
    } else {
        window->ShowWithoutTransition(succeeded, WhileAlive(this, std::move(failed)));
    }
}

void ActivityService::OnShowCancelled() {
    // After the last exit a cancelled show is to be expected. Only a cancel while still entered is
    // an error.
    if (entered.IsUnlocked()) return;
    Log::Error("Something is interfering with ActivityWindow while Activity is using it. This should never happen!");
    FinishEntering(false);
}

void ActivityService::FinishEntering(bool result) {
    // Cleared before the callbacks run, so an `Enter` made from one of them is answered at once
    // and not queued.
    isEntering = false;
    Log::InfoFormat("Activity finish entering with result '{0}'", result);
    CallAndClear(enterCallbacks, result);
}

void ActivityService::Exit(bool withTransition, Callback callback) {
    Log::Info("Activity Exit");
    // Queued before the check, so that a surplus exit is answered too, with false. After two
    // enters, the first exit only queues its callback, and the second brings the count to 0 and
    // has both answered.
    exitCallbacks.push_back(std::move(callback));
    if (entered.IsUnlocked()) {
        CallExitCallbacks(false);
        return Log::ErrorFormat("Trying to exit Activity when it was not entered.\n {0}", Semaphore::releaseError);
    }
    entered.Release();
    if (entered.IsLocked()) {
        return Log::InfoFormat("Activity entered state released. Current entered state is '{0}'", entered.Value());
    }
    ExitLast(withTransition);
}

// In the first two cases the activity state has not been entered, so there is nothing to hide and
// the callers are answered right away.
void ActivityService::ExitLast(bool withTransition) {
    lastExitStateWithTransition = withTransition;
    if (std::exchange(isAwaitingStateMachineStartup, false)) {
        Log::Info("Exit Activity during state during state machine startup wait");
    } else if (std::exchange(isAwaitingStateTransition, false)) {
        Log::Info("Exit Activity during state transition wait");
    } else if (!activityState && Core::states && Core::states->IsSwitchingState()) {
        // The switch under way can't be undone here. The exit callbacks stay queued until
        // `OnActivityStateActive` carries on, or a new `Enter` answers them with false.
        isAwaitingStateTransitionDuringExit = true;
        return;
    } else {
        return HideWindowAndLeaveState(withTransition);
    }
    // Callers of `Enter` who were still waiting learn that it came to nothing, before the exit
    // callers get true.
    if (isEntering) FinishEntering(false);
    CallExitCallbacks(true);
}

void ActivityService::HideWindowAndLeaveState(bool withTransition) {
    // The member is emptied at once and the callbacks keep the state alive, so the right state is
    // left even if the activity is entered again during the hide.
    const Ref<IState> state = std::exchange(activityState, nullptr);
    auto succeeded = WhileAlive(this, [this, state] {
        Log::InfoFormat("Hide Activity Window Success. Leaving ActivityState '{0}'", state);
        if (state) Core::states->ExitState(state);
        CallExitCallbacks(true);
    });
    const auto failed = WhileAlive(this, [this, state] {
        Log::Info("Hide Activity Window Fail.");
        // If someone has entered again in the meantime, the state is still needed and stays.
        if (entered.IsUnlocked() && state) {
            Log::Info("Leaving ActivityState on exit cancel");
            Core::states->ExitState(state);
        }
        CallExitCallbacks(false);
    });

    const Ref<IActivityWindow> window = ActivityWindow();
    if (!window) {
        Log::Info("Activity cannot hide ActivityWindow. Reporting successful hide anyways.");
        return succeeded();
    }
    Log::Info("Activity hide ActivityWindow");
    if (withTransition) {
        window->Hide(succeeded, failed);
    } else {
        window->HideWithoutTransition(succeeded, failed);
    }
}

void ActivityService::CallExitCallbacks(bool result) {
    Log::InfoFormat("Activity call exit callback with result '{0}'", result);
    CallAndClear(exitCallbacks, result);
}

}  // namespace sw::Halvex
