#include "framework/firebase/fetch_operation.h"

#include "framework/logging/log.h"

namespace sw::Halvex {
namespace {

constexpr const char* className = "FirebaseAsyncFetchOperation";

}  // namespace

FirebaseAsyncFetchOperation::FirebaseAsyncFetchOperation(std::function<void()> fetch)
    : fetchDelegate(std::move(fetch)) {
    Log::InfoFormat("Created new {0}", className);
}

void FirebaseAsyncFetchOperation::Start() {
    if (status != FetchStatus::Ready) return;
    SetStatus(FetchStatus::Running);
    fetchDelegate();
}

void FirebaseAsyncFetchOperation::SignalSuccess(const RemoteConfigValues& config) {
    Complete("SignalSuccess", FetchStatus::Success, config);
}

void FirebaseAsyncFetchOperation::SignalFail() {
    Complete("SignalFail", FetchStatus::Fail, std::nullopt);
}

void FirebaseAsyncFetchOperation::Cancel() {
    if (IsRunning()) Complete("SignalCanceled", FetchStatus::Canceled, std::nullopt);
}

void FirebaseAsyncFetchOperation::SetStatus(FetchStatus value) {
    status = value;
    Log::InfoFormat("Fetching status change: '{0}'.", status);
}

void FirebaseAsyncFetchOperation::Complete(const char* signal, FetchStatus outcome,
                                           const std::optional<RemoteConfigValues>& result) {
    Log::InfoFormat("{0} {1}.", className, signal);
    if (IsCompleted()) return;
    const auto keptAlive = shared_from_this();  // Whoever hears of the outcome may start the next fetch.
    SetStatus(outcome);
    fetchToken.SetResult(result);
    if (result) {
        succeeded.Raise(*result);
    } else {
        (outcome == FetchStatus::Fail ? failed : canceled).Raise();
    }
}

}  // namespace sw::Halvex
