#pragma once

#include <memory>
#include <vector>

#include "base/immortal.h"
#include "engine/physics/triggers.h"

namespace sw {

class Dynamics;
class FixedJoint;
class RigidBody;

/// What is enabled now, in the order of enabling. For the physics' own use.
struct PhysicsWorld {
    static PhysicsWorld& Get() {
        static Immortal<PhysicsWorld> world;
        return *world;
    }

    std::vector<Collider*> colliders;
    std::vector<RigidBody*> bodies;
    std::vector<FixedJoint*> joints;
    Triggers triggers;
    /// Exists only while there is a dynamic body.
    std::shared_ptr<Dynamics> dynamics;
};

}  // namespace sw
