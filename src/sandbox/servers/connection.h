#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <string>

#include <httplib.h>

#include "sandbox/core/faults.h"

namespace sw::Sandbox {

/// An accepted socket that carries one request. What the HTTP library writes is kept until `Deliver`, which is
/// what lets a fault delay, cut or drop a finished answer.
class Connection final : public httplib::Stream {
public:
    explicit Connection(int descriptor) : descriptor(descriptor) {}
    Connection(const Connection&) = delete;
    ~Connection() override;

    bool AwaitRequest(std::chrono::milliseconds patience) const;
    void SetFault(const Fault& fault);
    /// Whether `Deliver` may have to wait, for a fault or for the client to read.
    bool DeliversSlowly() const;
    void Deliver();

    /// Whether a fault keeps the client waiting at this moment. Safe on any thread.
    bool IsHeld() const;
    /// Ends every wait of this connection. Safe on any thread.
    void HangUp() const;

    bool is_readable() const override;
    bool is_writable() const override { return true; }
    ssize_t read(char* data, size_t size) override;
    ssize_t write(const char* data, size_t size) override;
    void get_remote_ip_and_port(std::string&, int&) const override {}
    void get_local_ip_and_port(std::string&, int&) const override {}
    socket_t socket() const override { return descriptor; }

private:
    bool Await(short events, std::chrono::milliseconds patience) const;
    void Hold(double until);
    void Send(std::string_view bytes) const;
    std::string_view FirstHalf() const;

    const int descriptor;
    std::array<char, 4096> buffer{};
    std::string_view unread;
    std::string answer;
    Fault::Kind fate = Fault::Kind::None;
    double due = 0;
    std::atomic<double> heldUntil = 0;
};

}  // namespace sw::Sandbox
