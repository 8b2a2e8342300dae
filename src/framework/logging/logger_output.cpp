/*
 * Builds severity masks from on/off choices and writes messages to standard output or to
 * `EngineLog`. Both outputs ignore the options and act on one severity at a time, so an empty or
 * combined mask writes nothing. The built-in configuration picks the engine output by giving its
 * type.
 */
#include "framework/logging/logger_output.h"

#include <cstdio>

#include "base/type_builder.h"
#include "engine/log/engine_log.h"

namespace sw::Halvex {

void CategoryConfig::Describe(TypeBuilder<CategoryConfig>& type) {
    type.Field("category", &CategoryConfig::category);
    type.Field("logTypeFilter", &CategoryConfig::logTypeFilter);
    type.Field("minimumPriority", &CategoryConfig::minimumPriority);
    type.Field("readOnlyCategory", &CategoryConfig::readOnlyCategory);
}

// For example, (true, false, true) gives `Info | Error`, and three times false gives `None`.
Severity CategoryConfig::EvaluateSeverityFilter(bool info, bool warning, bool error) {
    using enum Severity;
    return (info ? Info : None) | (warning ? Warning : None) | (error ? Error : None);
}

// The order of the flags is info, warning, error. The fixed size of the span keeps the three
// indexes in range.
Severity CategoryConfig::EvaluateSeverityFilter(std::span<const bool, 3> flags) {
    return EvaluateSeverityFilter(flags[0], flags[1], flags[2]);
}

void ConsoleOutput::Describe(TypeBuilder<ConsoleOutput>& type) {
    type.Name("Halvex.FilteredLogger.ConsoleOutput").Base<ILoggerOutput>();
}

void ConsoleOutput::Log(const LogMessage& message, Severity severity, const LogOptions&) {
    if (severity == Severity::Info || severity == Severity::Warning || severity == Severity::Error) {
        // `puts` adds the line break itself and stops at a null character inside the text.
        std::puts(message.Text().c_str());
    }
}

void EngineConsoleOutput::Describe(TypeBuilder<EngineConsoleOutput>& type) {
    type.Name("Halvex.FilteredLogger.EngineConsoleOutput").Base<ILoggerOutput>();
}

void EngineConsoleOutput::Log(const LogMessage& message, Severity severity, const LogOptions&) {
    switch (severity) {
        case Severity::Info: return EngineLog::Info(message.Text(), message.caller);
        case Severity::Warning: return EngineLog::Warning(message.Text(), message.caller);
        case Severity::Error: return EngineLog::Error(message.Text(), message.caller);
        default: return;
    }
}

const Type& BuiltInOutputConfig::OutputProviderType() const {
    return TypeOf<EngineConsoleOutput>();
}

}  // namespace sw::Halvex
