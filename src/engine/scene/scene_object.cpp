/*
 * Keeps the tree of scene objects consistent while objects are created, copied, moved and posed.
 * Creation, copying and reparenting all link an object through `Place`, which unlinks it from its
 * old list, joins the new one and lets `Lifecycle` work out its activity again. Setters of the
 * local pose only mark world matrices as stale; `WorldMatrix` rebuilds them on demand from the
 * root down. Component searches from the header run on `VisitOwn` and `VisitTree`, which stop as
 * soon as a visitor returns false.
 */
#include "engine/scene/scene_object.h"

#include <algorithm>

#include "base/deep_copy.h"
#include "engine/scene/component.h"
#include "engine/scene/component_index.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene.h"

namespace sw {
namespace {

using ComponentPairs = std::vector<std::pair<Instance, Instance>>;

// Builds objects and components without copying component fields. `parent` must lie in the dormant
// scene, so that adding components here wakes none of them. Each original is paired with its copy
// for the later field pass.
Ref<SceneObject> CopyStructure(const SceneObject& original, SceneObject& parent, DeepCopy& copier,
                               ComponentPairs& pairs) {
    const Ref<SceneObject> copy = SceneObject::Create(original.name, &parent);
    copy->layer = original.layer;
    copy->SetActive(original.IsActiveSelf());
    copy->SetLocalPosition(original.LocalPosition());
    copy->SetLocalEuler(original.LocalEuler());
    copy->SetLocalScale(original.LocalScale());
    copier.Pair(InstanceOf(&original), InstanceOf(copy.Get()));
    for (const Ref<Component>& component : original.Components()) {
        // These references point into `pairs`, so they must be used before the next
        // `emplace_back`, which may move its elements.
        const auto& [from, to] =
            pairs.emplace_back(InstanceOf(component.Get()), InstanceOf(copy->AddComponent(component->GetType()).Get()));
        copier.Pair(from, to);
    }
    for (const Ref<SceneObject>& child : original.Children()) CopyStructure(*child, *copy, copier, pairs);
    return copy;
}

// A zero divisor leaves that axis as it is: (2, 3, 4) by (2, 0, 4) gives (1, 3, 1).
Vec3 DivideOrKeep(Vec3 value, Vec3 divisor) {
    for (int i = 0; i < 3; ++i) value[i] /= divisor[i] != 0 ? divisor[i] : 1;
    return value;
}

}  // namespace

void SceneObject::Describe(TypeBuilder<SceneObject>& type) {
    type.Base<Tracked>();
    type.Field("name", &SceneObject::name);
    type.Field("layer", &SceneObject::layer);
    type.Property("active", &SceneObject::IsActiveSelf, &SceneObject::SetActive);
    // Pose properties are local, and "rotation" is in Euler degrees, not a quaternion.
    type.Property("position", &SceneObject::LocalPosition, &SceneObject::SetLocalPosition);
    type.Property("rotation", &SceneObject::LocalEuler, &SceneObject::SetLocalEuler);
    type.Property("scale", &SceneObject::LocalScale, &SceneObject::SetLocalScale);
    type.Action("SetActive", &SceneObject::SetActive);
    type.Action("Destroy", &SceneObject::Destroy);
}

SceneObject::~SceneObject() = default;

Ref<SceneObject> SceneObject::Create(std::string name, Ref<SceneObject> parent) {
    SceneObject& object = Lifecycle::Adopt(std::make_shared<SceneObject>(Key(), std::move(name)));
    // A new object has neither parent nor scene until this call; `Siblings` must not be used
    // before it.
    object.Place(parent ? *parent->GetScene() : Scenes::Active(), parent);
    return &object;
}

Ref<SceneObject> SceneObject::Copy(Ref<SceneObject> newParent) const {
    return Copy(newParent, [](SceneObject&) {});
}

// Assembles the copy on a workbench in the dormant scene, so that an exception from any step
// leaves it there to be destroyed with the bench.
Ref<SceneObject> SceneObject::Copy(Ref<SceneObject> newParent, FunctionRef<void(SceneObject&)> prepare) const {
    const Workbench bench;
    DeepCopy copier;
    ComponentPairs pairs;
    const Ref<SceneObject> copy = CopyStructure(*this, bench.Root(), copier, pairs);
    // Fields wait until the whole structure exists, because a component may refer to an object
    // that comes later in the tree.
    for (const auto& [from, to] : pairs) copier.CopyFields(from, to);
    prepare(*copy);
    // Leaving the dormant scene is what lets the copy become active, so it comes after `prepare`.
    copy->Place(newParent ? *newParent->GetScene() : Scenes::Active(), newParent);
    return copy;
}

void SceneObject::Destroy() {
    Lifecycle::DestroyLater(*this);
}

void SceneObject::DestroyImmediate() {
    Lifecycle::DestroyNow(*this);
}

std::string SceneObject::Path() const {
    return parent ? parent->Path() + "/" + name : name;
}

void SceneObject::SetActive(bool active) {
    if (std::exchange(activeSelf, active) != active) Lifecycle::Refresh(*this);
}

Ref<Scene> SceneObject::GetScene() const {
    return parent ? parent->GetScene() : scene;
}

// Needs a parent or a scene. The list is the parent's children, or the scene's roots for a root.
std::vector<Ref<SceneObject>>& SceneObject::Siblings() const {
    return parent ? parent->children : scene->roots;
}

void SceneObject::Unlink() {
    // Must come before the fields are cleared, since `Siblings` finds the list through them. A new
    // object is in no list yet.
    if (parent || scene) std::erase(Siblings(), Ref(this));
    parent = nullptr;
    scene = nullptr;
}

void SceneObject::Place(Scene& itsScene, Ref<SceneObject> itsParent) {
    if (isDying) return;
    Unlink();
    parent = itsParent;
    // With a parent, `itsScene` is ignored and the scene follows from the parent chain.
    if (!parent) scene = &itsScene;
    Siblings().push_back(this);
    // Under a stale parent this object must be stale too, or `PoseChanged` would stop too early
    // later on.
    PoseChanged();
    Lifecycle::Refresh(*this);
}

void SceneObject::SetParent(Ref<SceneObject> newParent, Keep keep) {
    if (newParent == parent || isDying) return;
    // `IsInside` is true for the object itself, so this also rejects making it its own parent.
    if (newParent && newParent->IsInside(*this)) throw ArgumentError(Path() + " cannot become its own descendant.");
    if (keep == Keep::World) {
        // All three are read before the first setter, which would change them. The new local
        // values fit the new parent and give the old world pose only after `Place`. A world scale
        // of 6 under a parent scaled by 2 becomes a local 3.
        const Vec3 position = Position();
        const Quat rotation = Rotation();
        const Vec3 scale = WorldScale();
        SetLocalPosition(newParent ? newParent->ToLocal(position) : position);
        SetLocalRotation(newParent ? glm::inverse(newParent->Rotation()) * rotation : rotation);
        SetLocalScale(newParent ? DivideOrKeep(scale, newParent->WorldScale()) : scale);
    }
    Place(*GetScene(), newParent);
}

void SceneObject::MoveToScene(Scene& target) {
    // Keeps the world pose and leaves the object a root, so that `scene` is set for the
    // comparison.
    SetParent(nullptr);
    if (scene != &target) Place(target, nullptr);
}

int SceneObject::SiblingIndex() const {
    const auto& siblings = Siblings();
    return static_cast<int>(std::ranges::find(siblings, this, &Ref<SceneObject>::Get) - siblings.begin());
}

void SceneObject::SetSiblingIndex(int index) {
    auto& siblings = Siblings();
    std::erase(siblings, Ref(this));
    // The index counts among the remaining siblings. Moving A to 2 in A, B, C leaves B, C, clamps
    // to 0..2 and gives B, C, A.
    siblings.insert(siblings.begin() + std::clamp(index, 0, static_cast<int>(siblings.size())), this);
    Lifecycle::HierarchyChanged();
}

bool SceneObject::IsInside(const SceneObject& ancestor) const {
    return this == &ancestor || (parent && parent->IsInside(ancestor));
}

Ref<SceneObject> SceneObject::FindChild(std::string_view path) const {
    const std::size_t slash = path.find('/');
    for (const Ref<SceneObject>& child : children) {
        // Without a slash this compares the whole path. Only the first child with a matching name
        // is followed.
        if (child->name != path.substr(0, slash)) continue;
        return slash == std::string_view::npos ? child : child->FindChild(path.substr(slash + 1));
    }
    return nullptr;
}

Ref<SceneObject> SceneObject::FindDescendant(std::string_view wanted) const {
    for (const Ref<SceneObject>& child : children) {
        if (child->name == wanted) return child;
        if (const auto found = child->FindDescendant(wanted)) return found;
    }
    return nullptr;
}

std::uint64_t SceneObject::HierarchyVersion() {
    return Lifecycle::HierarchyVersion();
}

// A stale object has only stale descendants, so the walk can stop at the first one.
void SceneObject::PoseChanged() {
    // This holds because `WorldMatrix` refreshes every ancestor before it marks an object as
    // fresh.
    if (std::exchange(isWorldMatrixStale, true)) return;
    for (const Ref<SceneObject>& child : children) child->PoseChanged();
}

Vec3 SceneObject::LocalEuler() const {
    return localEuler ? *localEuler : ToEuler(localRotation);
}

void SceneObject::SetLocalPosition(Vec3 value) {
    localPosition = value;
    PoseChanged();
}

void SceneObject::SetLocalRotation(Quat value) {
    localRotation = glm::normalize(value);
    localEuler.reset();
    PoseChanged();
}

void SceneObject::SetLocalEuler(Vec3 degrees) {
    // After a quaternion was set, `localEuler` is empty and equals nothing, so the angles are then
    // applied in any case.
    if (localEuler == degrees) return;
    SetLocalRotation(FromEuler(degrees));
    // Must follow `SetLocalRotation`, which clears the remembered angles.
    localEuler = degrees;
}

void SceneObject::SetLocalScale(Vec3 value) {
    localScale = value;
    PoseChanged();
}

Quat SceneObject::Rotation() const {
    return parent ? parent->Rotation() * localRotation : localRotation;
}

// Takes the rotation out of the world matrix and reads the diagonal; what shear leaves beside the
// diagonal is dropped.
Vec3 SceneObject::WorldScale() const {
    const glm::mat3 unturned = glm::mat3_cast(glm::inverse(Rotation())) * glm::mat3(WorldMatrix());
    return {unturned[0].x, unturned[1].y, unturned[2].z};
}

void SceneObject::SetPosition(Vec3 value) {
    SetLocalPosition(parent ? parent->ToLocal(value) : value);
}

void SceneObject::SetRotation(Quat value) {
    SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * value : value);
}

const Mat4& SceneObject::WorldMatrix() const {
    if (isWorldMatrixStale) {
        worldMatrix = ComposeMatrix(localPosition, localRotation, localScale);
        if (parent) worldMatrix = parent->WorldMatrix() * worldMatrix;
        isWorldMatrixStale = false;
    }
    return worldMatrix;
}

Vec3 SceneObject::ToLocal(Vec3 worldPoint) const {
    const glm::mat3 linear(WorldMatrix());
    // At position (1, 0, 0) with scale 2, the world point (5, 0, 0) becomes (2, 0, 0). A zero
    // determinant has no inverse.
    return glm::determinant(linear) != 0 ? glm::inverse(linear) * (worldPoint - Position()) : Vec3();
}

Ref<Component> SceneObject::AddComponent(const Type& type) {
    return AddComponent(type, [](Component&) {});
}

Ref<Component> SceneObject::AddComponent(const Type& type, FunctionRef<void(Component&)> prepare) {
    std::shared_ptr<Component> created = type.Create<Component>();
    if (!created) throw ArgumentError(type.FullName() + " is no component, or its Describe does not name its base.");
    if (isDying) throw InvalidOperationError(Path() + " is being destroyed.");
    // Object, type, list and index are all set before `prepare`, so that it can already use and
    // find the component. Waking comes last.
    created->object = this;
    created->type = &type;
    const Ref<Component> component = &Lifecycle::Adopt(std::move(created));
    components.push_back(component);
    ComponentIndex::Add(*component);
    prepare(*component);
    Lifecycle::Wake(std::span(&component, 1));
    return component;
}

bool SceneObject::VisitOwn(Visitor visit) const {
    return std::ranges::all_of(components, [&](const Ref<Component>& component) { return visit(*component); });
}

bool SceneObject::VisitTree(Visitor visit, Inactive inactive) const {
    return VisitOwn(visit) && std::ranges::all_of(children, [&](const Ref<SceneObject>& child) {
               // A skipped child counts as visited, so the walk goes on to its siblings. The
               // child's own switch is tested, not its state in the hierarchy, so searches also
               // work inside the dormant scene.
               return (inactive == Inactive::Skip && !child->activeSelf) || child->VisitTree(visit, inactive);
           });
}

}  // namespace sw
