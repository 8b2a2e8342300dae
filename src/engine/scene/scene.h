#pragma once

#include <string>
#include <vector>

#include "base/event.h"
#include "engine/scene/component.h"

namespace sw {

/// A named list of root objects. They are destroyed when it is unloaded.
class Scene final : public Tracked {
public:
    explicit Scene(std::string itsName, bool dormant = false) : name(std::move(itsName)), isDormant(dormant) {}

    const std::string& Name() const { return name; }
    /// The live list: copy it before a loop that may add, move or remove roots.
    const std::vector<Ref<SceneObject>>& Roots() const { return roots; }
    /// Nothing in a dormant scene is active in the hierarchy.
    bool IsDormant() const { return isDormant; }

private:
    friend class SceneObject;
    friend class Scenes;

    std::string name;
    bool isDormant;
    std::vector<Ref<SceneObject>> roots;
};

/// The scenes that are loaded.
class Scenes {
public:
    /// Where new roots go. Before the first load it is empty and has no name.
    static Scene& Active();
    /// Without the dormant one.
    static std::vector<Ref<Scene>> All();
    /// Holds templates, and objects under construction.
    static Scene& Dormant();

    /// Replaces the active scene with the resource `name`; other scenes stay. A faulty file throws `FormatError` with
    /// file and line, and changes nothing.
    static Scene& Load(const std::string& name);
    /// Adds the resource `name` as one more scene.
    static Scene& LoadAdditive(const std::string& name);
    static inline Event<Ref<Scene>> loaded;

    /// An empty scene that lasts until it is unloaded.
    static Scene& Create(std::string name);
    static Ref<Scene> Find(std::string_view name);
    static void Unload(Scene& scene);
    static void UnloadAll();

    /// Makes the object a root of the scene "Persistent", which no load replaces.
    static void KeepAcrossLoads(SceneObject& object);

    /// The first in any scene, in document order. Disabled components count. `T` may be an interface.
    template <class T>
    static Ref<T> FindComponent(Inactive inactive = Inactive::Skip) {
        return SceneObject::First<T>([&](SceneObject::Visitor visit) { Visit(visit, inactive); });
    }
    template <class T>
    static std::vector<Ref<T>> FindComponents(Inactive inactive = Inactive::Skip) {
        return SceneObject::Every<T>([&](SceneObject::Visitor visit) { Visit(visit, inactive); });
    }
    static Ref<SceneObject> FindObject(std::string_view name, Inactive inactive = Inactive::Skip);

private:
    static Scene& Load(const std::string& name, bool replacesActive);
    static void Visit(SceneObject::Visitor visit, Inactive inactive);
};

/// A place in the dormant scene to assemble objects before any of them is created. What is still on it when it goes
/// out of scope, as after an error, is destroyed.
class Workbench {
public:
    Workbench();
    Workbench(const Workbench&) = delete;
    ~Workbench();

    SceneObject& Root() const { return *root; }

private:
    Ref<SceneObject> root;
};

}  // namespace sw
