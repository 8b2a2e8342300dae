#pragma once

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <fmt/core.h>

#include "base/temp_folder.h"
#include "engine/settings.h"
#include "engine/storage/folders.h"

// Each *_fuzz.cpp includes this once and defines both functions.
namespace sw::fuzz {

void SetUp();
void Run(std::string_view input);

/// The engine's settings, read in a folder of the run's own, as a reader that logs or reads settings needs them.
inline void LoadSettings() {
    static const TempFolder folder;
    Folders::Use(folder.path);
    Settings::Load();
}

/// A broken promise is a finding, like a crash.
inline void Require(bool holds, std::string_view promise) {
    if (holds) return;
    fmt::print(stderr, "Broken: {}\n", promise);
    std::abort();
}

}  // namespace sw::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    sw::fuzz::SetUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    sw::fuzz::Run({reinterpret_cast<const char*>(data), size});
    return 0;
}
