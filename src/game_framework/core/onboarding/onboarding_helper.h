#pragma once

#include <string_view>

#include "game_framework/core/onboarding/onboarding_step.h"

namespace sw::KVT {

/// The base of the arrows, markers and counters that sit on a step's object and follow it.
class BaseOnboardingHelper : public Component {
public:
    static void Describe(TypeBuilder<BaseOnboardingHelper>& type);

    /// The step began. Not to be confused with the component's own start step, which takes no argument.
    virtual void OnStarted(Ref<SceneObject> location);
    virtual void OnCompleted() {}
    /// From 0 to 1, or -1 for no progress bar.
    virtual float GetPercentage();

    /// Call these whenever the progress changes. They do nothing once the step is completed.
    void UpdateUI() { UpdateUI(step->uiMessage); }
    void UpdateUI(std::string_view text);

    Ref<OnboardingStep> step;

protected:
    using Component::OnStarted;
    /// Overrides call this first.
    void OnCreated() override;
};

}  // namespace sw::KVT
