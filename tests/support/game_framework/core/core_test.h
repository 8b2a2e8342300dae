#pragma once

#include <gmock/gmock.h>

#include "base/type_registry.h"
#include "game_framework/core/register_types.h"
#include "support/engine_run.h"

namespace sw::test {

/// A running engine that knows the game framework's core classes, one frame past start-up.
class GameCoreTest : public testing::Test {
protected:
    GameCoreTest() {
        StartEngine();
        KVT::RegisterCoreTypes(TypeRegistry::Global());
        Frames();
    }
};

MATCHER_P3(IsAt, x, y, z, "") {
    *result_listener << "is (" << arg.x << ", " << arg.y << ", " << arg.z << ")";
    return glm::distance(arg, Vec3(x, y, z)) < 0.01f;
}

}  // namespace sw::test
