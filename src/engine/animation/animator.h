#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string_view>

#include "base/event.h"
#include "engine/animation/humanoid.h"
#include "engine/scene/component.h"

namespace sw {

class AnimatorController;
class AnimatorPlayback;
class ArmRig;

struct AnimatorStateInfo {
    /// Lives as long as the controller.
    std::string_view name;
    /// In seconds, at speed 1.
    float length = 0;
    /// 1 at the end; a looping state counts on.
    float normalizedTime = 0;
};

/// Plays the states of a controller on its object and those around it (docs/animation.md).
///
/// Calls take effect in the next animation step, and may be made before creation or while inactive. Disabling the
/// animator freezes it; deactivating its object puts the animated fields back and returns to the first states.
class Animator : public Component {
public:
    static void Describe(TypeBuilder<Animator>& type);
    Animator();
    ~Animator() override;

    /// Read once, at creation or first use.
    std::shared_ptr<AnimatorController> controller;
    /// Ignores the time scale.
    bool unscaled = false;

    /// Multiplies the pace of all states. 0 holds the pose, and so does less.
    float Speed() const { return speed; }
    void SetSpeed(float value);

    /// On the first layer that has the state, and afresh even if it is playing. Events before `normalizedTime` are
    /// left out. An unknown state is logged as an error.
    void Play(std::string_view state, float normalizedTime = 0);
    /// Like `Play`, blending over from the present pose.
    void CrossFade(std::string_view state, float seconds);
    bool HasState(std::string_view state) const;
    /// In seconds, at speed 1; 0 for an unknown state.
    float StateLength(std::string_view state) const;
    /// Empty without a controller.
    AnimatorStateInfo CurrentState(int layer = 0);

    // An unknown parameter reads as 0, and draws one warning.
    void SetBool(std::string_view parameter, bool value);
    bool GetBool(std::string_view parameter);
    void SetFloat(std::string_view parameter, float value);
    float GetFloat(std::string_view parameter);
    /// Stays set until a transition uses it.
    void SetTrigger(std::string_view parameter);
    void ResetTrigger(std::string_view parameter);

    /// -1 when there is none; the weight operations ignore such an index.
    int LayerIndex(std::string_view layer) const;
    float LayerWeight(int layer);
    void SetLayerWeight(int layer, float weight);

    /// For the bones whose objects are not named as the `HumanBone` is.
    std::map<HumanBone, Ref<SceneObject>> bones;
    /// Absent when the body has no such bone.
    Ref<SceneObject> Bone(HumanBone bone) const;
    /// Raised in every animation step of a body with arms, after posing. The goals start with no weight each time.
    Event<HandGoals&> handGoalPass;

    /// For the frame loop.
    static void AdvanceAll();

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    AnimatorPlayback* Playback();
    void Enter(std::string_view state, float normalizedTime, float fadeSeconds);
    void SetParameter(std::string_view parameter, float value);
    std::optional<int> FindParameter(std::string_view parameter);
    void Wake();
    void Advance();
    void ReachForGoals();
    bool IsBusy() const;

    std::unique_ptr<AnimatorPlayback> playback;
    std::unique_ptr<ArmRig> arms;
    std::vector<std::string> unknownParameters;
    float speed = 1;
    bool isListed = false;
    /// Something was changed that the next step has yet to see.
    bool hasNews = false;
};

}  // namespace sw
