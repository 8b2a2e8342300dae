#include "base/files.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/error.h"
#include "base/file_descriptor.h"
#include "base/format.h"

namespace sw {
namespace {

FileDescriptor Open(const std::filesystem::path& path, int flags, mode_t mode = 0) {
    return FileDescriptor(open(path.c_str(), flags | O_CLOEXEC, mode));
}

[[noreturn]] void Fail(std::string_view action, const std::filesystem::path& path, int code) {
    throw IoError(Format("Cannot {0} \"{1}\": {2}.", action, path, std::generic_category().message(code)));
}

/// Makes a rename durable. Some file systems refuse, and the file is whole either way, so failure is ignored.
void SyncFolder(const std::filesystem::path& path) {
    const FileDescriptor folder = Open(path, O_RDONLY | O_DIRECTORY);
    if (folder) fsync(folder.Get());
}

}  // namespace

std::string ReadFile(const std::filesystem::path& path) {
    const FileDescriptor file = Open(path, O_RDONLY);
    if (!file) Fail("read", path, errno);
    std::string bytes;
    // Sized at once: grown by appending, a string keeps up to twice the file's size for as long as it lives.
    struct stat status{};
    if (fstat(file.Get(), &status) == 0 && S_ISREG(status.st_mode)) bytes.reserve(status.st_size);
    std::array<char, 16 * 1024> buffer;
    while (const ssize_t count = read(file.Get(), buffer.data(), buffer.size())) {
        if (count < 0 && errno != EINTR) Fail("read", path, errno);
        if (count > 0) bytes.append(buffer.data(), count);
    }
    return bytes;
}

void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, FileAccess access) {
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    CreateFolders(folder, access);

    static std::atomic<unsigned> writes = 0;
    const std::filesystem::path draft = folder / Format(".{0}-{1}.tmp", getpid(), writes++);
    unlink(draft.c_str());  // A killed process with the same id may have left one.
    const FileDescriptor file = Open(draft, O_WRONLY | O_CREAT | O_EXCL, access == FileAccess::OwnerOnly ? 0600 : 0666);
    if (!file) Fail("write", path, errno);
    if (!file.WriteAll(bytes) || fsync(file.Get()) != 0 || rename(draft.c_str(), path.c_str()) != 0) {
        const int code = errno;
        unlink(draft.c_str());
        Fail("write", path, code);
    }
    SyncFolder(folder);
}

void CreateFolders(const std::filesystem::path& path, FileAccess access) {
    std::error_code error;
    if (access == FileAccess::Default) {
        std::filesystem::create_directories(path, error);
        if (error) Fail("create the folder", path, error.value());
        return;
    }
    // One by one from the top, since create_directories gives the folders above the default access.
    std::filesystem::path folder;
    for (const std::filesystem::path& part : path) {
        folder /= part;
        if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) Fail("create the folder", folder, errno);
    }
    if (!std::filesystem::is_directory(path, error)) Fail("create the folder", path, ENOTDIR);
}

}  // namespace sw
