#pragma once

#include <string>
#include <string_view>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game_framework/core/ui/ui_base_screen.h"

namespace sw::KVT {

/// The one overlay that all onboarding steps share.
class UIOnboardingMessage : public UIBaseScreen {
public:
    static void Describe(TypeBuilder<UIOnboardingMessage>& type);

    static constexpr float noProgress = -1;

    using UIBaseScreen::Show;
    /// With `showProgressbar`, the bar stays as it was.
    virtual void Show(std::string_view text, bool showProgressbar = false);
    /// Shows the bar, filled from 0 to 1. `noProgress` changes nothing.
    void SetProgress(float percentage);
    const std::string& Message() const { return message->GetText(); }
    void SetMessage(std::string_view text) { message->SetText(text); }

    /// The one created last.
    static inline Ref<UIOnboardingMessage> instance;

    Ref<Text> message;
    Ref<Image> progressBar;
    Ref<Image> progressBarBacking;

protected:
    void OnCreated() override;

private:
    void EnableProgressBar(bool on);
};

}  // namespace sw::KVT
