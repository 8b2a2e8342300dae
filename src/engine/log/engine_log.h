#pragma once

#include <filesystem>
#include <source_location>
#include <string>
#include <string_view>

#include "base/enum.h"
#include "base/event.h"

namespace sw {

enum class LogKind { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };
SW_DESCRIBE_ENUM(LogKind, Error, Assert, Warning, Log, Exception)

struct LogLine {
    std::string text;
    /// The function, file and line that logged it.
    std::string stackTrace;
    LogKind kind = LogKind::Log;
};

/// The console under every other log: standard error, a file and an event. Any thread may write to it.
class EngineLog {
public:
    using Caller = std::source_location;

    static void Info(std::string_view text, Caller caller = Caller::current());
    static void Warning(std::string_view text, Caller caller = Caller::current());
    static void Error(std::string_view text, Caller caller = Caller::current());
    static void Exception(std::string_view text, Caller caller = Caller::current());
    static void Write(LogLine line);

    /// Raised on the main thread only, and never inside itself: a line from another thread or from one of its own
    /// handlers waits for the next `Pump`.
    static Event<const LogLine&> lineLogged;

    /// Makes what `ReportError` is given an exception line.
    static void Install();
    /// Also writes to this owner-only file from now on. One that exists is kept, with "-previous" added to its name.
    static void OpenFile(const std::filesystem::path& path);
    /// Empty without a file.
    static std::filesystem::path FilePath();
    /// Whether information lines go to standard error too, as they do at first.
    static void SetEchoInfo(bool echo);

    /// Raises the lines that wait. The frame loop calls it.
    static void Pump();
};

}  // namespace sw
