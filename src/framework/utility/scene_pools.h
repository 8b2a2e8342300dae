#pragma once

#include <string>

#include "base/class_name.h"
#include "engine/scene/component.h"
#include "framework/utility/object_pool.h"

namespace sw::Halvex {

/// The original of a `TemplateObjectPool`: an object, or the name of a template resource. One that is missing goes to
/// `Exceptions::Throw`, and if that returns, the pool fails at its first element.
struct PoolTemplate {
    PoolTemplate(Ref<SceneObject> object);
    PoolTemplate(const std::string& resourcePath);
    PoolTemplate(const char* resourcePath) : PoolTemplate(std::string(resourcePath)) {}
    template <std::derived_from<Component> T>
    PoolTemplate(const Ref<T>& component) : PoolTemplate(component ? Ref(&component->Object()) : Ref<SceneObject>()) {}

    /// At the world's origin, unturned.
    Ref<SceneObject> Copy(Ref<SceneObject> parent, bool applyScale) const;
    void ReportMissingComponent(const Type& type) const;

    Ref<SceneObject> original;
};

template <class T>
struct PoolCallbacks {
    std::function<void(Ref<T>)> objectCreated;
    std::function<void(Ref<T>)> willDestroyObject;
    std::function<void(Ref<T>)> objectTaken;
    std::function<void(Ref<T>)> objectReturned;
};

/// Copies of one object, handed out as they are or by their component `T`. It never activates or deactivates them.
template <class T = SceneObject>
class TemplateObjectPool final : public BaseObjectPool<Ref<T>> {
public:
    explicit TemplateObjectPool(PoolTemplate itsTemplate, Ref<SceneObject> itsParent = {},
                                bool applyTemplateScale = false, PoolCallbacks<T> itsCallbacks = {})
        : source(itsTemplate), parent(itsParent), applyScale(applyTemplateScale), callbacks(std::move(itsCallbacks)) {
        ValidateTemplate();
    }

private:
    static constexpr bool isOfObjects = std::same_as<T, SceneObject>;

    void ValidateTemplate() {
        if (source.original && !ElementOf(source.original)) source.ReportMissingComponent(TypeOf<T>());
    }
    static Ref<T> ElementOf(const Ref<SceneObject>& object) {
        if constexpr (isOfObjects) {
            return object;
        } else {
            return object->GetComponent<T>();
        }
    }
    static void Tell(const std::function<void(Ref<T>)>& callback, const Ref<T>& element) {
        if (callback) callback(element);
    }

    Ref<T> CreateElement() override {
        if (!ElementOf(source.original)) throw InvalidOperationError("The pool has no usable template.");
        const Ref<T> element = ElementOf(source.Copy(parent, applyScale));
        Tell(callbacks.objectCreated, element);
        return element;
    }
    void DestroyElement(const Ref<T>& element) override {
        Tell(callbacks.willDestroyObject, element);
        if (!element) return;
        if constexpr (isOfObjects) {
            element->Destroy();
        } else {
            element->Object().Destroy();
        }
    }
    void OnObjectTaken(const Ref<T>& element) override { Tell(callbacks.objectTaken, element); }
    void OnObjectReturned(const Ref<T>& element) override { Tell(callbacks.objectReturned, element); }

    PoolTemplate source;
    Ref<SceneObject> parent;
    bool applyScale;
    PoolCallbacks<T> callbacks;
};

/// Components that all sit on one object of the active scene.
template <class T>
class ComponentObjectPool final : public BaseObjectPool<Ref<T>> {
public:
    const Ref<SceneObject> hostObject = SceneObject::Create(FullClassName(typeid(ComponentObjectPool)) + "Root");

private:
    Ref<T> CreateElement() override { return hostObject->template AddComponent<T>(); }
    void DestroyElement(const Ref<T>& element) override {
        if (element) element->Destroy();
    }
};

}  // namespace sw::Halvex
