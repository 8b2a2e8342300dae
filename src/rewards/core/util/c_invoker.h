#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace sw::TindraWeb3SDK {

/// Runs delayed and repeated calls on real time. A call can be found, cancelled or extended only from the frame step
/// after it was scheduled, which is where this differs from `KVT::CInvoker`.
class CInvoker final : public Component {
public:
    using Call = std::function<void()>;

    struct CallHandle {
        void AddRepetitions(int num) const { CInvoker::AddRepetitions(id, num); }
        bool IsValid() const { return HasTimer(id); }
        bool Cancel() const { return CancelInvoke(id); }

        std::string id;
    };

    /// Created on first use.
    static CInvoker& Instance();

    static void InvokeDelayed(Call func, float delaySeconds, std::string id = {});
    static void InvokeDelayedRepeating(Call func, float delaySeconds, int repetitions, std::string id = {});
    static CallHandle InvokeDelayedCancelable(Call func, float delaySeconds, int repetitions = 1);

    static void CancelAll();
    /// Whether there was such a call.
    static bool CancelInvoke(std::string_view id);
    /// Still true for a cancelled call until the next frame step.
    static bool HasTimer(std::string_view id);
    static void AddRepetitions(std::string_view timerID, int num);

    float RealDeltaTime() const { return realDeltaTime; }

protected:
    void OnStarted() override;

private:
    struct InvokableItem {
        Call func;
        double executeAtTime;
        std::string id;
        float delay;
        int repetitions;
    };

    void OnFrame() override;

    static inline Ref<CInvoker> instance;
    double realTimeLastFrame = 0;
    float realDeltaTime = 0;
    std::vector<InvokableItem> invokeList;
    std::vector<InvokableItem> invokeListPendingAddition;
};

}  // namespace sw::TindraWeb3SDK
