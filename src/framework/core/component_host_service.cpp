/*
 * Lends the engine's frame loop to services through one scene object that outlives scene loads.
 * Its `HostComponent` passes engine calls on as events of the service and runs the routines that
 * services start. A delayed call is such a routine, made by `Wait` and recorded in `delayedCalls`
 * so that it can be cancelled. Before `OnInitialize` and after `OnDeinitialize` there is no host,
 * and routines and delayed calls are dropped.
 */
#include "framework/core/component_host_service.h"

#include "base/clock.h"
#include "engine/scene/scene.h"
#include "framework/core/service_declaration.h"
#include "framework/logging/log.h"
#include "framework/logging/logger_configurator.h"
#include "framework/utility/thread_utility.h"

namespace sw::Halvex {
namespace {

// Counts the current frame's time before it waits, and waits at least one frame even for zero
// seconds. With frames of 0.02, a wait of 0.05 reaches 0.02, 0.04 and 0.06, and ends after three
// frames.
Task<> Wait(float seconds, float (*frameTime)()) {
    double elapsed = 0;
    do {
        elapsed += frameTime();
        co_await NextFrame();
    } while (elapsed < seconds);
}

}  // namespace

void HostComponent::OnFrame() {
    // Guarded so that a listener that throws can't keep the waiting callbacks below from running.
    if (service) Guarded([this] { service->frame.Raise(); });
    ThreadUtility::InvokeAwaitingCallbacks();
}

void HostComponent::OnLateFrame() {
    if (service) service->lateFrame.Raise();
}

void HostComponent::OnPause(bool paused) {
    if (service) service->applicationPause.Raise(paused);
}

void HostComponent::OnFocus(bool focused) {
    if (service) service->applicationFocus.Raise(focused);
}

void HostComponent::OnQuit() {
    if (service) service->applicationQuit.Raise();
}

void HostComponent::OnDisabled() {
    if (service) service->disabled.Raise();
}

void IComponentHostService::Describe(TypeBuilder<IComponentHostService>& type) {
    DescribeService(type).TypeKey("componentHostServiceType", "Halvex.ComponentHostService").FailsTheStart();
}

void ComponentHostService::Describe(TypeBuilder<ComponentHostService>& type) {
    DescribeService<IComponentHostService>(type).Requires<>().After<ILoggerConfiguratorService>();
}

ComponentHostService::ComponentHostService() {
    ThreadUtility::InvokeAwaitingCallbacks();
}

void ComponentHostService::OnInitialize() {
    const Ref<SceneObject> host = SceneObject::Create("HostComponent");
    Scenes::KeepAcrossLoads(*host);
    behaviour = host->AddComponent<HostComponent>();
    // Set only after the component exists, so its handlers check for null.
    behaviour->service = this;
}

void ComponentHostService::OnDeinitialize() {
    delayedCalls.clear();
    // Emptied before the object is deactivated, so a listener of `disabled` can't start a new
    // routine on the dying host.
    const Ref<HostComponent> host = std::exchange(behaviour, nullptr);
    if (!host) return;
    // Deactivating stops the routines and raises `disabled` now, while the service still lives.
    host->Object().SetActive(false);
    host->Object().Destroy();
}

void ComponentHostService::InvokeAfter(HostCallback callback, float seconds) {
    Schedule(std::move(callback), seconds, &Clock::DeltaTime);
}

void ComponentHostService::InvokeAfterRealtime(HostCallback callback, float seconds) {
    Schedule(std::move(callback), seconds, &Clock::UnscaledDeltaTime);
}

void ComponentHostService::Schedule(HostCallback callback, float seconds, float (*frameTime)()) {
    if (!callback) return;
    const Task<> wait = StartRoutine(Wait(seconds, frameTime), [this, callback] {
        // Finished waits leave the list before the callback runs, so one that schedules itself
        // again has only its new record.
        std::erase_if(delayedCalls, [](const DelayedCall& call) { return call.wait.IsDone(); });
        callback();
    });
    if (wait) delayedCalls.push_back({std::move(callback), wait});
}

void ComponentHostService::CancelInvokeAfter(const HostCallback& callback) {
    for (const DelayedCall& call : delayedCalls) {
        // Copies of a callback compare equal, so one that was scheduled twice has both waits
        // stopped.
        if (call.callback == callback) call.wait.Stop();
    }
    if (std::erase_if(delayedCalls, [&](const DelayedCall& call) { return call.callback == callback; }) == 0) {
        Log::Warning("Could not find delegate. Impossible to cancel invokation.");
    }
}

Task<> ComponentHostService::StartRoutine(Task<> routine, std::function<void()> callback) {
    if (!behaviour) {
        routine.Stop();
        return {};
    }
    behaviour->StartRoutine(routine);
    if (callback) {
        routine.Then(this, [routine, callback = std::move(callback)] {
            // A routine that was stopped or failed must not report that it reached its end.
            if (routine.IsSucceeded()) callback();
        });
    }
    return routine;
}

void ComponentHostService::StopRoutine(const Task<>& routine) {
    if (behaviour) routine.Stop();
}

}  // namespace sw::Halvex
