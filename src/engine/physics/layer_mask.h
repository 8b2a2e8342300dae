#pragma once

#include <cstdint>
#include <vector>

#include "base/type.h"

namespace sw {

/// A set of object layers, empty by default. Scene files list the numbers: `mask="8, 9"`.
struct LayerMask {
    static void Describe(TypeBuilder<LayerMask>& type);

    static constexpr int layerCount = 32;
    static constexpr LayerMask All() { return {~std::uint32_t{0}}; }
    /// Empty for a number that is no layer.
    static constexpr LayerMask Of(int layer) { return {layer >= 0 && layer < layerCount ? 1u << layer : 0u}; }

    constexpr bool Contains(int layer) const { return (bits & Of(layer).bits) != 0; }
    constexpr LayerMask operator|(LayerMask other) const { return {bits | other.bits}; }
    bool operator==(const LayerMask&) const = default;

    std::vector<int> Layers() const;
    void SetLayers(const std::vector<int>& layers);

    std::uint32_t bits = 0;
};

}  // namespace sw
