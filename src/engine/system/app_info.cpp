/*
 * Looks up the application's identity in the settings on each call and keeps no copy of its own.
 */
#include "engine/system/app_info.h"

#include "engine/settings.h"

namespace sw {

std::string AppInfo::PackageId() {
    return Settings::Get("app.package_id");
}

std::string AppInfo::Version() {
    return Settings::Get("app.version");
}

std::string AppInfo::InstallerName() {
    return Settings::Get("app.installer");
}

bool AppInfo::IsDevelopmentBuild() {
    return Settings::GetBool("app.development_build");
}

}  // namespace sw
