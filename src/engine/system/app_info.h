#pragma once

#include <string>
#include <string_view>

namespace sw {

/// Facts about the application. The functions read the settings under "app.".
class AppInfo {
public:
    static constexpr std::string_view productName = "Sparkwheel";
    static constexpr std::string_view companyName = "Halvex";
    static constexpr std::string_view engineVersion = "1.0.0";
    /// The plug-ins and the servers know phones only, and the payment service pays no other platform.
    static constexpr std::string_view platformName = "Android";
    static constexpr bool isEditor = false;

    static std::string PackageId();
    static std::string Version();
    /// The package of the store that installed the application; empty when unknown.
    static std::string InstallerName();
    static bool IsDevelopmentBuild();
};

}  // namespace sw
