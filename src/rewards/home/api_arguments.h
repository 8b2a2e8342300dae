#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/error.h"
#include "base/format.h"
#include "base/task.h"
#include "engine/log/engine_log.h"
#include "engine/net/http.h"

// What every endpoint of the home features shares.
namespace sw::TindraWeb3SDK {

/// The settings' base URL, `path` (which ends with "?"), and "gameId=<app>&platform=android".
std::string HomeApiUrl(std::string_view path);
/// The login provider's bearer token.
HttpHeaders HomeApiHeaders();

/// The console lines of a request that failed on its way.
struct FailureLines {
    /// An information line.
    const char* cancelled;
    /// An error line; `{0}` is the failure's text.
    const char* error;
};

/// What `request` gives. A cancellation, or any other failure that it throws, is logged with `lines` and gives nothing.
template <class T>
Task<std::optional<T>> NothingOnFailure(Task<std::optional<T>> request, FailureLines lines) {
    try {
        co_return co_await request;
    } catch (const CancelledError&) {
        EngineLog::Info(lines.cancelled);
    } catch (const std::exception& error) {
        EngineLog::Error(Format(lines.error, error.what()));
    }
    co_return std::nullopt;
}

}  // namespace sw::TindraWeb3SDK
