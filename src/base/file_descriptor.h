#pragma once

#include <string_view>
#include <utility>

#include <unistd.h>

namespace sw {

/// Owns what `open` returned. Tests false when that failed.
class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int opened) : number(opened) {}
    FileDescriptor(FileDescriptor&& other) noexcept : number(std::exchange(other.number, -1)) {}
    FileDescriptor& operator=(FileDescriptor other) noexcept {
        std::swap(number, other.number);
        return *this;
    }
    ~FileDescriptor() {
        if (number >= 0) close(number);
    }

    int Get() const { return number; }
    explicit operator bool() const { return number >= 0; }

    /// After a failure, `errno` tells why.
    [[nodiscard]] bool WriteAll(std::string_view bytes) const;

private:
    int number = -1;
};

}  // namespace sw
