/*
 * Keeps the list of log outputs and decides for each message which of them receive it. Loaders
 * supply configurations, ProcessConfig turns each into an output with its filters, and Publish
 * replaces the shared list as a whole. Log and CanDisplayLog work on a Snapshot of that list and
 * both decide through IsAccepted, so a check and a real message follow the same rules. Changes
 * copy the list, edit the copy and publish it, which is why they must not run at the same time as
 * one another.
 */
#include "framework/logging/logger.h"

#include <algorithm>

#include "base/text.h"
#include "base/type_builder.h"

namespace sw::Halvex {
namespace {

std::string QualifiedName(std::string_view signature) {
    std::string name;
    int templateDepth = 0;
    // The anonymous namespace is removed first because its parenthesis would end the loop early.
    // Template arguments are skipped and the parameter list ends the name: "void
    // sw::A::Box<int>::Put(int)" gives "void sw::A::Box::Put", and the cut at the last space then
    // drops the return type.
    for (const char c : Replace(signature, "(anonymous namespace)::", "")) {
        templateDepth += (c == '<') - (c == '>');
        if (templateDepth > 0 || c == '>') continue;
        if (c == '(') break;
        name += c;
    }
    return name.substr(name.find_last_of(" *&") + 1);
}

}  // namespace

std::vector<std::string> CallerCategories(std::string_view functionSignature) {
    std::vector<std::string> categories = Split(QualifiedName(functionSignature), "::", EmptyParts::Remove);
    if (!categories.empty() && categories.front() == "sw") categories.erase(categories.begin());
    if (categories.size() == 2) categories.pop_back();
    // Each name is joined to the finished one before it, so A, B, Class, Method become "A", "A.B",
    // "A.B.Class", "A.B.Class.Method". With only two names left, the last was dropped above.
    for (std::size_t i = 1; i < categories.size(); ++i) categories[i] = categories[i - 1] + "." + categories[i];
    return categories;
}

Logger::Logger(Loaders itsLoaders) : loaders(std::move(itsLoaders)) {
    // Without loaders the category filters are on; otherwise at least one loader that delivered a
    // configuration must ask for them.
    bool autogenerate = loaders.empty();
    for (const auto& loader : loaders) {
        loader->loggerOutputConfigChangedFrom.Subscribe(this, &Logger::OnConfigChanged);
        if (auto config = loader->Load()) {
            AddConfig(std::move(config));
            autogenerate |= loader->AutogenerateCategories();
        }
    }
    autogenerateCategories = autogenerate;
}

void Logger::OnConfigChanged(std::shared_ptr<ILoggerOutputConfig> newConfig,
                             std::shared_ptr<ILoggerOutputConfig> oldConfig) {
    // The old configuration must go first: both arguments may be the same object, and AddConfig
    // would then only warn about a duplicate and keep the old filters.
    if (oldConfig) RemoveConfig(*oldConfig);
    if (newConfig) AddConfig(std::move(newConfig));
    autogenerateCategories = std::ranges::any_of(loaders, &ILoggerOutputConfigLoader::AutogenerateCategories);
}

void Logger::AddConfig(std::shared_ptr<ILoggerOutputConfig> config) {
    Outputs outputs = *Snapshot();
    if (std::ranges::find(outputs, config, &OutputConfiguration::config) != outputs.end()) {
        return Log(Severity::Warning, {"You are trying to load already loaded config."});
    }
    // If this throws, only the local copy is lost and the published list stays as it was.
    outputs.push_back(ProcessConfig(config, outputs));
    if (dynamic_cast<const BuiltInOutputConfig*>(config.get())) builtInOutputConfiguration = outputs.back();
    Publish(std::move(outputs));
}

void Logger::RemoveConfig(const ILoggerOutputConfig& config) {
    Outputs outputs = *Snapshot();
    std::erase_if(outputs, [&](const OutputConfiguration& output) { return output.config.get() == &config; });
    Publish(std::move(outputs));
}

void Logger::Publish(Outputs outputs) {
    const bool isDisabled = std::ranges::any_of(outputs, &OutputConfiguration::disablesBuiltInOutput);
    // The previous state tells whether the built-in output was taken out earlier. Only then is it
    // put back; otherwise it would be listed twice.
    const bool wasDisabled = std::exchange(isBuiltInOutputDisabled, isDisabled);
    if (builtInOutputConfiguration && isDisabled) {
        std::erase_if(outputs, [&](const auto& output) { return output.config == builtInOutputConfiguration->config; });
    } else if (builtInOutputConfiguration && wasDisabled) {
        outputs.push_back(*builtInOutputConfiguration);
    }
    // The lock covers just the exchange of the pointer. A thread that is still logging holds the
    // old list through its snapshot.
    const std::scoped_lock lock(mutex);
    outputConfigurations = std::make_shared<Outputs>(std::move(outputs));
}

std::shared_ptr<const Logger::Outputs> Logger::Snapshot() const {
    const std::scoped_lock lock(mutex);
    return outputConfigurations;
}

Logger::OutputConfiguration Logger::ProcessConfig(std::shared_ptr<ILoggerOutputConfig> config,
                                                  const Outputs& registered) const {
    const Type& type = config->OutputProviderType();
    // Configurations with the same output type share one output object; a new one is created only
    // for the first of them.
    const auto sameKind = std::ranges::find(registered, &type, &OutputConfiguration::outputType);
    const auto output = sameKind != registered.end() ? sameKind->output : type.Create<ILoggerOutput>();
    if (!output) throw ArgumentError(type.FullName() + " is no log output.");
    // The filters are copied here, so a later change in the configuration has no effect until it
    // is removed and added again.
    return {config, &type, output, config->TypeFilter(), config->DisableBuiltInOutput(), SortedCategories(*config)};
}

std::vector<CategoryConfig> Logger::SortedCategories(const ILoggerOutputConfig& config) const {
    std::vector<CategoryConfig> all = config.Categories();
    // More dots mean more specific: "A.B.Class" comes before "A.B", and that before "A". The sort
    // is stable, so among duplicates the one listed first in the configuration is kept.
    std::ranges::stable_sort(all, std::greater(),
                             [](const CategoryConfig& filter) { return std::ranges::count(filter.category, '.'); });
    std::vector<CategoryConfig> distinct;
    std::vector<std::string> duplicates;
    for (const CategoryConfig& filter : all) {
        if (std::ranges::find(distinct, filter.category, &CategoryConfig::category) == distinct.end()) {
            distinct.push_back(filter);
        } else if (std::ranges::find(duplicates, filter.category) == duplicates.end()) {
            duplicates.push_back(filter.category);
        }
    }
    const auto warning = [&] {
        return Format(
            "Output config '{0}' contains duplicate categories:\n{1}\nFirst found category will be used and duplicates "
            "will be removed. Remove duplicates from config to get rid of this warning.",
            InstanceOf(&config).type->FullName(), Join(duplicates, "\n"));
    };
    // The configuration being processed is not published yet, so this warning reaches only the
    // outputs registered before it.
    if (!duplicates.empty()) Log(Severity::Warning, {warning});
    return distinct;
}

bool Logger::IsAccepted(const OutputConfiguration& output, std::uint32_t priority, Severity severity,
                        Caller& caller) const {
    if (!Accepts(output.typeFilter, severity)) return false;
    if (output.sortedCategories.empty() || !autogenerateCategories) return true;
    // Worked out at most once per message, and only when an output has category filters to
    // compare; the result is kept in `caller` for the next outputs.
    if (!caller.categories) caller.categories = CallerCategories(caller.location.function_name());
    for (const CategoryConfig& filter : output.sortedCategories) {
        if (std::ranges::find(*caller.categories, filter.category) == caller.categories->end()) continue;
        // The first match decides alone. If "A.B" asks for priority 2 and "A" for 0, a message of
        // priority 0 from `sw::A::B::Class` is refused, although "A" would take it.
        return Accepts(filter.logTypeFilter, severity) && filter.minimumPriority <= priority;
    }
    return true;
}

void Logger::Log(Severity severity, const MessageArgs& message, const LogOptions& options) const {
    Caller caller{message.format.caller};
    // Formatting waits until an output asks for the text. The lambda refers to `message`, so it
    // must not be used after this call.
    const auto text = [&] { return message.GetMessage(); };
    const auto outputs = Snapshot();
    for (const OutputConfiguration& output : *outputs) {
        if (!IsAccepted(output, options.priority, severity, caller)) continue;
        output.output->Log({text, caller.location}, severity, options);
    }
}

bool Logger::CanDisplayLog(const ILoggerOutputConfig* config, std::uint32_t priority, Severity severity,
                           std::source_location location) const {
    const auto outputs = Snapshot();
    const auto output = std::ranges::find_if(*outputs, [&](const OutputConfiguration& candidate) {
        return config ? candidate.config.get() == config : candidate.disablesBuiltInOutput;
    });
    // Where nothing takes its place, the default is the built-in output, which shows everything.
    Caller caller{location};
    return output == outputs->end() || IsAccepted(*output, priority, severity, caller);
}

}  // namespace sw::Halvex
