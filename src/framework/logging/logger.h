#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "framework/logging/logger_output.h"

namespace sw::Halvex {

/// "A", "A.B", "A.B.Class" and "A.B.Class.Method" for a method in `sw::A::B`; only "Class" for one directly in `sw`.
/// A lambda counts as the function that it is written in.
std::vector<std::string> CallerCategories(std::string_view functionSignature);

/// What stands behind `Log`. Any thread may write to it; only the main thread may change its outputs.
class Logger final : public Tracked {
public:
    using Loaders = std::vector<std::shared_ptr<ILoggerOutputConfigLoader>>;
    explicit Logger(Loaders loaders);

    void AddConfig(std::shared_ptr<ILoggerOutputConfig> config);
    void RemoveConfig(const ILoggerOutputConfig& config);

    void Log(Severity severity, const MessageArgs& message, const LogOptions& options = {}) const;
    /// Asks the default output when `config` is null.
    bool CanDisplayLog(const ILoggerOutputConfig* config, std::uint32_t priority, Severity severity,
                       std::source_location caller) const;

    /// Whether category filters apply at all.
    std::atomic<bool> autogenerateCategories = false;

private:
    struct OutputConfiguration {
        std::shared_ptr<ILoggerOutputConfig> config;
        const Type* outputType;
        std::shared_ptr<ILoggerOutput> output;
        Severity typeFilter;
        bool disablesBuiltInOutput;
        /// The most specific first.
        std::vector<CategoryConfig> sortedCategories;
    };
    using Outputs = std::vector<OutputConfiguration>;
    struct Caller {
        std::source_location location;
        std::optional<std::vector<std::string>> categories;
    };

    void OnConfigChanged(std::shared_ptr<ILoggerOutputConfig> newConfig,
                         std::shared_ptr<ILoggerOutputConfig> oldConfig);
    OutputConfiguration ProcessConfig(std::shared_ptr<ILoggerOutputConfig> config, const Outputs& registered) const;
    std::vector<CategoryConfig> SortedCategories(const ILoggerOutputConfig& config) const;
    bool IsAccepted(const OutputConfiguration& output, std::uint32_t priority, Severity severity, Caller& caller) const;
    std::shared_ptr<const Outputs> Snapshot() const;
    /// Takes the built-in output out, or puts it back, as the others ask.
    void Publish(Outputs outputs);

    Loaders loaders;
    std::optional<OutputConfiguration> builtInOutputConfiguration;
    bool isBuiltInOutputDisabled = false;
    mutable std::mutex mutex;
    std::shared_ptr<const Outputs> outputConfigurations = std::make_shared<Outputs>();
};

}  // namespace sw::Halvex
