#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/config/config_node.h"
#include "framework/core/service.h"
#include "framework/logging/logger_output.h"

namespace sw::Halvex {

struct BuildFilterSettings {
    static void Describe(TypeBuilder<BuildFilterSettings>& type);

    /// The full name of an `ILoggerOutput`. An unknown one means the engine's console.
    std::string outputType = "Halvex.FilteredLogger.EngineConsoleOutput";
    Severity typeFilter = everySeverity;
    bool autogenerateCategories = true;
};

struct CategoryGroup {
    static void Describe(TypeBuilder<CategoryGroup>& type);

    std::string name = "New Group";
    std::vector<CategoryConfig> categories;
    // For authoring tools.
    bool disableNameChanges = false;
    bool disableCategoriesChanges = false;
};

class LoggerConfiguratorConfigNode : public JsonConfigNode, public ILoggerOutputConfig {
public:
    static constexpr std::string_view defaultFileName = "Logger Config Node";
    static void Describe(TypeBuilder<LoggerConfiguratorConfigNode>& type);

    /// Every build of this application counts as a release.
    const BuildFilterSettings& CurrentBuildFilterSettings() const { return releaseBuildFilterSettings; }

    std::vector<CategoryConfig> Categories() const override;
    Severity TypeFilter() const override { return CurrentBuildFilterSettings().typeFilter; }
    const Type& OutputProviderType() const override;
    bool DisableBuiltInOutput() const override { return true; }

    BuildFilterSettings releaseBuildFilterSettings{.typeFilter = Severity::Warning | Severity::Error,
                                                   .autogenerateCategories = false};
    BuildFilterSettings devBuildFilterSettings;
    BuildFilterSettings editorFilterSettings;
    CategoryGroup predefinedCategories{
        .name = "Predefined Categories", .disableNameChanges = true, .disableCategoriesChanges = true};
    std::vector<CategoryConfig> customCategories;
    std::vector<CategoryGroup> groupedCategories;
};

/// The older name.
class LoggerOutputConfig final : public LoggerConfiguratorConfigNode {};

/// Gives the logger its node of the local configuration, and again after each patch of it.
class LoggerConfiguratorOutputLoader final : public Tracked, public ILoggerOutputConfigLoader {
public:
    /// Null when no configuration could be loaded.
    static inline std::shared_ptr<LoggerConfiguratorConfigNode> node;

    bool AutogenerateCategories() const override;
    OutputConfig Load() override;
};

/// Services that log while they start are declared to come after it.
class ILoggerConfiguratorService : public virtual ICoreService {
public:
    static void Describe(TypeBuilder<ILoggerConfiguratorService>& type);
    virtual std::shared_ptr<ILoggerOutputConfig> GetLoggerOutputConfig() const = 0;
};

class LoggerConfiguratorService final : public AsyncCoreService, public ILoggerConfiguratorService {
public:
    static void Describe(TypeBuilder<LoggerConfiguratorService>& type);
    std::shared_ptr<ILoggerOutputConfig> GetLoggerOutputConfig() const override;

private:
    void OnInitialize(std::function<void(bool)> callback) override { callback(true); }
    void OnDeinitialize(std::function<void()> callback) override { callback(); }
};

}  // namespace sw::Halvex
