#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "base/type.h"
#include "base/version.h"

namespace sw::Halvex {

struct CoreModuleData {
    static void Describe(TypeBuilder<CoreModuleData>& type);

    /// 0.0.0 when the text is no version number.
    Version GetVersion() const;
    std::optional<std::string> Stream() const;

    std::string id;
    /// A number and perhaps a release stream: "6.1.2/beta".
    std::string version;
    std::string displayName;
};

/// The packaged list of the framework's modules, read once.
class CoreModuleInfo {
public:
    static constexpr const char* fileName = "CoreModuleVersions";
    static constexpr const char* fileExtension = ".json";
    static constexpr const char* resourceLoadPath = "Core/CoreModuleVersions";
    static constexpr const char* relativeFilePath = "Core/Resources/Core/CoreModuleVersions.json";
    static constexpr const char* installerXmlPath = "Assets/Core/Settings/Installer.xml";

    /// By id. The first call throws `ArgumentError` at a repeated id; the entries before it stay.
    static const OrderedMap<std::string, CoreModuleData>& Modules();
    static const OrderedMap<std::string, std::string>& Versions();
    static bool HasKey(const std::string& moduleId);
    /// By display name.
    static std::vector<CoreModuleData> ModulesSorted();
    static std::filesystem::path FullFilePath();
    /// The list is packaged, so there is nothing to do at run time.
    static void CreateModuleList() {}
};

/// The module installer's file, for authoring tools.
namespace InstallerXml {

struct Module {
    std::string id;
    std::string version;
    std::string subscriptionStream;
};

struct Modules {
    std::vector<Module> modules;
};

struct InstalledModules {
    Modules moduleRoot;
};

}  // namespace InstallerXml
}  // namespace sw::Halvex
