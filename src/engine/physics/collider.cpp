/*
 * Gives colliders their form and place in the world on demand. The bounds and closest-point
 * queries go through `CurrentSolid`, which lets the subclass shape a cached `Solid` at the
 * object's world scale and then places it. Enabling and disabling keep up the list in
 * `PhysicsWorld` that the queries, the solver and the triggers are given.
 */
#include "engine/physics/collider.h"

#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/solid.h"
#include "engine/render/renderer.h"

namespace sw {

void Collider::Describe(TypeBuilder<Collider>& type) {
    type.Base<Component>();
    type.Field("center", &Collider::center);
    type.Field("isTrigger", &Collider::isTrigger);
}

Ref<RigidBody> Collider::AttachedBody() const {
    // The object itself comes first, so its own body wins over one further up. A disabled body is
    // passed over and the search goes on above it.
    for (const SceneObject* at = &Object(); at; at = at->Parent().Get()) {
        if (const auto body = at->GetComponent<RigidBody>(); body && body->IsEnabled()) return body;
    }
    return nullptr;
}

Bounds Collider::WorldBounds() const {
    return CurrentSolid().WorldBounds();
}

Vec3 Collider::ClosestPoint(Vec3 point) const {
    return CurrentSolid().NearestTo(point).point;
}

const Solid& Collider::CurrentSolid() const {
    if (!cachedSolid) cachedSolid = std::make_shared<Solid>();
    // Shaping comes before placing, which takes the bounds from the shape. Both run on each call,
    // as fields and pose may change unannounced; the solid itself skips what is unchanged. The
    // next call overwrites what the returned reference shows.
    Shape(*cachedSolid, Object().WorldScale());
    cachedSolid->Place(WorldCenter(), Object().Rotation());
    return *cachedSolid;
}

void Collider::OnEnabled() {
    PhysicsWorld::Get().colliders.push_back(this);
}

void Collider::OnDisabled() {
    std::erase(PhysicsWorld::Get().colliders, this);
}

void BoxCollider::Describe(TypeBuilder<BoxCollider>& type) {
    type.Base<Collider>();
    type.Field("size", &BoxCollider::size);
}

void BoxCollider::Shape(Solid& solid, Vec3 scale) const {
    // A mirrored scale counts by its size: 1 x 2 x 1 at scale (-2, 1, 1) gives half sizes (1, 1,
    // 0.5).
    solid.MakeBox(glm::abs(size * scale) / 2.0f);
}

void SphereCollider::Describe(TypeBuilder<SphereCollider>& type) {
    type.Base<Collider>();
    type.Field("radius", &SphereCollider::radius);
}

void SphereCollider::Shape(Solid& solid, Vec3 scale) const {
    // A radius of 0.5 at scale (1, -3, 2) gives 0.5, 1.5 and 1, of which 1.5 is taken.
    const Vec3 radii = glm::abs(scale * radius);
    solid.MakeRound(std::max({radii.x, radii.y, radii.z}), 0);
}

void CapsuleCollider::Describe(TypeBuilder<CapsuleCollider>& type) {
    type.Base<Collider>();
    type.Field("radius", &CapsuleCollider::radius);
    type.Field("height", &CapsuleCollider::height);
}

void CapsuleCollider::Shape(Solid& solid, Vec3 scale) const {
    solid.MakeCapsule(radius, height, scale);
}

void ConvexCollider::Describe(TypeBuilder<ConvexCollider>& type) {
    type.Base<Collider>();
    type.Field("points", &ConvexCollider::points);
}

void ConvexCollider::Shape(Solid& solid, Vec3 scale) const {
    solid.MakeHull(points.empty() ? MeshPoints() : points, scale);
}

const std::vector<Vec3>& ConvexCollider::MeshPoints() const {
    // Collected once and then kept. While no mesh yields points the list stays empty, and each
    // call looks again.
    if (!meshPoints.empty()) return meshPoints;
    if (const auto renderer = GetComponent<MeshRenderer>(); renderer && renderer->mesh) {
        for (const auto& vertex : renderer->mesh->GetGeometry().vertices) meshPoints.push_back(vertex.position);
    }
    return meshPoints;
}

}  // namespace sw
