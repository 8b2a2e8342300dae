/*
 * Runs a small TCP server on the loopback address. One thread accepts connections and starts a
 * worker for each; the worker takes every received piece as a request, records it and sends what
 * the script answers. One mutex guards the requests, connections and workers.
 */
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <sys/socket.h>

#include "base/file_descriptor.h"

namespace sw::test {

/// Answers each request with scripted bytes, so that it can misbehave as no HTTP library would.
class RawServer {
public:
    struct Answer {
        std::string bytes;
        bool hangUp = false;
    };
    using Script = std::function<Answer(const std::string& path)>;

    explicit RawServer(Script itsScript) : script(std::move(itsScript)) {
        // The port is left at 0, so the system picks a free one, and getsockname reads it back for
        // the url.
        sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t size = sizeof address;
        std::ignore = bind(listener.Get(), reinterpret_cast<sockaddr*>(&address), size);
        listen(listener.Get(), SOMAXCONN);
        getsockname(listener.Get(), reinterpret_cast<sockaddr*>(&address), &size);
        url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
        // Started last, when the socket listens and the url is set.
        acceptor = std::jthread([this] { Accept(); });
    }
    // Shutting the listener down ends the accept loop. Once that thread is joined no connection
    // can be added, so the list is read without the lock. Shutting the connections down then ends
    // each worker's recv.
    ~RawServer() {
        shutdown(listener.Get(), SHUT_RDWR);
        acceptor.join();
        for (const FileDescriptor& connection : connections) shutdown(connection.Get(), SHUT_RDWR);
    }

    std::vector<std::string> Requests() {
        const std::scoped_lock lock(mutex);
        return requests;
    }
    /// Continues the answer on the latest connection.
    void SendMore(std::string_view bytes) {
        // Needs a connection already accepted, as the list must not be empty.
        const std::scoped_lock lock(mutex);
        send(connections.back().Get(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
    }

    std::string url;

private:
    void Accept() {
        for (int connection = 0; (connection = accept(listener.Get(), nullptr, nullptr)) >= 0;) {
            const std::scoped_lock lock(mutex);
            connections.emplace_back(connection);
            // The worker uses the plain descriptor, which stays open because connections are not
            // removed before the server goes.
            workers.emplace_back([this, connection] { Serve(connection); });
        }
    }

    /// The tests' requests are small enough to arrive in one piece.
    void Serve(int connection) {
        char buffer[4096];
        for (ssize_t size = 0; (size = recv(connection, buffer, sizeof buffer, 0)) > 0;) {
            // Held while the script runs and the answer is sent, so a script must not call
            // Requests or SendMore. It also keeps `request` valid, since no other worker can grow
            // the vector.
            const std::scoped_lock lock(mutex);
            const std::string& request = requests.emplace_back(buffer, size);
            // Takes the text between the first two spaces: "GET /ok HTTP/1.1" gives "/ok".
            const auto path = request.find(' ') + 1;
            const Answer answer = script(request.substr(path, request.find(' ', path) - path));
            send(connection, answer.bytes.data(), answer.bytes.size(), MSG_NOSIGNAL);
            if (answer.hangUp) shutdown(connection, SHUT_RDWR);
        }
    }

    Script script;
    FileDescriptor listener{socket(AF_INET, SOCK_STREAM, 0)};
    std::mutex mutex;
    std::vector<std::string> requests;
    std::vector<FileDescriptor> connections;
    // Declared after the connections, so the workers are joined before the descriptors are closed.
    std::vector<std::jthread> workers;
    std::jthread acceptor;
};

}  // namespace sw::test
