#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/function_ref.h"
#include "base/geometry.h"
#include "base/ref.h"
#include "base/type_builder.h"

namespace sw {

class Component;
class Scene;

/// Whether a search goes into objects that are switched off.
enum class Inactive { Skip, Include };
/// Which pose an object keeps when its parent changes.
enum class Keep { World, Local };

/// A named node of a scene, with a pose, ordered children and components. Hold it by `Ref`.
class SceneObject final : public Tracked {
    struct Key {};

public:
    static void Describe(TypeBuilder<SceneObject>& type);

    /// Active and empty, as the last child of `parent` or the last root of the active scene.
    static Ref<SceneObject> Create(std::string name, Ref<SceneObject> parent = {});
    SceneObject(Key, std::string itsName) : name(std::move(itsName)) {}
    SceneObject(const SceneObject&) = delete;
    ~SceneObject() override;

    /// A deep copy under `parent` with this object's name and local pose; references between the copied objects lead
    /// to the copies. `prepare` sees the copy before any `OnCreated` does.
    Ref<SceneObject> Copy(Ref<SceneObject> parent = {}) const;
    Ref<SceneObject> Copy(Ref<SceneObject> parent, FunctionRef<void(SceneObject&)> prepare) const;

    /// With its children, at the end of the frame; until then it goes on as before.
    void Destroy();
    void DestroyImmediate();

    std::string name;
    /// From 0 to 31.
    int layer = 0;
    /// The names from the root down, joined by "/".
    std::string Path() const;

    bool IsActiveSelf() const { return activeSelf; }
    bool IsActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool active);

    // Hierarchy.
    Ref<Scene> GetScene() const;
    Ref<SceneObject> Parent() const { return parent; }
    /// Without a parent it becomes a root of its scene.
    void SetParent(Ref<SceneObject> newParent, Keep keep = Keep::World);
    /// Makes it the last root of `target`.
    void MoveToScene(Scene& target);
    /// The live list: copy it before a loop that may add, move or remove children.
    const std::vector<Ref<SceneObject>>& Children() const { return children; }
    int SiblingIndex() const;
    /// Clamped.
    void SetSiblingIndex(int index);
    /// True for the object itself too.
    bool IsInside(const SceneObject& ancestor) const;
    /// By a path of child names, "Panel/Title".
    Ref<SceneObject> FindChild(std::string_view path) const;
    /// The first with that name, at any depth, in document order.
    Ref<SceneObject> FindDescendant(std::string_view wanted) const;
    /// Changes whenever any object is added, moved, reordered, switched or destroyed, or any component is added,
    /// switched or removed. For those who cache a walk of the hierarchy.
    static std::uint64_t HierarchyVersion();

    // Pose.
    Vec3 LocalPosition() const { return localPosition; }
    Quat LocalRotation() const { return localRotation; }
    Vec3 LocalScale() const { return localScale; }
    /// As they were set, so that 370 stays 370; after a quaternion was set, each in 0..360.
    Vec3 LocalEuler() const;
    void SetLocalPosition(Vec3 value);
    void SetLocalRotation(Quat value);
    void SetLocalScale(Vec3 value);
    void SetLocalEuler(Vec3 degrees);

    Vec3 Position() const { return WorldMatrix()[3]; }
    Quat Rotation() const;
    /// Exact only when no non-uniformly scaled ancestor is turned against it.
    Vec3 WorldScale() const;
    void SetPosition(Vec3 value);
    void SetRotation(Quat value);
    Vec3 Right() const { return Rotation() * Axis::right; }
    Vec3 Up() const { return Rotation() * Axis::up; }
    Vec3 Forward() const { return Rotation() * Axis::forward; }

    const Mat4& WorldMatrix() const;
    Vec3 ToWorld(Vec3 localPoint) const { return WorldMatrix() * Vec4(localPoint, 1); }
    /// Zero when the object is scaled to nothing.
    Vec3 ToLocal(Vec3 worldPoint) const;

    // Components. `T` may be a base class or an interface.
    /// On an active object, `OnCreated` and `OnEnabled` run inside the call, after `prepare`.
    template <class T>
    Ref<T> AddComponent(FunctionRef<void(T&)> prepare) {
        return AddComponent(TypeOf<T>(), [&](Component& added) { prepare(dynamic_cast<T&>(added)); }).template As<T>();
    }
    template <class T>
    Ref<T> AddComponent() {
        return AddComponent<T>([](T&) {});
    }
    Ref<Component> AddComponent(const Type& type);
    Ref<Component> AddComponent(const Type& type, FunctionRef<void(Component&)> prepare);
    /// The live list, like `Children`.
    const std::vector<Ref<Component>>& Components() const { return components; }

    template <class T>
    Ref<T> GetComponent() const {
        return First<T>([this](Visitor visit) { VisitOwn(visit); });
    }
    template <class T>
    std::vector<Ref<T>> GetComponents() const {
        return Every<T>([this](Visitor visit) { VisitOwn(visit); });
    }
    /// Itself first, whether active or not, then its descendants in document order.
    template <class T>
    Ref<T> GetComponentInChildren(Inactive inactive = Inactive::Skip) const {
        return First<T>([&](Visitor visit) { VisitTree(visit, inactive); });
    }
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(Inactive inactive = Inactive::Skip) const {
        return Every<T>([&](Visitor visit) { VisitTree(visit, inactive); });
    }
    /// Itself first, then upwards; active or not.
    template <class T>
    Ref<T> GetComponentInParent() const {
        return First<T>([this](Visitor visit) {
            for (const SceneObject* at = this; at && at->VisitOwn(visit);) at = at->parent.Get();
        });
    }

private:
    friend class Lifecycle;
    friend class Scene;
    friend class Scenes;
    /// Returns whether to go on.
    using Visitor = FunctionRef<bool(Component&)>;

    template <class T, class Walk>
    static Ref<T> First(Walk walk) {
        T* found = nullptr;
        walk([&](auto& component) { return !(found = dynamic_cast<T*>(&component)); });
        return found;
    }
    template <class T, class Walk>
    static std::vector<Ref<T>> Every(Walk walk) {
        std::vector<Ref<T>> found;
        walk([&](auto& component) {
            if (T* match = dynamic_cast<T*>(&component)) found.push_back(match);
            return true;
        });
        return found;
    }
    bool VisitOwn(Visitor visit) const;
    bool VisitTree(Visitor visit, Inactive inactive) const;

    std::vector<Ref<SceneObject>>& Siblings() const;
    void Place(Scene& itsScene, Ref<SceneObject> itsParent);
    void Unlink();
    void PoseChanged();

    Ref<Scene> scene;  // of a root only
    Ref<SceneObject> parent;
    std::vector<Ref<SceneObject>> children;
    std::vector<Ref<Component>> components;

    Vec3 localPosition;
    Quat localRotation;
    Vec3 localScale{1};
    std::optional<Vec3> localEuler = Vec3();
    mutable Mat4 worldMatrix;
    mutable bool isWorldMatrixStale = true;

    bool activeSelf = true;
    bool activeInHierarchy = false;
    bool isDying = false;
};

/// Copies the component's object and gives the copy's counterpart of the component.
template <class T>
Ref<T> CopyObjectOf(const Ref<T>& component, Ref<SceneObject> parent = {}) {
    const auto originals = component->Object().template GetComponents<T>();
    const auto index = std::ranges::find(originals, component) - originals.begin();
    Ref<T> counterpart;
    component->Object().Copy(parent, [&](SceneObject& copy) { counterpart = copy.GetComponents<T>().at(index); });
    return counterpart;
}

}  // namespace sw
