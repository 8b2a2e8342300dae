#pragma once

#include <filesystem>

namespace sw {

/// A new empty folder that is removed, with all that is in it, when this object goes.
class TempFolder {
public:
    TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();

    const std::filesystem::path path;
};

}  // namespace sw
