#pragma once

#include <memory>

#include "base/enum.h"
#include "framework/firebase/remote_config.h"

namespace sw::Halvex {

enum class FetchStatus { Ready, Running, Success, Fail, Canceled };
SW_DESCRIBE_ENUM(FetchStatus, Ready, Running, Success, Fail, Canceled)

/// One fetch: it starts at most once, and its first completion is final. Main thread only; held by `std::shared_ptr`.
class FirebaseAsyncFetchOperation final : public std::enable_shared_from_this<FirebaseAsyncFetchOperation> {
public:
    explicit FirebaseAsyncFetchOperation(std::function<void()> fetch);

    FetchStatus Status() const { return status; }
    bool IsRunning() const { return status == FetchStatus::Running; }
    bool IsCompleted() const { return status != FetchStatus::Ready && !IsRunning(); }
    /// Gives nothing unless the fetch succeeds.
    Task<std::optional<RemoteConfigValues>> GetTask() const { return fetchToken.GetTask(); }

    void Start();
    void SignalSuccess(const RemoteConfigValues& config);
    void SignalFail();
    /// Only while it runs.
    void Cancel();

    Event<const RemoteConfigValues&> succeeded;
    Event<> failed;
    Event<> canceled;

private:
    void SetStatus(FetchStatus value);
    void Complete(const char* signal, FetchStatus outcome, const std::optional<RemoteConfigValues>& result);

    TaskSource<std::optional<RemoteConfigValues>> fetchToken;
    std::function<void()> fetchDelegate;
    FetchStatus status = FetchStatus::Ready;
};

}  // namespace sw::Halvex
