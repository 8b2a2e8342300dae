#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace sw::KVT {

/// Runs actions later, on real time. Due calls run in the order in which they were scheduled, each at most once a
/// frame; missed runs are not caught up. Wrap an action that captures `this` in `WhileAlive`.
class CInvoker : public Component {
public:
    using Action = std::function<void()>;

    /// Names one call. A default handle names none.
    struct CallHandle {
        void Cancel() const;
        /// Stays true for a cancelled or finished call until the end of the pass that removes it.
        bool IsValid() const;
        void AddRepetitions(int num) const;

        std::string id;
    };

    /// Created on first use. A component placed in a scene never becomes the host.
    static CInvoker& Instance();

    static void InvokeDelayed(Action func, float delaySeconds = 0, std::string id = {});
    static void InvokeDelayedRepeating(Action func, float delaySeconds = 0, int repetitions = 1, std::string id = {});
    static CallHandle InvokeDelayedCancelable(Action func, float delaySeconds = 0, int repetitions = 1);

    // These reach every call with the id, also those scheduled in this frame. Calls without an id share the empty one.
    static bool CancelInvoke(std::string_view id);
    static bool HasTimer(std::string_view id);
    static void AddRepetitions(std::string_view timerID, int num);
    static void CancelAll();

    /// Between the last two passes.
    float RealDeltaTime() const { return fRealDeltaTime; }

private:
    struct InvokableItem {
        Action func;
        double executeAtTime;
        std::string id;
        float delay;
        int repetitions;
    };

    void OnFrame() override;
    void ForEachCall(FunctionRef<void(InvokableItem&)> visit);

    std::vector<InvokableItem> invokeList;
    std::vector<InvokableItem> invokeListPendingAddition;
    double fRealTimeLastFrame = 0;
    float fRealDeltaTime = 0;
};

}  // namespace sw::KVT
