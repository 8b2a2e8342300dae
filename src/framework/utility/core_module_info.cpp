/*
 * Reads the packaged JSON list of modules on first use and answers later queries from memory.
 * Modules parses the resource into a map by id, Versions derives a second map of id to version
 * text from it, and HasKey and ModulesSorted work on those two maps.
 */
#include "framework/utility/core_module_info.h"

#include <algorithm>

#include "base/text.h"
#include "engine/assets/resources.h"
#include "framework/json/json.h"
#include "framework/logging/log.h"
#include "framework/utility/file_utility.h"

namespace sw::Halvex {

void CoreModuleData::Describe(TypeBuilder<CoreModuleData>& type) {
    type.Field("id", &CoreModuleData::id);
    type.Field("version", &CoreModuleData::version);
    type.Field("displayName", &CoreModuleData::displayName);
}

Version CoreModuleData::GetVersion() const {
    // Parses just the part before the first slash, so "6.1.2/beta" gives 6.1.2.
    return Version::TryParse(Split(version, '/').front()).value_or(Version{0, 0, 0});
}

std::optional<std::string> CoreModuleData::Stream() const {
    const std::vector<std::string> parts = Split(version, '/');
    // "6.1.2/beta" splits into two parts and gives "beta"; "6.1.2" has one part and gives nothing.
    return parts.size() > 1 ? std::optional(parts[1]) : std::nullopt;
}

const OrderedMap<std::string, CoreModuleData>& CoreModuleInfo::Modules() {
    static std::optional<OrderedMap<std::string, CoreModuleData>> modules;
    if (modules) return *modules;
    // The map is set before anything is parsed, so after a throw below the next call returns what
    // was gathered.
    modules.emplace();

    const std::optional<std::string> text = Resources::FindText(resourceLoadPath);
    if (!text) Log::ErrorFormat("[{0}] Could not load resource {1}", "CoreModuleInfo", resourceLoadPath);
    for (const auto& entry :
         Serialization::Json::DeserializeFromString<std::vector<CoreModuleData>>(text.value_or(""))) {
        if (!modules->try_emplace(entry.id, entry).second) {
            throw ArgumentError(Format("The module '{0}' is listed twice in {1}.", entry.id, resourceLoadPath));
        }
    }
    return *modules;
}

const OrderedMap<std::string, std::string>& CoreModuleInfo::Versions() {
    // If Modules throws, this static stays uninitialized and the next call builds it again.
    static const OrderedMap<std::string, std::string> versions = [] {
        OrderedMap<std::string, std::string> texts;
        for (const auto& [id, entry] : Modules()) texts[id] = entry.version;
        return texts;
    }();
    return versions;
}

bool CoreModuleInfo::HasKey(const std::string& moduleId) {
    return Versions().contains(moduleId);
}

std::vector<CoreModuleData> CoreModuleInfo::ModulesSorted() {
    std::vector<CoreModuleData> sorted;
    for (const auto& [id, entry] : Modules()) sorted.push_back(entry);
    // Stable, so names that differ only in case keep the map's order.
    std::ranges::stable_sort(
        sorted, [](const auto& a, const auto& b) { return CompareIgnoreCase(a.displayName, b.displayName) < 0; });
    return sorted;
}

std::filesystem::path CoreModuleInfo::FullFilePath() {
    return Application::DataPath() / relativeFilePath;
}

}  // namespace sw::Halvex
