#include "sandbox/servers/http_host.h"

#include <algorithm>
#include <condition_variable>
#include <list>
#include <mutex>
#include <thread>

#include <fmt/format.h>
#include <httplib.h>

#include "base/clock.h"
#include "base/error.h"
#include "base/text.h"
#include "sandbox/core/faults.h"
#include "sandbox/core/journal.h"
#include "sandbox/servers/connection.h"

namespace sw::Sandbox {
namespace {

using namespace std::chrono_literals;
using enum Fault::Kind;

constexpr auto loopback = "127.0.0.1";
constexpr std::size_t largestBodyBytes = 1024 * 1024;
/// Browsers open connections that they may never use; those must not hold up the others for long.
constexpr auto listenerPatience = 200ms;

/// The fault of the request that this thread is answering: the library's handlers cannot see their connection.
thread_local Fault currentFault;

/// Runs each accepted connection on the listening thread.
struct InlineQueue final : httplib::TaskQueue {
    void enqueue(std::function<void()> task) override { task(); }
    void shutdown() override {}
};

Request ToRequest(const httplib::Request& raw) {
    Request request{.method = raw.method, .target = raw.target, .path = raw.path, .body = raw.body};
    request.query.insert(raw.params.begin(), raw.params.end());
    for (const auto& [name, value] : raw.headers) request.headers[ToLower(name)] = value;
    return request;
}

void Write(const Reply& reply, httplib::Response& response) {
    response.status = reply.status;
    for (const auto& [name, value] : reply.headers) response.set_header(name, value);
    response.set_content(reply.body, reply.contentType);
}

}  // namespace

class HttpHost::Listener final : private httplib::Server {
public:
    Listener(int wantedPort, HttpHost::Handler handler, Faults& faults, Journal& journal)
        : handler(std::move(handler)), faults(faults), journal(journal) {
        Configure();
        port = wantedPort == 0 ? bind_to_any_port(loopback) : bind_to_port(loopback, wantedPort) ? wantedPort : -1;
        if (port < 0) throw IoError(fmt::format("The sandbox cannot listen on {}:{}.", loopback, wantedPort));
        // The library's backlog of 5 makes the sixth request of a burst wait for a second.
        ::listen(svr_sock_, SOMAXCONN);
        thread = std::jthread([this] { listen_after_bind(); });
    }

    // The library's stop() does nothing while the thread is still on its way to listening.
    ~Listener() override {
        const socket_t listening = svr_sock_.exchange(INVALID_SOCKET);
        ::shutdown(listening, SHUT_RDWR);
        HangUpAll();
        thread.join();
        ::close(listening);
        std::unique_lock lock(mutex);
        allEnded.wait(lock, [this] { return waiting == 0; });
    }

    int HeldRequests() const {
        const std::scoped_lock lock(mutex);
        return static_cast<int>(std::ranges::count_if(open, &Connection::IsHeld));
    }

    int port = 0;

private:
    using Open = std::list<Connection>::iterator;

    void Configure() {
        new_task_queue = [] { return std::make_unique<InlineQueue>().release(); };
        // The default, SO_REUSEPORT, would let two sandboxes share a port and split the requests between them.
        set_socket_options([](socket_t socket) {
            const int on = 1;
            ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        });
        set_payload_max_length(largestBodyBytes);
        const auto answer = [this](const httplib::Request& raw, httplib::Response& response) {
            Write(Answer(ToRequest(raw)), response);
        };
        Get(".*", answer);
        Post(".*", answer);
        set_error_handler(Server::Handler([](const httplib::Request&, httplib::Response& response) {
            if (response.has_header("Content-Type")) return;
            Write(Reply::Failure(response.status, "The request cannot be served."), response);
        }));
    }

    Reply Answer(const Request& request) {
        currentFault = faults.Take(request.target);
        const Fault::Kind kind = currentFault.kind;
        Reply reply = AnswerWith(currentFault, request);
        const bool silent = kind == Hang || kind == DropBefore || kind == DropAfter;
        journal.RecordRequest({request.method, request.target, request.headers, request.body, silent ? 0 : reply.status,
                               Clock::RealTime()});
        return reply;
    }

    Reply AnswerWith(const Fault& fault, const Request& request) const {
        switch (fault.kind) {
            case Refuse:
            case Hang:
            case DropBefore: return Reply::Failure(200, "Refused by the sandbox.");
            case Status:
                return fault.body ? Reply(fault.status, "application/json", *fault.body)
                                  : Reply::Failure(fault.status, "Failed in the sandbox.");
            case Garbage: handler(request); return {200, "text/html", "<html>\xff{\"garbage\": [</html>"};
            default: return handler(request);
        }
    }

    bool process_and_close_socket(socket_t socket) override {
        const Open connection = Adopt(socket);
        const bool arrived = connection->AwaitRequest(listenerPatience);
        if (arrived) Process(*connection);
        if (arrived && !connection->DeliversSlowly()) {
            Finish(connection);
            return true;
        }
        Wait(connection, arrived);
        return true;
    }

    /// Gives the connection a thread of its own. It is detached, so that it leaves nothing behind once it has ended,
    /// also in a process that ends without running destructors; the destructor waits for those that still run.
    void Wait(Open connection, bool arrived) {
        {
            const std::scoped_lock lock(mutex);
            ++waiting;
        }
        std::thread([this, connection, arrived] {
            if (!arrived) Process(*connection);
            Finish(connection);
            const std::scoped_lock lock(mutex);
            // Under the lock, so that the destructor cannot end before this.
            if (--waiting == 0) allEnded.notify_all();
        }).detach();
    }

    Open Adopt(socket_t socket) {
        const std::scoped_lock lock(mutex);
        const Open connection = open.emplace(open.end(), socket);
        if (svr_sock_ == INVALID_SOCKET) connection->HangUp();
        return connection;
    }

    // Connections are never kept alive: a client may repeat a request that finds a reused connection dropped.
    void Process(Connection& connection) {
        currentFault = {};
        bool closed = false;
        process_request(connection, true, closed, nullptr);
        connection.SetFault(currentFault);
    }

    void Finish(Open connection) {
        connection->Deliver();
        const std::scoped_lock lock(mutex);
        open.erase(connection);
    }

    void HangUpAll() {
        const std::scoped_lock lock(mutex);
        for (const Connection& connection : open) connection.HangUp();
    }

    HttpHost::Handler handler;
    Faults& faults;
    Journal& journal;
    mutable std::mutex mutex;
    std::list<Connection> open;
    /// The connections that have a thread of their own.
    int waiting = 0;
    std::condition_variable allEnded;
    std::jthread thread;
};

HttpHost::HttpHost(int port, Handler handler, Faults& faults, Journal& journal)
    : listener(std::make_unique<Listener>(port, std::move(handler), faults, journal)) {}

HttpHost::~HttpHost() = default;

int HttpHost::Port() const {
    return listener->port;
}

int HttpHost::HeldRequests() const {
    return listener->HeldRequests();
}

}  // namespace sw::Sandbox
