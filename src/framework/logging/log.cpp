/*
 * Creates the one logger on first use and forwards the static calls of the log to it. All of them
 * reach it through FindLogger, which gives null while the logger is under construction. Write,
 * IsCreated and the display checks without a configuration have an answer for that time; the
 * others go through TheLogger and throw.
 */
#include "framework/logging/log.h"

#include <atomic>

#include "base/immortal.h"
#include "framework/logging/logger.h"
#include "framework/logging/logger_configurator.h"

namespace sw::Halvex {
namespace {

/// Null while it is being created, which loads the configuration, which logs.
Logger* FindLogger() {
    static std::atomic<bool> isBegun = false;
    static std::atomic<Logger*> created = nullptr;
    // The exchange lets only the first caller construct the logger. A call from within that
    // construction, or from another thread meanwhile, gets null; entering the initialization of
    // the static again from the same thread would be undefined behaviour.
    if (!created && !isBegun.exchange(true)) {
        static Immortal<Logger> logger(Logger::Loaders{std::make_shared<BuiltInOutputConfigLoader>(),
                                                       std::make_shared<LoggerConfiguratorOutputLoader>()});
        created = &*logger;
    }
    return created;
}

Logger& TheLogger() {
    Logger* logger = FindLogger();
    if (!logger) throw InvalidOperationError("The logger is still being created.");
    return *logger;
}

}  // namespace

std::string MessageArgs::GetMessage() const {
    return parameters.empty() ? format.Text() : FormatList(format.Text(), parameters);
}

void Log::Write(Severity severity, const MessageArgs& message, const LogOptions& options) {
    // While there is no logger there are no outputs or filters to ask, so the text is built at
    // once.
    if (const Logger* logger = FindLogger()) return logger->Log(severity, message, options);
    EngineConsoleOutput().Log({message.GetMessage(), message.format.caller}, severity, options);
}

bool Log::CanDisplayLog(Severity severity, Caller caller) {
    return CanDisplayLog(defaultPriority, severity, caller);
}

bool Log::CanDisplayLog(std::uint32_t priority, Severity severity, Caller caller) {
    // IsCreated is asked first so that TheLogger cannot throw. Until then the answer is true,
    // matching Write, which filters nothing at that stage.
    return !IsCreated() || TheLogger().CanDisplayLog(nullptr, priority, severity, caller);
}

bool Log::CanDisplayLog(const ILoggerOutputConfig& config, Severity severity, Caller caller) {
    return CanDisplayLog(config, defaultPriority, severity, caller);
}

bool Log::CanDisplayLog(const ILoggerOutputConfig& config, std::uint32_t priority, Severity severity, Caller caller) {
    return TheLogger().CanDisplayLog(&config, priority, severity, caller);
}

bool Log::IsCreated() {
    return FindLogger() != nullptr;
}

bool Log::AutogenerateCategories() {
    return TheLogger().autogenerateCategories;
}

void Log::SetAutogenerateCategories(bool value) {
    TheLogger().autogenerateCategories = value;
}

void Log::AddConfig(std::shared_ptr<ILoggerOutputConfig> config) {
    TheLogger().AddConfig(std::move(config));
}

void Log::RemoveConfig(const ILoggerOutputConfig& config) {
    TheLogger().RemoveConfig(config);
}

}  // namespace sw::Halvex
