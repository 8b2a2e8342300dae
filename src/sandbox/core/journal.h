#pragma once

#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace sw::Sandbox {

/// A request as it arrived. Only `Line()` is free of secrets.
struct RequestEntry {
    std::string method;
    /// With its query, not decoded.
    std::string path;
    /// By name in lower case.
    std::map<std::string, std::string> headers;
    std::string body;
    /// 0 when the server gave no answer.
    int status = 0;
    /// `Clock::RealTime()` at its arrival.
    double time = 0;

    /// "GET /api/web3/me?gameId=x 200"
    std::string Line() const;
};

/// A call that a stand-in received. The stand-in leaves secrets out of the details.
struct CallEntry {
    std::string sdk;
    std::string operation;
    std::string details;

    /// "analytics.logEvent level_up"
    std::string Line() const;
};

/// What the product asked of the outside world, oldest first. Safe on any thread.
class Journal {
public:
    /// Older requests and calls are forgotten, so that a long run does not grow.
    static constexpr std::size_t capacity = 500;

    void RecordRequest(RequestEntry request);
    void RecordCall(std::string sdk, std::string operation, std::string details = {});

    std::vector<RequestEntry> Requests(std::string_view pathContains = {}) const;
    std::vector<std::string> RequestLines(std::string_view pathContains = {}) const;
    /// An empty name matches all.
    std::vector<CallEntry> Calls(std::string_view sdk = {}, std::string_view operation = {}) const;
    std::vector<std::string> CallLines(std::string_view sdk = {}, std::string_view operation = {}) const;
    void Clear();

    /// Runs on a server thread for each request, and must not use the journal.
    void SetRequestListener(std::function<void(const RequestEntry&)> listener);

private:
    mutable std::mutex mutex;
    std::deque<RequestEntry> requests;
    std::deque<CallEntry> calls;
    std::function<void(const RequestEntry&)> requestListener;
};

}  // namespace sw::Sandbox
