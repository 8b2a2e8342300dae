#pragma once

#include <functional>
#include <memory>

#include "sandbox/servers/http_message.h"

namespace sw::Sandbox {

class Faults;
class Journal;

/// Speaks HTTP on 127.0.0.1, applies the faults and keeps the journal.
///
/// One thread answers the requests in the order of their arrival, which keeps scripted runs repeatable. Only a
/// connection that has to wait gets a thread of its own.
class HttpHost {
public:
    using Handler = std::function<Reply(const Request&)>;

    /// Port 0 takes any free one. Throws `IoError` when the port cannot be had.
    HttpHost(int port, Handler handler, Faults& faults, Journal& journal);
    /// Drops the open connections and does not wait for their clients.
    ~HttpHost();

    int Port() const;
    /// The requests whose clients a fault keeps waiting at this moment.
    int HeldRequests() const;

private:
    class Listener;
    std::unique_ptr<Listener> listener;
};

}  // namespace sw::Sandbox
