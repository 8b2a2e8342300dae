/*
 * Carries links from other processes to the received event through a named pipe. A second instance
 * calls Forward, which writes one line; the listening instance reads it in Pump, cuts the text
 * into lines and passes each to Deliver, which posts the event to the main loop.
 */
#include "engine/system/deep_links.h"

#include <array>
#include <climits>
#include <cstring>

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/stat.h>

#include "base/error.h"
#include "base/file_descriptor.h"
#include "base/immortal.h"
#include "base/main_loop.h"
#include "engine/log/engine_log.h"
#include "engine/storage/folders.h"

namespace sw {
namespace {

// The pipe is empty unless this instance listens, and unread holds the start of a line whose end
// has not arrived.
struct Links {
    std::string launchLink;
    FileDescriptor pipe;
    std::string unread;
};

Links& TheLinks() {
    static Immortal<Links> links;
    return *links;
}

/// A named pipe with one link per line. Opening it for writing fails unless a live process reads it.
std::filesystem::path PipePath() {
    return Folders::Data() / "links.pipe";
}

}  // namespace

Event<const std::string&> DeepLinks::received;

const std::string& DeepLinks::LaunchLink() {
    return TheLinks().launchLink;
}

void DeepLinks::SetLaunchLink(std::string link) {
    TheLinks().launchLink = std::move(link);
}

void DeepLinks::Deliver(std::string link) {
    MainLoop::Post([link = std::move(link)] { received.Raise(link); });
}

bool DeepLinks::Forward(const std::string& link) {
    const std::string line = link + '\n';
    // Up to this size a write is never mixed with another sender's.
    if (line.size() > PIPE_BUF || link.contains('\n'))
        throw ArgumentError("The link is too long or has several lines.");
    const FileDescriptor pipe(open(PipePath().c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
    // A non-blocking write of this size goes through whole or not at all, so a positive result
    // means the full line. A full pipe gives false.
    return pipe && write(pipe.Get(), line.data(), line.size()) > 0;
}

void DeepLinks::Listen() {
    const std::filesystem::path path = PipePath();
    // A pipe left by an earlier run would make mkfifo fail.
    unlink(path.c_str());
    if (mkfifo(path.c_str(), S_IRUSR | S_IWUSR) == 0) {
        // Without O_NONBLOCK this would hang until some sender opened the pipe.
        TheLinks().pipe = FileDescriptor(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    }
    if (TheLinks().pipe) return;
    EngineLog::Warning(
        fmt::format("Links cannot reach the running game: {}: {}.", path.string(), std::strerror(errno)));
}

void DeepLinks::StopListening() {
    // Unlinks only if this instance was listening, so that one that never did leaves the pipe of
    // another in place.
    if (std::exchange(TheLinks().pipe, {})) unlink(PipePath().c_str());
}

void DeepLinks::Pump() {
    Links& links = TheLinks();
    if (!links.pipe) return;
    std::array<char, PIPE_BUF> buffer;
    const ssize_t size = read(links.pipe.Get(), buffer.data(), buffer.size());
    // Zero means that no sender has the pipe open, and a negative result mostly that nothing is
    // waiting. Later calls can still read.
    if (size <= 0) return;
    links.unread.append(buffer.data(), size);
    // From "a\nb" this delivers "a" and keeps "b" until a later read brings the rest of its line.
    for (std::size_t end = 0; (end = links.unread.find('\n')) != std::string::npos;) {
        Deliver(links.unread.substr(0, end));
        links.unread.erase(0, end + 1);
    }
}

}  // namespace sw
