#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/config/config_node.h"
#include "framework/core/extension_services.h"

namespace sw::Halvex {

class ActivityConfig final : public ConfigNode {
public:
    static constexpr std::string_view configKey = "activityConfig";
    static constexpr std::string_view defaultNodeFileName = "Activity Config Node";
    static void Describe(TypeBuilder<ActivityConfig>& type);
    std::string_view Key() const override { return configKey; }

    std::string activityStateKey = "activity";
};

/// A counter that says when it leaves zero and when it returns there. It has nothing to do with threads.
class Semaphore {
public:
    static constexpr const char* releaseError = "Semaphore exception: Value is 0 when trying to release";

    int Value() const { return value; }
    bool IsLocked() const { return value != 0; }
    bool IsUnlocked() const { return value == 0; }
    void Raise();
    /// At zero it goes to `Exceptions::Throw` and changes nothing.
    void Release();

    Event<> locked;
    Event<> unlocked;

private:
    int value = 0;
};

/// A counted busy mode: from the first `Enter` to the last `Exit` the activity state is active and the activity window
/// covers the screen, as far as there are services for them.
class IActivityService : public virtual ICoreService {
public:
    using Callback = std::function<void(bool succeeded)>;
    static void Describe(TypeBuilder<IActivityService>& type);

    virtual bool IsEntered() const = 0;
    virtual void Enter(bool withTransition, Callback callback = {}) = 0;
    /// Calls back at the last exit.
    virtual void Exit(bool withTransition, Callback callback = {}) = 0;

    void Enter() { Enter(true); }
    void Exit() { Exit(true); }
    // Templates, or a lambda without captures would convert to `withTransition`.
    void Enter(std::invocable<bool> auto callback) { Enter(true, std::move(callback)); }
    void Exit(std::invocable<bool> auto callback) { Exit(true, std::move(callback)); }
};

class ActivityService final : public AsyncCoreService, public IActivityService {
public:
    static void Describe(TypeBuilder<ActivityService>& type);

    using IActivityService::Enter;
    using IActivityService::Exit;
    bool IsEntered() const override { return entered.IsLocked(); }
    void Enter(bool withTransition, Callback callback = {}) override;
    void Exit(bool withTransition, Callback callback = {}) override;

private:
    void OnInitialize(std::function<void(bool)> callback) override;
    void OnDeinitialize(std::function<void()> callback) override;

    void EnterActivityState();
    void OnStatesStarted();
    void OnActiveStateChanged(Ref<IState> previous, Ref<IState> current);
    void OnActivityStateActive(Ref<IState> activeState);
    void OnActivityStateExited();
    void ShowWindow(std::function<void()> failed);
    void OnShowCancelled();
    void FinishEntering(bool result);
    void ExitLast(bool withTransition);
    void HideWindowAndLeaveState(bool withTransition);
    void CallExitCallbacks(bool result);

    std::shared_ptr<ActivityConfig> config;
    Ref<IState> activityState;
    Semaphore entered;
    std::vector<Callback> enterCallbacks;
    std::vector<Callback> exitCallbacks;
    bool enterWithTransition = false;
    bool lastExitStateWithTransition = false;
    bool isEntering = false;
    bool isAwaitingStateTransition = false;
    bool isAwaitingStateMachineStartup = false;
    bool isAwaitingStateTransitionDuringExit = false;
    bool wasActivityStateAborted = false;
};

}  // namespace sw::Halvex
