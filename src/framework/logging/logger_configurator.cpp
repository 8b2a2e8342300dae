/*
 * Supplies the logger with its output, severity filter and categories from a node of the local
 * configuration. The loader fetches the node, keeps it in a static field and raises an event when
 * the node is updated, upon which the logger reads it anew. The service hands out that same node
 * and loads nothing itself. The Describe functions register the names under which reflection knows
 * the types and fields.
 */
#include "framework/logging/logger_configurator.h"

#include <algorithm>

#include "base/format.h"
#include "framework/config/config_tools.h"
#include "framework/core/service_declaration.h"
#include "framework/logging/log.h"
#include "framework/utility/reflection_utility.h"

namespace sw::Halvex {

void BuildFilterSettings::Describe(TypeBuilder<BuildFilterSettings>& type) {
    type.Field("outputType", &BuildFilterSettings::outputType);
    type.Field("typeFilter", &BuildFilterSettings::typeFilter);
    type.Field("autogenerateCategories", &BuildFilterSettings::autogenerateCategories);
}

void CategoryGroup::Describe(TypeBuilder<CategoryGroup>& type) {
    type.Field("name", &CategoryGroup::name);
    type.Field("categories", &CategoryGroup::categories);
    type.Field("disableNameChanges", &CategoryGroup::disableNameChanges);
    type.Field("disableCategoriesChanges", &CategoryGroup::disableCategoriesChanges);
}

void LoggerConfiguratorConfigNode::Describe(TypeBuilder<LoggerConfiguratorConfigNode>& type) {
    using Node = LoggerConfiguratorConfigNode;
    type.Name("Halvex.FilteredLoggerConfigurator.LoggerConfiguratorConfigNode")
        .Mark(assemblyMark, "LoggerConfigurator");
    type.Base<JsonConfigNode>();
    type.Field("releaseBuildFilterSettings", &Node::releaseBuildFilterSettings);
    type.Field("devBuildFilterSettings", &Node::devBuildFilterSettings);
    type.Field("editorFilterSettings", &Node::editorFilterSettings);
    type.Field("predefinedCategories", &Node::predefinedCategories);
    type.Field("customCategories", &Node::customCategories);
    type.Field("groupedCategories", &Node::groupedCategories);
}

// The order matters, because the logger keeps the first of several filters for the same category:
// a predefined one wins over a custom one, and that over one from a group.
std::vector<CategoryConfig> LoggerConfiguratorConfigNode::Categories() const {
    std::vector<CategoryConfig> merged = predefinedCategories.categories;
    std::ranges::copy(customCategories, std::back_inserter(merged));
    for (const CategoryGroup& group : groupedCategories)
        std::ranges::copy(group.categories, std::back_inserter(merged));
    return merged;
}

const Type& LoggerConfiguratorConfigNode::OutputProviderType() const {
    const Type* type = ReflectionUtility::GetTypeIncludingFormerNames(CurrentBuildFilterSettings().outputType);
    // A type that is missing, abstract or no log output is replaced here, because the logger has
    // to create an object of the returned type and throws when it gets none.
    return type && type->Is<ILoggerOutput>() && !type->IsAbstract() ? *type : TypeOf<EngineConsoleOutput>();
}

bool LoggerConfiguratorOutputLoader::AutogenerateCategories() const {
    // Without a node the answer is false. With one, the release settings count, where this is off
    // by default, so categories are ignored until the configuration turns them on.
    return node && node->CurrentBuildFilterSettings().autogenerateCategories;
}

ILoggerOutputConfigLoader::OutputConfig LoggerConfiguratorOutputLoader::Load() {
    // Load may run again and receive the same node; without this step each update would then be
    // announced more than once.
    if (node) node->updatedExternallyEvent.UnsubscribeAll(this);
    try {
        node = ConfigTools::LoadConfig()->GetConfigNode<LoggerConfiguratorConfigNode>();
    } catch (const Error& error) {
        // The framework's start meets the same error, and reports it in full.
        Log::Warning(Format("The logger's configuration cannot be loaded: {0}", error));
        // Null makes the logger add nothing for this loader, so the built-in output is not
        // displaced by it.
        node = nullptr;
    }
    // The node is passed as both new and old: the object stays the same and only its content has
    // changed, so the logger has to remove it and add it again.
    if (node) node->updatedExternallyEvent.Subscribe(this, [this] { loggerOutputConfigChangedFrom.Raise(node, node); });
    return node;
}

void ILoggerConfiguratorService::Describe(TypeBuilder<ILoggerConfiguratorService>& type) {
    DescribeService(type)
        .TypeKey("loggerConfiguratorServiceType", "Halvex.FilteredLoggerConfigurator.LoggerConfiguratorService")
        .FailsTheStart();
}

void LoggerConfiguratorService::Describe(TypeBuilder<LoggerConfiguratorService>& type) {
    type.Name("Halvex.FilteredLoggerConfigurator.LoggerConfiguratorService");
    type.FormerName("FilteredLoggerConfigurator.LoggerConfigurator");
    type.FormerName("FilteredLoggerConfigurator.LoggerConfiguratorService");
    DescribeService<ILoggerConfiguratorService>(type).Requires<>();
}

std::shared_ptr<ILoggerOutputConfig> LoggerConfiguratorService::GetLoggerOutputConfig() const {
    // Null until the loader has run, and also after a failed load.
    return LoggerConfiguratorOutputLoader::node;
}

}  // namespace sw::Halvex
