#pragma once

#include <cstdint>
#include <memory>
#include <source_location>
#include <string>
#include <string_view>

#include "base/enum.h"
#include "base/format.h"
#include "base/ref.h"

namespace sw::Halvex {

class ILoggerOutputConfig;

/// Flags. A message has exactly one; a filter is a mask.
enum class Severity : std::int32_t { None = 0, Info = 1, Warning = 2, Error = 4, All = 7 };
SW_DESCRIBE_ENUM(Severity, None, Info, Warning, Error, All)

constexpr Severity operator|(Severity a, Severity b) {
    return Severity{std::to_underlying(a) | std::to_underlying(b)};
}
constexpr bool Accepts(Severity mask, Severity severity) {
    return (std::to_underlying(mask) & std::to_underlying(severity)) != 0;
}
inline constexpr Severity everySeverity{0x7FFFFFFF};
inline constexpr std::uint32_t defaultPriority = 0;

struct LogOptions {
    std::uint32_t priority = defaultPriority;
    /// The object that the message is about.
    Ref<const Tracked> context;
};

/// A view of a message and the place that logs it. The message is any value with a text form, or a function that
/// builds the text and is called only for an output that accepts it.
class LogMessage {
public:
    template <class T>
        requires(!std::same_as<T, LogOptions>)
    LogMessage(const T& message, std::source_location itsCaller = std::source_location::current())
        : caller(itsCaller), target(&message), build([](const void* erased) -> std::string {
              if constexpr (std::invocable<const T&>) {
                  return (*static_cast<const T*>(erased))();
              } else {
                  return ToText(*static_cast<const T*>(erased));
              }
          }) {}

    std::string Text() const { return build(target); }

    std::source_location caller;

private:
    const void* target;
    std::string (*build)(const void*);
};

/// A message whose formatting is put off. Without arguments, braces in it stay as they are.
struct MessageArgs {
    std::string GetMessage() const;

    LogMessage format;
    FormatArgs parameters;
};

/// The framework's log: `Log::Warning("Text")`, `Log::InfoFormat("Loaded {0}", name)`. The configuration decides what
/// is shown, and nothing else is formatted. Any thread may write to it.
class Log {
public:
    static void Info(LogMessage message, LogOptions options = {}) { Write(Severity::Info, {message}, options); }
    static void Warning(LogMessage message, LogOptions options = {}) { Write(Severity::Warning, {message}, options); }
    static void Error(LogMessage message, LogOptions options = {}) { Write(Severity::Error, {message}, options); }

    static void InfoFormat(LogMessage format, const auto&... args) {
        Write(Severity::Info, {format, MakeFormatArgs(args...)});
    }
    static void WarningFormat(LogMessage format, const auto&... args) {
        Write(Severity::Warning, {format, MakeFormatArgs(args...)});
    }
    static void ErrorFormat(LogMessage format, const auto&... args) {
        Write(Severity::Error, {format, MakeFormatArgs(args...)});
    }

    // With a leading `LogOptions{...}`.
    static void InfoFormat(LogOptions options, LogMessage format, const auto&... args) {
        Write(Severity::Info, {format, MakeFormatArgs(args...)}, options);
    }
    static void WarningFormat(LogOptions options, LogMessage format, const auto&... args) {
        Write(Severity::Warning, {format, MakeFormatArgs(args...)}, options);
    }
    static void ErrorFormat(LogOptions options, LogMessage format, const auto&... args) {
        Write(Severity::Error, {format, MakeFormatArgs(args...)}, options);
    }

    static void Write(Severity severity, const MessageArgs& message, const LogOptions& options = {});

    /// Whether the default output would show such a message from this caller.
    using Caller = std::source_location;
    static bool CanDisplayLog(Severity severity, Caller caller = Caller::current());
    static bool CanDisplayLog(std::uint32_t priority, Severity severity, Caller caller = Caller::current());
    /// True for a configuration that is not added.
    static bool CanDisplayLog(const ILoggerOutputConfig& config, Severity severity, Caller caller = Caller::current());
    static bool CanDisplayLog(const ILoggerOutputConfig& config, std::uint32_t priority, Severity severity,
                              Caller caller = Caller::current());

    /// Any use creates the logger, which loads the local configuration. This is false only meanwhile, when messages
    /// go straight to the engine's console.
    static bool IsCreated();
    static bool AutogenerateCategories();
    static void SetAutogenerateCategories(bool value);
    static void AddConfig(std::shared_ptr<ILoggerOutputConfig> config);
    static void RemoveConfig(const ILoggerOutputConfig& config);
};

}  // namespace sw::Halvex
