/*
 * Ties a helper to the OnboardingStep on its own object: creation subscribes to the step's two
 * events, a start refreshes the message label, and the progress bar follows what GetPercentage
 * returns.
 */
#include "game_framework/core/onboarding/onboarding_helper.h"

#include "game_framework/core/onboarding/onboarding_message.h"

namespace sw::KVT {

void BaseOnboardingHelper::Describe(TypeBuilder<BaseOnboardingHelper>& type) {
    type.Base<Component>();
}

void BaseOnboardingHelper::OnCreated() {
    step = GetComponent<OnboardingStep>();
    step->onStarted.Subscribe(this, [this](Ref<SceneObject> location) { OnStarted(location); });
    step->onCompleted.Subscribe(this, &BaseOnboardingHelper::OnCompleted);
}

void BaseOnboardingHelper::OnStarted(Ref<SceneObject>) {
    UpdateUI();
}

float BaseOnboardingHelper::GetPercentage() {
    return UIOnboardingMessage::noProgress;
}

void BaseOnboardingHelper::UpdateUI(std::string_view text) {
    // The step sets isCompleted before it raises onCompleted, so an update made from OnCompleted
    // ends here and can't overwrite the shared label.
    if (step->isCompleted) return;
    step->SetMessage(text);
    if (UIOnboardingMessage::instance) UIOnboardingMessage::instance->SetProgress(GetPercentage());
}

}  // namespace sw::KVT
