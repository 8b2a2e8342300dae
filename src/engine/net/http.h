#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/enum.h"
#include "base/function_ref.h"
#include "base/task.h"

namespace sw {

/// Header fields in order. Names compare without regard to case.
struct HttpHeaders {
    /// Replaces the value of a field of that name, or else appends one.
    void Set(std::string_view name, std::string_view value);
    std::optional<std::string> Find(std::string_view name) const;

    std::vector<std::pair<std::string, std::string>> fields;
};

struct HttpRequest {
    std::string url;
    std::string method = "GET";
    HttpHeaders headers;
    std::string body;

    /// Seconds of `Clock::RealTime` for the whole exchange; 0 for no limit.
    double timeout = 60;
    /// Seconds without a byte arriving; 0 for no limit.
    double idleTimeout = 0;
    std::uint64_t maxResponseBytes = 64 << 20;
    /// With 0, a redirect is the answer. Only GET and HEAD are ever redirected, and only to http and https.
    int maxRedirects = 8;
    /// Also accepts a file: address. Never set it for an address that came from outside.
    bool allowFiles = false;

    /// Stores a 2xx body in this file, whose folder must exist. The file is replaced only by a complete download.
    std::filesystem::path saveTo;
    /// Called on the main thread, at most once a frame, as a 2xx body arrives. `total` is 0 when unknown.
    /// It may outlive the sender, so wrap it in `WhileAlive`.
    std::function<void(std::uint64_t received, std::uint64_t total)> onProgress;
    CancellationToken cancellation;
};

enum class HttpFailure {
    None,
    /// A malformed or forbidden address, method or header. Nothing was sent.
    InvalidRequest,
    /// The host was not found or not reached. Nothing was sent.
    Connect,
    Certificate,
    /// The connection broke or the answer was no HTTP. As after a time-out, the server may have acted.
    Interrupted,
    Timeout,
    Cancelled,
    /// A complete answer with a status of 400 or more; for a download, any but 2xx.
    Status,
    /// One redirect too many, or one that would have repeated a POST.
    Redirect,
    TooLarge,
    DiskFull,
    /// Any other failure to read or write a local file.
    File,
};
SW_DESCRIBE_ENUM(HttpFailure, None, InvalidRequest, Connect, Certificate, Interrupted, Timeout, Cancelled, Status,
                 Redirect, TooLarge, DiskFull, File)

struct HttpResponse {
    bool Succeeded() const { return failure == HttpFailure::None; }

    HttpFailure failure = HttpFailure::None;
    /// The failure in words. It never holds the address, which may carry a secret.
    std::string error;
    /// 0 when no answer arrived.
    int status = 0;
    HttpHeaders headers;
    /// What arrived, also of an error answer.
    std::string body;
};

/// The HTTP client. It never blocks a frame, verifies certificates, and never repeats a POST. Main thread only.
class Http {
public:
    /// Ends in a later `Pump`, and always with a response: failures and cancellation are told there, not thrown.
    static Task<HttpResponse> Send(HttpRequest request);

    /// Moves the transfers on and ends the tasks of the finished ones, in sending order. The frame loop calls it.
    static void Pump();
    /// The requests whose task has not ended.
    static std::size_t PendingCount();
    /// At shut-down: drops every transfer without ending its task.
    static void DropAll();

    /// For those who drive a manual clock, between frames: blocks until every transfer has finished, so that simulated
    /// time stands still meanwhile. The next `Pump` delivers them. `heldCount` tells how many of them a server is
    /// holding back until a simulated time that has not come; that many are not waited for.
    /// Returns false when it gave up after `patience` seconds of the machine's time.
    static bool WaitForTransfers(FunctionRef<std::size_t()> heldCount, double patience = 20);
    static bool WaitForTransfers();
};

}  // namespace sw
