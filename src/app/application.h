#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sw {

namespace Sandbox {
class Sandbox;
}

struct LaunchOptions {
    std::optional<std::filesystem::path> dataFolder;
    /// Unpredictable without one.
    std::optional<std::uint64_t> seed;
    /// Each "KEY=VALUE".
    std::vector<std::string> settings;
    /// A file in assets/scenes.
    std::string scene = "main";
    /// The link that opened the application, if any.
    std::string link;
};

/// The whole system, from its start to its first scene, and its orderly end. One per process. Its owner runs the
/// frames with `Engine::RunFrame`.
class Application {
public:
    /// Throws an error fit to show to the user.
    explicit Application(const LaunchOptions& options);
    Application(const Application&) = delete;
    ~Application();

    Sandbox::Sandbox& GetSandbox() const { return *sandbox; }

private:
    std::unique_ptr<Sandbox::Sandbox> sandbox;
};

}  // namespace sw
