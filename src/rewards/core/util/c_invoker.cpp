/*
 * Holds scheduled calls in two lists: new ones wait in the pending list until OnFrame moves them
 * to the active list, runs those that are due and erases the finished. Cancelling and extending
 * just change the repetition count, which that step reads.
 */
#include "rewards/core/util/c_invoker.h"

#include <algorithm>

#include "base/clock.h"
#include "base/guid.h"
#include "engine/scene/scene.h"

namespace sw::TindraWeb3SDK {

CInvoker& CInvoker::Instance() {
    if (!instance) instance = SceneObject::Create("_BrenvikInvoker")->AddComponent<CInvoker>();
    return *instance;
}

void CInvoker::InvokeDelayed(Call func, float delaySeconds, std::string id) {
    InvokeDelayedRepeating(std::move(func), delaySeconds, 1, std::move(id));
}

void CInvoker::InvokeDelayedRepeating(Call func, float delaySeconds, int repetitions, std::string id) {
    // Before the first frame, a delay counts from the application's start.
    const double from = Clock::GameTime() == 0 ? 0 : Clock::RealTime();
    // Goes to the pending list so that a callback may schedule more calls while OnFrame iterates
    // over the active one.
    Instance().invokeListPendingAddition.push_back(
        {std::move(func), from + delaySeconds, std::move(id), delaySeconds, repetitions});
}

CInvoker::CallHandle CInvoker::InvokeDelayedCancelable(Call func, float delaySeconds, int repetitions) {
    CallHandle handle{NewGuid()};
    InvokeDelayedRepeating(std::move(func), delaySeconds, repetitions, handle.id);
    return handle;
}

void CInvoker::CancelAll() {
    // Zeroing instead of erasing keeps the list intact if a running callback cancels; OnFrame
    // erases the entries later.
    for (InvokableItem& item : Instance().invokeList) item.repetitions = 0;
}

bool CInvoker::CancelInvoke(std::string_view id) {
    for (InvokableItem& item : Instance().invokeList) {
        if (item.id == id) item.repetitions = 0;
    }
    return HasTimer(id);
}

bool CInvoker::HasTimer(std::string_view id) {
    return std::ranges::any_of(Instance().invokeList, [&](const InvokableItem& item) { return item.id == id; });
}

void CInvoker::AddRepetitions(std::string_view timerID, int num) {
    for (InvokableItem& item : Instance().invokeList) {
        if (item.id == timerID) item.repetitions += num;
    }
}

void CInvoker::OnStarted() {
    Scenes::KeepAcrossLoads(Object());
}

void CInvoker::OnFrame() {
    const double now = Clock::RealTime();
    // The previous time starts at 0, so the first delta is the whole clock reading.
    realDeltaTime = static_cast<float>(now - std::exchange(realTimeLastFrame, now));
    std::ranges::move(invokeListPendingAddition, std::back_inserter(invokeList));
    invokeListPendingAddition.clear();

    for (InvokableItem& item : invokeList) {
        if (item.executeAtTime > now) continue;
        if (item.repetitions > 0 && item.func) Guarded(item.func, "CInvoker");
        // Counts from this frame, not from the due time, so missed repeats are not caught up: with
        // a delay of 1, a call due at 5.0 but run at 5.3 is next due at 6.3. A callback that
        // cancels itself brings the count to -1 here and is erased below.
        if (--item.repetitions > 0) item.executeAtTime = now + item.delay;
    }
    std::erase_if(invokeList, [](const InvokableItem& item) { return item.repetitions <= 0; });
}

}  // namespace sw::TindraWeb3SDK
