/*
 * Calls go into a first-in, first-out list, and the outermost `Enqueue` drains it on the spot by
 * spawning each one under its owner. While `isProcessing` is set, an `Enqueue` from inside a
 * started call only appends, and the loop already running picks that call up in its turn.
 */
#include "rewards/core/network/api_request_queue.h"

#include <queue>

#include "engine/log/engine_log.h"

namespace sw::TindraWeb3SDK {
namespace {

struct WaitingCall {
    Owner owner;
    ApiRequestQueue::Call call;
};

std::queue<WaitingCall> requestQueue;
bool isProcessing = false;

void Start(WaitingCall waiting) {
    // An owner that ended while its call waited takes the call with it.
    if (!waiting.owner.life.IsAlive()) return;
    try {
        Spawn(waiting.owner, std::move(waiting.call));
    } catch (...) {
        // An exception that left here would skip the reset of `isProcessing`, and later calls
        // would then only pile up.
        EngineLog::Error("[ApiRequestQueue] API call failed: " + MessageOf(std::current_exception()));
    }
}

}  // namespace

void ApiRequestQueue::Enqueue(Owner owner, Call apiCall) {
    requestQueue.push({owner, std::move(apiCall)});
    if (!isProcessing) ProcessQueue();
}

void ApiRequestQueue::Enqueue(Call apiCall) {
    Enqueue(Lifetime::Forever(), std::move(apiCall));
}

void ApiRequestQueue::ProcessQueue() {
    isProcessing = true;
    Guarded([] { onStartProcessingRequests.Raise(); });
    while (!requestQueue.empty()) {
        WaitingCall oldest = std::move(requestQueue.front());
        requestQueue.pop();
        Start(std::move(oldest));
    }
    // Reset before the event, so that an `Enqueue` from a subscriber starts a new round.
    isProcessing = false;
    Guarded([] { onFinishProcessingRequests.Raise(); });
}

void Network::Describe(TypeBuilder<Network>& type) {
    type.Base<Component>();
    type.Field("minDelayBetweenAPICallsMs", &Network::minDelayBetweenAPICallsMs);
}

void Network::OnStarted() {
    ApiRequestQueue::delayBetweenRequestsMs = minDelayBetweenAPICallsMs;
}

}  // namespace sw::TindraWeb3SDK
