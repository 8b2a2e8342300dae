#pragma once

#include <functional>

#include "base/event.h"
#include "base/task.h"
#include "engine/scene/component.h"

namespace sw::TindraWeb3SDK {

/// Starts calls in the order in which they came. It neither waits for them nor limits them, so it is empty again
/// when the outermost `Enqueue` returns.
class ApiRequestQueue {
public:
    using Call = std::function<Task<>()>;

    /// `apiCall` may be a capturing coroutine lambda: it is kept until its task ends, and ends with `owner`.
    static void Enqueue(Owner owner, Call apiCall);
    static void Enqueue(Call apiCall);

    static inline Event<> onStartProcessingRequests;
    /// Every waiting call has been started; none need have ended.
    static inline Event<> onFinishProcessingRequests;

    /// Stored, not applied.
    static inline int delayBetweenRequestsMs = 0;

private:
    static void ProcessQueue();
};

/// Hands the queue its delay setting.
class Network final : public Component {
public:
    static void Describe(TypeBuilder<Network>& type);

    int minDelayBetweenAPICallsMs = 0;

protected:
    void OnStarted() override;
};

}  // namespace sw::TindraWeb3SDK
