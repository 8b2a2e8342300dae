/*
 * Prints log lines to standard error and the log file, then hands them to the listeners of
 * `lineLogged`. A line logged on the main thread is raised straight away; one from another thread,
 * or from inside a listener, is queued until `Pump`. Lines logged before `OpenFile` are gathered
 * in memory and written out when the file opens. One mutex guards the shared state but for
 * `raising`, and it is not held while listeners run, since they may log too.
 */
#include "engine/log/engine_log.h"

#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

#include <fcntl.h>
#include <fmt/chrono.h>

#include "base/clock.h"
#include "base/error.h"
#include "base/file_descriptor.h"
#include "base/immortal.h"
#include "base/main_loop.h"
#include "engine/render/rich_text.h"

namespace sw {
namespace {

/// Bounds the memory of a program that has no frame loop.
constexpr std::size_t mostWaitingLines = 10'000;
constexpr std::size_t mostEarlyBytes = 64 * 1024;

struct LogState {
    std::mutex mutex;
    FileDescriptor file;
    std::filesystem::path path;
    /// What was logged before the file was opened, such as the news of a damaged save.
    std::string early;
    bool echoInfo = true;
    std::vector<LogLine> waiting;
    /// Main thread only.
    bool raising = false;
};

LogState& State() {
    static Immortal<LogState> state;
    return *state;
}

void WriteFrom(const EngineLog::Caller& caller, LogKind kind, std::string_view text) {
    EngineLog::Write({std::string(text),
                      fmt::format("{} ({}:{})", caller.function_name(), caller.file_name(), caller.line()), kind});
}

void Print(const LogLine& line) {
    // The file and the terminal hold plain text; the markup is for the log on screen.
    const std::string text = fmt::format("{:%H:%M:%S} [{}] {}\n", fmt::localtime(Clock::UnixMilliseconds() / 1000),
                                         EnumName(line.kind), StripRichText(line.text));
    LogState& state = State();
    const std::scoped_lock lock(state.mutex);
    // A log that cannot be written has nowhere to say so.
    if (state.echoInfo || line.kind != LogKind::Log) std::fwrite(text.data(), 1, text.size(), stderr);
    if (state.file) {
        std::ignore = state.file.WriteAll(text);
    } else if (state.early.size() < mostEarlyBytes) {
        // The limit is tested before adding, so the last line kept may go past it.
        state.early += text;
    }
}

void Raise(const LogLine& line) {
    State().raising = true;
    // Guarded, so a listener that throws cannot leave `raising` set, which would send later lines
    // to the queue and stop `Pump`.
    Guarded([&] { EngineLog::lineLogged.Raise(line); }, "A log listener failed");
    State().raising = false;
}

}  // namespace

Event<const LogLine&> EngineLog::lineLogged;

void EngineLog::Info(std::string_view text, Caller caller) {
    WriteFrom(caller, LogKind::Log, text);
}

void EngineLog::Warning(std::string_view text, Caller caller) {
    WriteFrom(caller, LogKind::Warning, text);
}

void EngineLog::Error(std::string_view text, Caller caller) {
    WriteFrom(caller, LogKind::Error, text);
}

void EngineLog::Exception(std::string_view text, Caller caller) {
    WriteFrom(caller, LogKind::Exception, text);
}

void EngineLog::Write(LogLine line) {
    Print(line);
    LogState& state = State();
    // The thread is asked first, so that other threads never read `raising`.
    if (MainLoop::IsCurrentThread() && !state.raising) return Raise(line);
    const std::scoped_lock lock(state.mutex);
    // With the queue full, a line has been printed but its event is dropped.
    if (state.waiting.size() < mostWaitingLines) state.waiting.push_back(std::move(line));
}

void EngineLog::Install() {
    SetErrorSink([](std::string_view message) { Write({.text = std::string(message), .kind = LogKind::Exception}); });
}

void EngineLog::OpenFile(const std::filesystem::path& path) {
    std::error_code noEarlierFile;
    const std::string previous = path.stem().string() + "-previous" + path.extension().string();
    // `game.log` becomes `game-previous.log` and replaces an older one of that name. A failed
    // rename is ignored, as there may be no file yet.
    std::filesystem::rename(path, path.parent_path() / previous, noEarlierFile);

    FileDescriptor file(open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, S_IRUSR | S_IWUSR));
    if (!file) throw IoError(fmt::format("Cannot write to {}: {}.", path.string(), std::strerror(errno)));
    const std::scoped_lock lock(State().mutex);
    // Under the same lock as the change of file, so no line from another thread gets ahead of the
    // early ones.
    std::ignore = file.WriteAll(std::exchange(State().early, {}));
    State().file = std::move(file);
    State().path = path;
}

std::filesystem::path EngineLog::FilePath() {
    const std::scoped_lock lock(State().mutex);
    return State().path;
}

void EngineLog::SetEchoInfo(bool echo) {
    const std::scoped_lock lock(State().mutex);
    State().echoInfo = echo;
}

void EngineLog::Pump() {
    LogState& state = State();
    if (state.raising) return;
    std::vector<LogLine> lines;
    {
        const std::scoped_lock lock(state.mutex);
        // Takes the whole queue and unlocks; what the listeners add meanwhile waits for the next
        // call.
        lines.swap(state.waiting);
    }
    for (const LogLine& line : lines) Raise(line);
}

}  // namespace sw
