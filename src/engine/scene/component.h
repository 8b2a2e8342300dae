#pragma once

#include <array>
#include <string>
#include <vector>

#include "base/ref.h"
#include "base/task.h"
#include "base/type.h"
#include "engine/scene/scene_object.h"

namespace sw {

/// Behaviour on a `SceneObject`, which owns it. The engine catches and logs whatever a step throws.
///
/// Constructors take no arguments and cannot reach the object; fields are filled after them and before `OnCreated`.
class Component : public Tracked {
public:
    static void Describe(TypeBuilder<Component>& type);

    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& Object() const;
    const Type& GetType() const { return *type; }

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value);
    /// True between `OnEnabled` and `OnDisabled`.
    bool IsActiveAndEnabled() const { return isLive; }

    /// Removes this component, not its object, at the end of the frame.
    void Destroy();
    void DestroyImmediate();

    template <class T>
    Ref<T> GetComponent() const {
        return Object().GetComponent<T>();
    }

    /// Makes a task stop when the object is deactivated, or now if it is inactive. Other tasks of the component stop
    /// only when it is destroyed.
    Task<> StartRoutine(Task<> routine);
    void StopAllRoutines();

protected:
    /// Once, when the object is first active, even if the component is disabled. All components that become active
    /// together are created before any of them is enabled.
    virtual void OnCreated() {}
    virtual void OnEnabled() {}
    /// Once, in the start step of the first frame in which the component is active and enabled.
    virtual void OnStarted() {}
    /// Also before `OnDestroyed`.
    virtual void OnDisabled() {}
    /// Only if `OnCreated` ran. References to what dies together with it still work.
    virtual void OnDestroyed() {}

    /// These three reach the components of active objects. `OnPause(false)` also follows the first scene's load.
    virtual void OnPause(bool /*paused*/) {}
    virtual void OnFocus(bool /*focused*/) {}
    virtual void OnQuit() {}

private:
    friend class SceneObject;
    friend class Lifecycle;
    enum Step { frameStep, lateFrameStep, physicsStep, stepCount };
    static constexpr int unlisted = -1;

    // Override these freely. They are private because these defaults take the component off the step's list, which
    // a call from an override would do by accident.
    virtual void OnFrame();
    virtual void OnLateFrame();
    virtual void OnPhysicsStep();

    SceneObject* object = nullptr;
    const Type* type = nullptr;
    std::vector<Task<>> routines;
    std::array<int, stepCount> stepIndex{unlisted, unlisted, unlisted};
    std::array<bool, stepCount> skipsStep{};
    bool enabled = true;
    bool isCreated = false;
    bool isLive = false;
    bool isStarted = false;
    bool isDying = false;
};

}  // namespace sw
