/*
 * Scales a vector axis by axis, or flattens it: (1, 2, 3) becomes (1, 0, 3).
 */
#pragma once

#include "base/geometry.h"

namespace sw::KVT::Vector3Extensions {

inline Vec3 Multiply(Vec3 vector, float x, float y, float z) {
    return vector * Vec3(x, y, z);
}

inline Vec3 Flatten(Vec3 vector) {
    return {vector.x, 0, vector.z};
}

}  // namespace sw::KVT::Vector3Extensions
