#pragma once

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <fmt/core.h>

// Each *_fuzz.cpp includes this once and defines both functions.
namespace sw::fuzz {

void SetUp();
void Run(std::string_view input);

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
