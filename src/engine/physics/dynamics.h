#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/actor.h"
#include "engine/physics/physics_world.h"

namespace sw {

/// The solver, kept in step with the enabled colliders, bodies and joints.
class Dynamics {
public:
    Dynamics();
    Dynamics(const Dynamics&) = delete;
    ~Dynamics();

    void Step(const PhysicsWorld& enabled, float seconds);
    void Present(float share);

private:
    class Link;

    void Regroup(const PhysicsWorld& enabled);
    void UpdateLinks(const PhysicsWorld& enabled);
    std::shared_ptr<Actor> FindActor(const Component* owner) const;

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

    /// Parents come before their children, whose poses they change.
    std::vector<std::shared_ptr<Actor>> actors;
    std::vector<std::unique_ptr<Link>> links;
    std::optional<std::uint64_t> groupedVersion;
    bool isAtRest = false;
};

}  // namespace sw
