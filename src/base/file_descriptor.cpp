/*
 * Writes a whole buffer to a descriptor, carrying on after short writes and after calls that a
 * signal interrupted.
 */
#include "base/file_descriptor.h"

#include <cerrno>

namespace sw {

bool FileDescriptor::WriteAll(std::string_view bytes) const {
    while (!bytes.empty()) {
        const ssize_t written = write(number, bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR) return false;
        if (written > 0) bytes.remove_prefix(written);
    }
    return true;
}

}  // namespace sw
