/*
 * Translates a layer mask between its bits and a list of layer numbers, the form in which its
 * described property is read and written.
 */
#include "engine/physics/layer_mask.h"

#include <fmt/core.h>

#include "base/error.h"
#include "base/type_builder.h"

namespace sw {

void LayerMask::Describe(TypeBuilder<LayerMask>& type) {
    type.Property("layers", &LayerMask::Layers, &LayerMask::SetLayers);
}

std::vector<int> LayerMask::Layers() const {
    std::vector<int> layers;
    for (int layer = 0; layer < layerCount; ++layer) {
        if (Contains(layer)) layers.push_back(layer);
    }
    return layers;
}

void LayerMask::SetLayers(const std::vector<int>& layers) {
    bits = 0;
    for (const int layer : layers) {
        // `Of` is empty for -1 or 32, so `Contains` is false. Layers 8 and 9 give bits 0x300.
        if (!All().Contains(layer)) throw ArgumentError(fmt::format("Layers go from 0 to 31; {} is none.", layer));
        bits |= Of(layer).bits;
    }
}

}  // namespace sw
