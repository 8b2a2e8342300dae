#pragma once

#include <memory>
#include <vector>

#include "engine/scene/component.h"

namespace sw {

class Collider;
class RigidBody;
class Solid;

/// For components that want to hear of triggers. Those on the objects of both colliders, and of their bodies, are
/// told in the physics step, enabled or not, while their object is active. A collider that is switched off leaves;
/// one that is destroyed goes without a word.
class IColliderListener {
public:
    virtual ~IColliderListener() = default;
    virtual void OnColliderEnter(Ref<Collider> /*other*/) {}
    virtual void OnColliderExit(Ref<Collider> /*other*/) {}
};

/// A volume that follows its object's pose and scale, on its object's layer. Fields may change at any time.
class Collider : public Component {
public:
    static void Describe(TypeBuilder<Collider>& type);

    /// The nearest enabled body on its object or above it. Without one, the collider is an immovable obstacle.
    Ref<RigidBody> AttachedBody() const;
    Vec3 WorldCenter() const { return Object().ToWorld(center); }
    Bounds WorldBounds() const;
    /// The point itself when it is inside.
    Vec3 ClosestPoint(Vec3 point) const;

    /// The volume as it lies in the world now. For the physics' own use.
    const Solid& CurrentSolid() const;

    Vec3 center;
    /// Stops nothing, and reports the colliders that come and go to `IColliderListener`s.
    bool isTrigger = false;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    /// Gives `solid` this collider's form at a world scale.
    virtual void Shape(Solid& solid, Vec3 scale) const = 0;

    mutable std::shared_ptr<Solid> cachedSolid;
};

class BoxCollider : public Collider {
public:
    static void Describe(TypeBuilder<BoxCollider>& type);

    Vec3 size{1};

private:
    void Shape(Solid& solid, Vec3 scale) const override;
};

/// Stays round: it takes the largest of its object's scales.
class SphereCollider : public Collider {
public:
    static void Describe(TypeBuilder<SphereCollider>& type);

    float radius = 0.5f;

private:
    void Shape(Solid& solid, Vec3 scale) const override;
};

/// Along its object's y axis.
class CapsuleCollider : public Collider {
public:
    static void Describe(TypeBuilder<CapsuleCollider>& type);

    float radius = 0.5f;
    /// From tip to tip.
    float height = 2;

private:
    void Shape(Solid& solid, Vec3 scale) const override;
};

/// The convex hull of `points`, or without any, of the first mesh that its object shows.
class ConvexCollider : public Collider {
public:
    static void Describe(TypeBuilder<ConvexCollider>& type);

    std::vector<Vec3> points;

private:
    void Shape(Solid& solid, Vec3 scale) const override;
    const std::vector<Vec3>& MeshPoints() const;

    mutable std::vector<Vec3> meshPoints;
};

}  // namespace sw
