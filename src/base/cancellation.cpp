/*
 * Implements cancellation as one state shared by a source and its tokens. It turns cancelled once,
 * raising its event then; later subscribers run at once.
 */
#include "base/cancellation.h"

#include "base/error.h"
#include "base/task.h"

namespace sw {

struct CancellationToken::State : Tracked, std::enable_shared_from_this<State> {
    void Cancel() {
        // Makes a repeated call harmless, including one from a handler.
        if (std::exchange(isCancelled, true)) return;
        // A handler may drop the last reference to this state while the event is being raised.
        const auto keepAlive = shared_from_this();
        std::exchange(cancelled, {}).Raise();
    }

    Task<> CancelAfter(double seconds) {
        co_await Delay(seconds);
        Cancel();
    }

    bool isCancelled = false;
    Event<> cancelled;
};

bool CancellationToken::IsCancelled() const {
    return state && state->isCancelled;
}

void CancellationToken::ThrowIfCancelled() const {
    if (IsCancelled()) throw CancelledError();
}

void CancellationToken::OnCancelled(Owner owner, std::function<void()> action) const {
    if (IsCancelled()) {
        if (owner.life.IsAlive()) action();
    } else if (state) {
        state->cancelled.Subscribe(owner, [action = std::move(action)] { Guarded(action); });
    }
}

CancellationSource::CancellationSource() {
    token.state = std::make_shared<CancellationToken::State>();
}

CancellationSource::CancellationSource(const CancellationToken& parent) : CancellationSource() {
    // The child's state is the owner, so the subscription ends with it and the raw pointer stays
    // valid. A shared pointer here would let the parent keep the child alive.
    parent.OnCancelled(token.state, [state = token.state.get()] { state->Cancel(); });
}

void CancellationSource::Cancel() const {
    if (token.state) token.state->Cancel();
}

void CancellationSource::CancelAfter(double seconds) const {
    if (token.state) token.state->CancelAfter(seconds);
}

}  // namespace sw
