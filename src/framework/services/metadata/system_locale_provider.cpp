/*
 * Works out the device's language and region, from Java's default locale or, if that cannot be
 * read, from the engine's device facts, and stores them for other code to read.
 */
#include "framework/services/metadata/system_locale_provider.h"

#include <algorithm>

#include "base/format.h"
#include "base/text.h"
#include "engine/system/device.h"
#include "framework/logging/log.h"
#include "platform/plugin_bridge.h"

namespace sw::Halvex {
namespace {

// Rejects an empty code and area numbers such as 419, which a Java locale can hold in place of a
// country.
bool IsRegionCode(std::string_view code) {
    return code.size() == 2 && std::ranges::all_of(code, [](char letter) { return letter >= 'A' && letter <= 'Z'; });
}

DeviceLocale PlatformLocale() {
    try {
        const auto locale = Platform::PluginClass("java.util.Locale").Call<Platform::PluginObject>("getDefault");
        // A failure in either call drops both values, so the locale returned never mixes the two
        // sources.
        const std::string country = ToUpper(locale.Call<std::string>("getCountry"));
        return {.language = ToLower(locale.Call<std::string>("getLanguage")), .region = country};
    } catch (const Platform::PluginError& error) {
        Log::Warning(Format("The platform's locale cannot be read, so the system's is used: {0}", error.what()));
        return Device::Facts().locale;
    }
}

}  // namespace

void SystemLocaleProvider::Initialize() {
    const DeviceLocale locale = PlatformLocale();
    const bool hasRegion = IsRegionCode(locale.region);
    // For es-419 the name becomes es alone, and the region comes from the device facts instead.
    regionInfo = {hasRegion ? locale.region : Device::Facts().locale.region};
    cultureInfo = {.name = hasRegion ? locale.Tag() : locale.language, .twoLetterIsoLanguageName = locale.language};
}

}  // namespace sw::Halvex
