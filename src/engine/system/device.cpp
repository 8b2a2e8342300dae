/*
 * Gathers facts about the machine from system files, environment variables and system calls. The
 * first call to Device::Facts runs ReadFacts; later calls return the same object, including
 * whatever callers have written into it. UniqueId stands apart: it lives in a file of the data
 * folder and is read again on each call.
 */
#include "engine/system/device.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <thread>

#include <fmt/core.h>
#include <sys/utsname.h>
#include <unistd.h>

#include "base/files.h"
#include "base/guid.h"
#include "base/immortal.h"
#include "base/text.h"
#include "engine/render/screen.h"
#include "engine/storage/folders.h"

namespace sw {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t idLength = 32;

constexpr std::pair<std::string_view, std::string_view> languageNames[] = {
    {"ar", "Arabic"},    {"cs", "Czech"},      {"da", "Danish"},     {"de", "German"},  {"el", "Greek"},
    {"en", "English"},   {"es", "Spanish"},    {"fi", "Finnish"},    {"fr", "French"},  {"he", "Hebrew"},
    {"hi", "Hindi"},     {"hu", "Hungarian"},  {"id", "Indonesian"}, {"it", "Italian"}, {"ja", "Japanese"},
    {"ko", "Korean"},    {"nb", "Norwegian"},  {"nl", "Dutch"},      {"pl", "Polish"},  {"pt", "Portuguese"},
    {"ro", "Romanian"},  {"ru", "Russian"},    {"sv", "Swedish"},    {"th", "Thai"},    {"tr", "Turkish"},
    {"uk", "Ukrainian"}, {"vi", "Vietnamese"}, {"zh", "Chinese"},
};

/// The rest of the file's first line that begins with `prefix`; empty without one.
std::string LineAfter(const fs::path& file, std::string_view prefix = {}) {
    // A file that cannot be opened yields no lines, so it gives the same empty result as a missing
    // prefix.
    std::ifstream input(file);
    for (std::string line; std::getline(input, line);) {
        if (line.starts_with(prefix)) return line.substr(prefix.size());
    }
    return {};
}

std::string_view FirstVariable(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        // A variable that is set but empty counts as unset, and the next name is tried.
        if (const char* value = std::getenv(name); value && *value) return value;
    }
    return {};
}

std::string ReadTimeZone() {
    constexpr std::string_view folder = "zoneinfo/";
    std::string zone(FirstVariable({"TZ"}));
    std::error_code noLink;
    if (zone.empty()) zone = fs::read_symlink("/etc/localtime", noLink).string();
    // "/usr/share/zoneinfo/Europe/Vienna" becomes "Europe/Vienna"; a value without that folder,
    // such as "CET", stays as it is.
    if (const auto at = zone.find(folder); at != std::string::npos) zone.erase(0, at + folder.size());
    return zone.empty() ? "UTC" : zone;
}

DeviceFacts ReadFacts() {
    utsname system{};
    uname(&system);
    // The processor count may be reported as 0 when unknown, hence the minimum of 1. Memory is
    // bytes shifted down to megabytes: 4194304 pages of 4096 bytes give 16384.
    DeviceFacts facts{
        .name = system.nodename,
        .model = LineAfter("/sys/class/dmi/id/product_name"),
        .operatingSystem = fmt::format("{} {}", system.sysname, system.release),
        .processor = LineAfter("/proc/cpuinfo", "model name\t: "),
        .processorCount = static_cast<int>(std::max(1U, std::thread::hardware_concurrency())),
        .memoryMegabytes = static_cast<int>(sysconf(_SC_PHYS_PAGES) * sysconf(_SC_PAGESIZE) >> 20),
        .locale = DeviceLocale::Parse(FirstVariable({"LC_ALL", "LC_MESSAGES", "LANG"})),
        .timeZone = ReadTimeZone(),
    };
    if (facts.model.empty()) facts.model = "PC";
    // Some architectures have no "model name" line in cpuinfo, and the machine type then stands
    // in.
    if (facts.processor.empty()) facts.processor = system.machine;
    return facts;
}

}  // namespace

DeviceLocale DeviceLocale::Parse(std::string_view name) {
    // "de_AT.UTF-8" is cut to "de_AT", then split into "de" and "AT".
    name = name.substr(0, name.find_first_of(".@"));
    const std::string_view language = name.substr(0, name.find_first_of("_-"));
    // For a bare "de" the region would start at 3, past the end, where substr throws; the minimum
    // makes it 2 and the region empty.
    const std::string_view region = name.substr(std::min(language.size() + 1, name.size()));
    DeviceLocale locale;
    // "C", "POSIX" and an empty name end here and give en-US.
    if (language.size() != 2 && language.size() != 3) return locale;
    locale.language = language;
    // A region of another length, such as the "419" of "es-419", leaves "US" in place.
    if (region.size() == 2) locale.region = region;
    return locale;
}

std::string DeviceLocale::Tag() const {
    return language + "-" + region;
}

std::string_view DeviceLocale::LanguageName() const {
    for (const auto& [code, name] : languageNames) {
        if (code == language) return name;
    }
    return "Unknown";
}

DeviceFacts& Device::Facts() {
    static Immortal<DeviceFacts> facts(ReadFacts());
    return *facts;
}

ScreenOrientation Device::Orientation() {
    // A square screen counts as portrait.
    return Screen::Width() > Screen::Height() ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
}

std::string Device::UniqueId() {
    const fs::path file = Folders::Data() / "device-id";
    std::string id = LineAfter(file);
    // An absent, empty or cut-off file fails the length test and gets a new id.
    if (id.size() == idLength) return id;
    id = Replace(NewGuid(), "-", "");
    // Stored before it is returned, so that the next call and the next run read the same id.
    WriteFileAtomically(file, id, FileAccess::OwnerOnly);
    return id;
}

}  // namespace sw
