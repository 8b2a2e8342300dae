/*
 * Drives the overlay's label and progress bar. Showing it sets the text and by default hides the
 * bar; a later SetProgress with a real value brings the bar back.
 */
#include "game_framework/core/onboarding/onboarding_message.h"

namespace sw::KVT {

void UIOnboardingMessage::Describe(TypeBuilder<UIOnboardingMessage>& type) {
    type.Base<UIBaseScreen>();
    type.Field("message", &UIOnboardingMessage::message);
    type.Field("progressBar", &UIOnboardingMessage::progressBar);
    type.Field("progressBarBacking", &UIOnboardingMessage::progressBarBacking);
}

void UIOnboardingMessage::OnCreated() {
    UIBaseScreen::OnCreated();
    instance = this;
}

void UIOnboardingMessage::Show(std::string_view text, bool showProgressbar) {
    UIBaseScreen::Show();
    SetMessage(text);
    if (!showProgressbar) EnableProgressBar(false);
}

void UIOnboardingMessage::SetProgress(float percentage) {
    // noProgress is exactly -1, so the comparison needs no tolerance. 0 is real progress and shows
    // an empty bar.
    if (percentage == noProgress || !progressBar) return;
    EnableProgressBar(true);
    progressBar->fillAmount = percentage;
}

void UIOnboardingMessage::EnableProgressBar(bool on) {
    if (progressBar) progressBar->SetEnabled(on);
    if (progressBarBacking) progressBarBacking->SetEnabled(on);
}

}  // namespace sw::KVT
