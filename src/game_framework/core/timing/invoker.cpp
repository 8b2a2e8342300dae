/*
 * Schedules actions on a hidden host object that runs them from its frame step. New calls wait in
 * a pending list and join the main list at the start of the next pass, which runs what is due,
 * counts down repetitions and erases what has none left. Cancelling only sets the repetitions to
 * 0, so the entry itself stays until that erasure.
 */
#include "game_framework/core/timing/invoker.h"

#include "base/clock.h"
#include "base/guid.h"
#include "base/rounding.h"
#include "engine/scene/scene.h"

namespace sw::KVT {

void CInvoker::CallHandle::Cancel() const {
    if (!id.empty()) CancelInvoke(id);
}

bool CInvoker::CallHandle::IsValid() const {
    return !id.empty() && HasTimer(id);
}

void CInvoker::CallHandle::AddRepetitions(int num) const {
    if (!id.empty()) CInvoker::AddRepetitions(id, num);
}

CInvoker& CInvoker::Instance() {
    static Ref<CInvoker> instance;
    if (!instance) {
        const Ref<SceneObject> host = SceneObject::Create("_BrenvikInvoker");
        // At once, or a load before the host's first frame would lose its calls.
        Scenes::KeepAcrossLoads(*host);
        instance = host->AddComponent<CInvoker>();
    }
    return *instance;
}

void CInvoker::InvokeDelayed(Action func, float delaySeconds, std::string id) {
    InvokeDelayedRepeating(std::move(func), delaySeconds, 1, std::move(id));
}

void CInvoker::InvokeDelayedRepeating(Action func, float delaySeconds, int repetitions, std::string id) {
    // During start-up, a delay counts from the launch.
    const double now = Clock::GameTime() == 0 ? 0 : Clock::RealTime();
    // Even a delay of 0 waits for the next pass. The pending list also lets a running action
    // schedule more calls without reallocating the list that OnFrame is walking.
    Instance().invokeListPendingAddition.push_back(
        {std::move(func), now + delaySeconds, std::move(id), delaySeconds, repetitions});
}

CInvoker::CallHandle CInvoker::InvokeDelayedCancelable(Action func, float delaySeconds, int repetitions) {
    CallHandle handle{NewGuid()};
    InvokeDelayedRepeating(std::move(func), delaySeconds, repetitions, handle.id);
    return handle;
}

bool CInvoker::CancelInvoke(std::string_view id) {
    Instance().ForEachCall([id](InvokableItem& call) {
        if (call.id == id) call.repetitions = 0;
    });
    // The cancelled entries are still in the lists, so this tells whether the id matched a call.
    return HasTimer(id);
}

bool CInvoker::HasTimer(std::string_view id) {
    bool found = false;
    Instance().ForEachCall([&](InvokableItem& call) { found |= call.id == id; });
    return found;
}

void CInvoker::AddRepetitions(std::string_view timerID, int num) {
    Instance().ForEachCall([&](InvokableItem& call) {
        // Adding in double and saturating keeps a huge count at the limit of int instead of
        // overflowing. A cancelled call that has not yet been erased is revived: 0 plus 2 gives 2
        // runs.
        if (call.id == timerID) call.repetitions = SaturatingCast<int>(static_cast<double>(call.repetitions) + num);
    });
}

void CInvoker::CancelAll() {
    Instance().ForEachCall([](InvokableItem& call) { call.repetitions = 0; });
}

void CInvoker::OnFrame() {
    // Subtracts in double and narrows only the small difference, which keeps precision when the
    // clock value is large.
    fRealDeltaTime = static_cast<float>(Clock::RealTime() - fRealTimeLastFrame);
    fRealTimeLastFrame = Clock::RealTime();

    std::ranges::move(invokeListPendingAddition, std::back_inserter(invokeList));
    invokeListPendingAddition.clear();

    for (InvokableItem& call : invokeList) {
        if (call.executeAtTime > Clock::RealTime()) continue;
        if (call.repetitions >= 1 && call.func) Guarded(call.func, "A delayed call");
        // Counted after the action, so one that cancels itself goes from 0 to -1 and is erased
        // below, while one that adds 2 to its last repetition goes from 3 to 2 and runs again.
        call.repetitions = SaturatingCast<int>(call.repetitions - 1.0);
        // Counts from the actual run: with a delay of 2, a call due at 12 that runs at 12.1 is
        // next due at 14.1.
        if (call.repetitions >= 1) call.executeAtTime = Clock::RealTime() + call.delay;
    }
    // Also removes cancelled calls that are not yet due, which the loop skipped.
    std::erase_if(invokeList, [](const InvokableItem& call) { return call.repetitions <= 0; });
}

void CInvoker::ForEachCall(FunctionRef<void(InvokableItem&)> visit) {
    std::ranges::for_each(invokeList, visit);
    std::ranges::for_each(invokeListPendingAddition, visit);
}

}  // namespace sw::KVT
