/*
 * Drives controller playback for scene objects, stepping only animators on a shared list. Calls
 * such as Play or SetFloat change the playback and Wake the animator, which puts it on the list if
 * it is active. Each frame AdvanceAll moves the listed ones forward in time, then poses them and
 * their arms, and finally drops those with nothing left to do. Playback is created on first need,
 * so members reach it through Playback() or after a check that it exists.
 */
#include "engine/animation/animator.h"

#include <algorithm>

#include <fmt/core.h>

#include "base/clock.h"
#include "base/immortal.h"
#include "engine/animation/animator_playback.h"
#include "engine/animation/arm_rig.h"
#include "engine/log/engine_log.h"

namespace sw {
namespace {

// Only the animators that have something to do.
std::vector<Ref<Animator>>& Listed() {
    static Immortal<std::vector<Ref<Animator>>> listed;
    return *listed;
}

}  // namespace

void Animator::Describe(TypeBuilder<Animator>& type) {
    type.Base<Component>();
    type.Field("controller", &Animator::controller);
    type.Field("unscaled", &Animator::unscaled);
    type.Property("speed", &Animator::Speed, &Animator::SetSpeed);
    type.Field("bones", &Animator::bones);
    type.Action("Play", +[](Animator& self, const std::string& state) { self.Play(state); });
    type.Action("SetTrigger", +[](Animator& self, const std::string& name) { self.SetTrigger(name); });
    type.Action("SetBool", +[](Animator& self, const std::string& name, bool value) { self.SetBool(name, value); });
}

// Defined here because the owned AnimatorPlayback and ArmRig are only forward-declared in the
// header, and destroying them needs the full types.
Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::SetSpeed(float value) {
    if (std::exchange(speed, value) != value) Wake();
}

void Animator::Play(std::string_view state, float normalizedTime) {
    Enter(state, normalizedTime, 0);
}

void Animator::CrossFade(std::string_view state, float seconds) {
    Enter(state, 0, seconds);
}

void Animator::Enter(std::string_view state, float normalizedTime, float fadeSeconds) {
    const auto place = Playback() ? playback->controller->FindState(state) : std::nullopt;
    // An animator without a controller ends here too, and is logged the same way.
    if (!place) return EngineLog::Error(fmt::format("The animator on '{}' has no state '{}'.", Object().Path(), state));
    playback->Enter(*place, normalizedTime, fadeSeconds);
    Wake();
}

// Asks the controller directly, so the query creates no playback.
bool Animator::HasState(std::string_view state) const {
    return controller && controller->FindState(state);
}

float Animator::StateLength(std::string_view state) const {
    const auto place = controller ? controller->FindState(state) : std::nullopt;
    return place ? controller->layers[place->layer].states[place->state].clip->length : 0;
}

AnimatorStateInfo Animator::CurrentState(int layer) {
    const LayerPlayback* playing = Playback() ? playback->Layer(layer) : nullptr;
    if (!playing) return {};
    return {playing->State().name, playing->State().clip->length, playing->NormalizedTime()};
}

void Animator::SetBool(std::string_view parameter, bool value) {
    SetParameter(parameter, value);
}

bool Animator::GetBool(std::string_view parameter) {
    return GetFloat(parameter) != 0;
}

void Animator::SetFloat(std::string_view parameter, float value) {
    SetParameter(parameter, value);
}

float Animator::GetFloat(std::string_view parameter) {
    const auto index = FindParameter(parameter);
    return index ? playback->Parameter(*index) : 0;
}

void Animator::SetTrigger(std::string_view parameter) {
    SetParameter(parameter, 1);
}

void Animator::ResetTrigger(std::string_view parameter) {
    SetParameter(parameter, 0);
}

void Animator::SetParameter(std::string_view parameter, float value) {
    // A found index implies that playback exists. The animator wakes only if the playback reports
    // true for the new value.
    if (const auto index = FindParameter(parameter); index && playback->SetParameter(*index, value)) Wake();
}

std::optional<int> Animator::FindParameter(std::string_view parameter) {
    const auto index = Playback() ? playback->controller->FindParameter(parameter) : std::nullopt;
    // Names already reported are remembered, so code that polls a missing parameter each frame
    // logs it once.
    if (!index && std::ranges::find(unknownParameters, parameter) == unknownParameters.end()) {
        unknownParameters.emplace_back(parameter);
        EngineLog::Warning(fmt::format("The animator on '{}' has no parameter '{}'.", Object().Path(), parameter));
    }
    return index;
}

int Animator::LayerIndex(std::string_view layer) const {
    return controller ? controller->FindLayer(layer).value_or(-1) : -1;
}

float Animator::LayerWeight(int layer) {
    return Playback() ? playback->LayerWeight(layer) : 0;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (Playback()) playback->SetLayerWeight(layer, weight);
    Wake();
}

Ref<SceneObject> Animator::Bone(HumanBone bone) const {
    const auto given = bones.find(bone);
    // An entry in the map wins even if its reference is empty; the search by name is only for
    // bones without an entry.
    return given != bones.end() ? given->second : Object().FindDescendant(EnumName(bone));
}

void Animator::OnCreated() {
    if (Playback()) playback->Bind(Object());
    // The rig is kept only for a body with an arm, so a non-null `arms` stands for that everywhere
    // else.
    if (const ArmRig rig(*this); rig.HasArm()) arms = std::make_unique<ArmRig>(rig);
}

void Animator::OnEnabled() {
    Wake();
}

void Animator::OnDisabled() {
    // If the object is still active, only the component was disabled, and the pose stays frozen.
    // Otherwise the arms relax before the playback is reset.
    if (Object().IsActiveInHierarchy()) return;
    if (arms) arms->Relax();
    if (playback) playback->Reset();
}

AnimatorPlayback* Animator::Playback() {
    if (!playback && controller) playback = std::make_unique<AnimatorPlayback>(controller);
    return playback.get();
}

void Animator::Wake() {
    // Set even while inactive. The animator is then listed by OnEnabled, and isListed stays false
    // until that happens, which keeps it from being listed twice or not at all.
    hasNews = true;
    if (IsActiveAndEnabled() && !std::exchange(isListed, true)) Listed().push_back(this);
}

void Animator::AdvanceAll() {
    auto& listed = Listed();
    // By index, since handlers wake others. Those only take their first pose in this frame.
    for (std::size_t i = 0, count = listed.size(); i < count; ++i) {
        if (Animator* animator = listed[i].Get(); animator && animator->IsActiveAndEnabled()) animator->Advance();
    }
    // Here the size is read afresh, so animators woken by the first loop are posed as well. Posing
    // starts only after all have advanced.
    for (std::size_t i = 0; i < listed.size(); ++i) {
        Animator* animator = listed[i].Get();
        // Checked again, since a handler in the first loop may have destroyed or disabled the
        // animator.
        if (!animator || !animator->IsActiveAndEnabled()) continue;
        if (animator->Playback()) {
            // Animators woken during the first loop have not been through Advance, which binds the
            // others.
            animator->playback->Bind(animator->Object());
            animator->playback->Pose();
        }
        if (animator->arms) animator->ReachForGoals();
    }
    std::erase_if(listed, [](const Ref<Animator>& animator) {
        // The flag is updated together with the removal, so that a later Wake can list the
        // animator again.
        if (animator) animator->isListed = animator->IsBusy();
        return !animator || !animator->isListed;
    });
}

void Animator::Advance() {
    if (arms) arms->Relax();
    const double seconds = double{unscaled ? Clock::UnscaledDeltaTime() : Clock::DeltaTime()} * speed;
    // While the clock stands still, a state without length has yet to be left.
    if (seconds > 0 || !(speed > 0)) hasNews = false;
    if (!Playback()) return;
    playback->Bind(Object());
    // Time never runs backwards: speed -1 with a delta of 0.02 advances by 0.
    playback->Advance(seconds > 0 ? seconds : 0, *this);
}

void Animator::ReachForGoals() {
    HandGoals goals;
    // The goals are built anew on each pass, and the arms move only if Guarded returns true.
    if (Guarded([&] { handGoalPass.Raise(goals); }, "Hand goal pass")) arms->Reach(goals);
}

bool Animator::IsBusy() const {
    // An animator with arms stays listed while active, because its goal pass is raised in each
    // step.
    return IsActiveAndEnabled() && (hasNews || arms || (playback && speed > 0 && playback->IsMoving()));
}

}  // namespace sw
