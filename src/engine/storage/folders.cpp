/*
 * Chooses the writable folders once at startup and hands out their paths, while the packaged
 * folder is found from the executable and needs no choice.
 */
#include "engine/storage/folders.h"

#include <cstdlib>

#include <fmt/core.h>
#include <unistd.h>

#include "base/error.h"
#include "base/immortal.h"

namespace sw {
namespace {

namespace fs = std::filesystem;

constexpr const char* folderName = "sparkwheel";

struct WritableFolders {
    fs::path data;
    fs::path persistent;
    fs::path cache;
};

// Empty until `Use` succeeds, which `InUse` reports as an error.
std::optional<WritableFolders>& Chosen() {
    static Immortal<std::optional<WritableFolders>> chosen;
    return *chosen;
}

const WritableFolders& InUse() {
    if (!Chosen()) throw InvalidOperationError("No data folder has been chosen yet.");
    return *Chosen();
}

fs::path UserFolder(const char* variable, const char* belowHome) {
    // A relative path in the variable is ignored, and the folder below HOME is used instead.
    if (const char* set = std::getenv(variable); set && fs::path(set).is_absolute()) return fs::path(set) / folderName;
    const char* home = std::getenv("HOME");
    if (!home || !*home) throw IoError("There is no home folder to keep the game in. Choose a folder with --data-dir.");
    return fs::path(home) / belowHome / folderName;
}

fs::path MakeWritable(const fs::path& folder) {
    std::error_code error;
    // True only for a folder that was just created, so the permissions of an existing one are left
    // alone.
    if (fs::create_directories(folder, error)) fs::permissions(folder, fs::perms::owner_all, error);
    // Checked only without an earlier error, so that the first cause is the one reported.
    if (!error && access(folder.c_str(), W_OK | X_OK) != 0) error.assign(errno, std::generic_category());
    if (error) {
        throw IoError(fmt::format("Cannot write to the folder {}: {}. Choose another with --data-dir.", folder.string(),
                                  error.message()));
    }
    return fs::absolute(folder);
}

}  // namespace

void Folders::Use(const std::optional<fs::path>& dataFolder) {
    // Filled completely before it is stored, so a folder that fails leaves the earlier choice in
    // force.
    WritableFolders folders;
    folders.data = MakeWritable(dataFolder ? *dataFolder : UserFolder("XDG_DATA_HOME", ".local/share"));
    folders.persistent = MakeWritable(folders.data / "files");
    folders.cache = MakeWritable(dataFolder ? folders.data / "cache" : UserFolder("XDG_CACHE_HOME", ".cache"));
    Chosen() = std::move(folders);
}

const fs::path& Folders::Data() {
    return InUse().data;
}

const fs::path& Folders::Persistent() {
    return InUse().persistent;
}

const fs::path& Folders::Cache() {
    return InUse().cache;
}

const fs::path& Folders::Packaged() {
    // Follows the link to the running executable, so the working directory does not matter.
    static Immortal<fs::path> packaged(fs::read_symlink("/proc/self/exe").parent_path() / "assets");
    return *packaged;
}

}  // namespace sw
