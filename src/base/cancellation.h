#pragma once

#include <functional>
#include <memory>

#include "base/event.h"

namespace sw {

/// Tells an operation that its result is no longer wanted. A default token is never cancelled. Main thread only.
class CancellationToken {
public:
    bool IsCancelled() const;
    /// Throws `CancelledError`.
    void ThrowIfCancelled() const;
    /// Runs `action` inside `Cancel`, or at once when that is past; never after `owner` is gone.
    void OnCancelled(Owner owner, std::function<void()> action) const;

private:
    friend class CancellationSource;
    struct State;
    std::shared_ptr<State> state;
};

/// Copies share one state; assign a fresh source to start over.
class CancellationSource {
public:
    CancellationSource();
    /// Also cancelled when `parent` is.
    explicit CancellationSource(const CancellationToken& parent);

    CancellationToken Token() const { return token; }
    bool IsCancelled() const { return token.IsCancelled(); }
    void Cancel() const;
    /// On real time.
    void CancelAfter(double seconds) const;

private:
    CancellationToken token;
};

}  // namespace sw
