/*
 * Declares the service that gives other services frame events, delayed calls and routines,
 * together with the component it places in the scene for them. The service creates the component
 * and sets itself as its `service`; the component raises the events on it.
 */
#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "framework/core/component_host.h"

namespace sw::Halvex {

/// Raises the engine's calls as the events of its service.
class HostComponent final : public Component {
public:
    Ref<IComponentHostService> service;

private:
    void OnFrame() override;
    void OnLateFrame() override;
    void OnPause(bool paused) override;
    void OnFocus(bool focused) override;
    void OnQuit() override;
    void OnDisabled() override;
};

class ComponentHostService final : public CoreService, public IComponentHostService {
public:
    static void Describe(TypeBuilder<ComponentHostService>& type);
    ComponentHostService();

    void InvokeAfter(HostCallback callback, float seconds) override;
    void InvokeAfterRealtime(HostCallback callback, float seconds) override;
    void CancelInvokeAfter(const HostCallback& callback) override;
    Task<> StartRoutine(Task<> routine, std::function<void()> callback = {}) override;
    void StopRoutine(const Task<>& routine) override;

private:
    // The callback identifies the record when a call is cancelled, and `wait` is the running
    // routine to stop.
    struct DelayedCall {
        HostCallback callback;
        Task<> wait;
    };

    void OnInitialize() override;
    void OnDeinitialize() override;
    void Schedule(HostCallback callback, float seconds, float (*frameTime)());

    // Null before initialization and after deinitialization; no routine can start then.
    Ref<HostComponent> behaviour;
    std::vector<DelayedCall> delayedCalls;
};

}  // namespace sw::Halvex
