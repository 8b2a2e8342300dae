#include "base/temp_folder.h"

#include "base/files.h"
#include "base/guid.h"

namespace sw {

TempFolder::TempFolder() : path(std::filesystem::temp_directory_path() / ("sparkwheel-" + NewGuid())) {
    CreateFolders(path);
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

}  // namespace sw
