#pragma once

#include <functional>
#include <memory>

#include "base/task.h"
#include "framework/core/service.h"

namespace sw::Halvex {

/// A callback whose copies count as the same one. Keep a copy to cancel a delayed call.
class HostCallback {
public:
    HostCallback() = default;
    template <std::invocable Function>
        requires(!std::same_as<Function, HostCallback>)
    HostCallback(Function function) : target(std::make_shared<std::function<void()>>(std::move(function))) {}

    explicit operator bool() const { return target && *target; }
    void operator()() const { (*target)(); }
    bool operator==(const HostCallback&) const = default;

private:
    std::shared_ptr<const std::function<void()>> target;
};

/// Gives services, which are no components, the engine's frame and application calls.
class IComponentHostService : public virtual ICoreService {
public:
    static void Describe(TypeBuilder<IComponentHostService>& type);

    /// After `seconds` of scaled time, and in the next frame at the earliest. Wrap a callback that captures `this` in
    /// `WhileAlive`.
    virtual void InvokeAfter(HostCallback callback, float seconds) = 0;
    virtual void InvokeAfterRealtime(HostCallback callback, float seconds) = 0;
    /// Cancels every pending call of the callback; warns when there is none.
    virtual void CancelInvokeAfter(const HostCallback& callback) = 0;

    /// Makes the routine stop with the host. `callback` runs when it has come to its end. Without a host the routine
    /// is stopped and the handle is empty.
    virtual Task<> StartRoutine(Task<> routine, std::function<void()> callback = {}) = 0;
    /// Its callback is not called.
    virtual void StopRoutine(const Task<>& routine) = 0;

    Event<> frame;
    Event<> lateFrame;
    Event<bool> applicationPause;
    Event<bool> applicationFocus;
    Event<> applicationQuit;
    Event<> disabled;
};

}  // namespace sw::Halvex
