#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"

namespace sw {

/// What the solver knows of one `RigidBody` with its colliders, or of one collider without a body.
/// It copies the components' state in before a step and the result out after it, so they never call it.
class Actor {
public:
    Actor(btDynamicsWorld& itsWorld, Component& itsOwner);
    Actor(const Actor&) = delete;
    ~Actor();

    void BeforeStep(float seconds);
    void AfterStep();
    void Present(float share);
    /// Notices that someone else has moved a dynamic body's object.
    void AdoptMove();

    bool IsAwake() const { return build.isDynamic && solverBody.isActive(); }
    /// Whether it is not dynamic and its object has moved since the step before.
    bool IsCarried() const { return !build.isDynamic && solverBody.isActive(); }
    btRigidBody& SolverBody() { return solverBody; }
    /// From the world to the solver's space of this body, as its object stands now.
    btTransform WorldToBody() const;
    /// Counts the changes that make joints on it out of date.
    int Revision() const { return revision; }

    const Ref<Component> owner;
    /// Absent for a lone collider.
    const Ref<RigidBody> body;
    std::vector<Ref<Collider>> colliders;

private:
    struct Pose {
        Vec3 position;
        Quat rotation;
        bool operator==(const Pose&) const = default;
    };
    struct Part {
        std::shared_ptr<btConvexShape> shape;
        /// From the owner's object, without its scale.
        Pose offset;
        bool operator==(const Part& other) const;
    };
    /// All that the solver's body must be made anew for.
    struct Build {
        std::vector<Part> parts;
        LayerMask layers;
        LayerMask ignoredLayers;
        float mass = 0;
        bool isDynamic = false;
        bool operator==(const Build&) const = default;
    };

    Pose ObjectPose() const;
    btTransform SolverPose(const Pose& pose) const;
    void Survey(Build& result) const;
    void Rebuild();
    void Teleport(const Pose& pose);
    void Drive();
    void Follow(float seconds);
    void WakeNeighbours();

    btDynamicsWorld& world;
    Build build;
    Build surveyed;
    std::optional<btCompoundShape> compound;
    btRigidBody solverBody{0, nullptr, nullptr};
    Vec3 centerOfMass;
    int revision = 0;

    /// The object's pose at both ends of the last step.
    Pose from;
    Pose to;
    /// The pose that the object was last given, and how it read back; the two differ by rounding.
    Pose placed;
    Pose shown;
};

}  // namespace sw
