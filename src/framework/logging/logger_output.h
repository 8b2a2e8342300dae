#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "base/event.h"
#include "base/type.h"
#include "framework/logging/log.h"

namespace sw::Halvex {

/// A filter for the messages of one namespace, class or method, named with dots: "Halvex.Advertisements".
struct CategoryConfig {
    static void Describe(TypeBuilder<CategoryConfig>& type);
    static Severity EvaluateSeverityFilter(bool info, bool warning, bool error);
    static Severity EvaluateSeverityFilter(std::span<const bool, 3> flags);

    std::string category;
    Severity logTypeFilter = everySeverity;
    std::uint32_t minimumPriority = defaultPriority;
    /// For authoring tools.
    bool readOnlyCategory = false;
};

/// Implementations list it among their described bases. Any thread may call them.
class ILoggerOutput {
public:
    virtual ~ILoggerOutput() = default;
    virtual void Log(const LogMessage& message, Severity severity, const LogOptions& options) = 0;
};

class ILoggerOutputConfig {
public:
    virtual ~ILoggerOutputConfig() = default;
    /// The logger reads all of these once, when the configuration is added.
    virtual std::vector<CategoryConfig> Categories() const = 0;
    virtual Severity TypeFilter() const = 0;
    virtual const Type& OutputProviderType() const = 0;
    virtual bool DisableBuiltInOutput() const = 0;
};

class ILoggerOutputConfigLoader {
public:
    using OutputConfig = std::shared_ptr<ILoggerOutputConfig>;

    virtual ~ILoggerOutputConfigLoader() = default;
    virtual bool AutogenerateCategories() const = 0;
    /// May give null.
    virtual OutputConfig Load() = 0;

    /// The new configuration, then the old one. Either may be null.
    Event<OutputConfig, OutputConfig> loggerOutputConfigChangedFrom;
};

/// Writes to standard output.
class ConsoleOutput final : public ILoggerOutput {
public:
    static void Describe(TypeBuilder<ConsoleOutput>& type);
    void Log(const LogMessage& message, Severity severity, const LogOptions& options) override;
};

/// Writes to `EngineLog`.
class EngineConsoleOutput final : public ILoggerOutput {
public:
    static void Describe(TypeBuilder<EngineConsoleOutput>& type);
    void Log(const LogMessage& message, Severity severity, const LogOptions& options) override;
};

/// Everything, to the engine's console.
class BuiltInOutputConfig final : public ILoggerOutputConfig {
public:
    std::vector<CategoryConfig> Categories() const override { return {}; }
    Severity TypeFilter() const override { return everySeverity; }
    const Type& OutputProviderType() const override;
    bool DisableBuiltInOutput() const override { return false; }
};

class BuiltInOutputConfigLoader final : public ILoggerOutputConfigLoader {
public:
    bool AutogenerateCategories() const override { return !config->Categories().empty(); }
    OutputConfig Load() override { return config; }

private:
    OutputConfig config = std::make_shared<BuiltInOutputConfig>();
};

}  // namespace sw::Halvex
