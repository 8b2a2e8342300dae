/*
 * Reads the request straight from the socket but gathers the answer in memory, so that `Deliver`
 * can play out the fault given to `SetFault` and then hang up. All waits go through `poll` on the
 * socket, which lets a shutdown from another thread end them. `Hold` publishes its deadline in
 * `heldUntil`, from which `IsHeld` answers on any thread.
 */
#include "sandbox/servers/connection.h"

#include <limits>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "base/clock.h"

namespace sw::Sandbox {
namespace {

using namespace std::chrono_literals;
using enum Fault::Kind;

constexpr auto clientPatience = 60s;
/// The clock may be a manual one, which cannot be waited on.
constexpr auto clockCheckInterval = 2ms;
/// An answer of this size fits the socket's buffer, whether or not the client reads.
constexpr std::size_t instantAnswerBytes = 16 * 1024;
constexpr double forever = std::numeric_limits<double>::infinity();

}  // namespace

Connection::~Connection() {
    HangUp();
    ::close(descriptor);
}

bool Connection::AwaitRequest(std::chrono::milliseconds patience) const {
    // `poll` sees only what the kernel still holds, so bytes already in `buffer` must be checked
    // first.
    return !unread.empty() || Await(POLLIN, patience);
}

void Connection::SetFault(const Fault& fault) {
    fate = fault.kind;
    // Counts from this call, not from `Deliver`: with a delay of 2 seconds and an answer that
    // takes 0.5 to make, the client waits only 1.5 more.
    due = Clock::RealTime() + fault.seconds;
}

bool Connection::DeliversSlowly() const {
    return fate == Delay || fate == Hang || fate == Stall || answer.size() > instantAnswerBytes;
}

void Connection::Deliver() {
    switch (fate) {
        // Nothing is sent for either drop; the client just sees the connection end.
        case DropBefore:
        case DropAfter: break;
        case Hang: Hold(forever); break;
        case Cut: Send(FirstHalf()); break;
        case Stall:
            Send(FirstHalf());
            Hold(forever);
            break;
        case Delay: Hold(due); [[fallthrough]];
        default: Send(answer);
    }
    HangUp();
}

// Asks the clock and the socket afresh, so that the answer is right before the holding thread has woken up.
bool Connection::IsHeld() const {
    return Clock::RealTime() < heldUntil && !Await(POLLRDHUP, 0ms);
}

void Connection::HangUp() const {
    ::shutdown(descriptor, SHUT_RDWR);
}

bool Connection::is_readable() const {
    return AwaitRequest(clientPatience);
}

ssize_t Connection::read(char* data, size_t size) {
    // `unread` points into `buffer`, so the buffer is refilled only once it is used up. If 3000
    // bytes arrive and 1000 are asked for, the other 2000 serve the next calls. A timeout returns
    // -1, and a client that has closed gives 0.
    if (unread.empty()) {
        const ssize_t received = is_readable() ? ::recv(descriptor, buffer.data(), buffer.size(), 0) : -1;
        if (received <= 0) return received;
        unread = {buffer.data(), static_cast<std::size_t>(received)};
    }
    const std::size_t count = unread.copy(data, size);
    unread.remove_prefix(count);
    return static_cast<ssize_t>(count);
}

ssize_t Connection::write(const char* data, size_t size) {
    answer.append(data, size);
    return static_cast<ssize_t>(size);
}

bool Connection::Await(short events, std::chrono::milliseconds patience) const {
    pollfd watched{.fd = descriptor, .events = events};
    // `poll` also reports hang-ups and errors that were not asked for, so true means that
    // something happened, not that data is there. An interrupted wait starts over with its full
    // patience.
    return TEMP_FAILURE_RETRY(::poll(&watched, 1, static_cast<int>(patience.count()))) > 0;
}

// A hold without end stops only when the connection closes; its 60 seconds are just the time
// between checks. A timed one looks at the clock every 2 ms.
void Connection::Hold(double until) {
    heldUntil = until;
    while (IsHeld()) Await(POLLRDHUP, until == forever ? clientPatience : clockCheckInterval);
}

void Connection::Send(std::string_view bytes) const {
    // A full buffer leads back to `poll`, and a partial send leaves the rest for the next round. A
    // client that takes nothing for 60 seconds loses the remainder. `MSG_NOSIGNAL` keeps a closed
    // socket from raising SIGPIPE.
    while (!bytes.empty() && Await(POLLOUT, clientPatience)) {
        const ssize_t sent = ::send(descriptor, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent < 0 && errno != EAGAIN && errno != EINTR) return;
        if (sent > 0) bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
}

std::string_view Connection::FirstHalf() const {
    constexpr std::string_view endOfHeaders = "\r\n\r\n";
    // Halves the body, not the whole answer: with 100 bytes of headers and 300 of body, (100 +
    // 400) / 2 = 250 bytes go out, which is all the headers and 150 bytes of body.
    const std::size_t bodyStart = answer.find(endOfHeaders) + endOfHeaders.size();
    return std::string_view(answer).substr(0, (bodyStart + answer.size()) / 2);
}

}  // namespace sw::Sandbox
