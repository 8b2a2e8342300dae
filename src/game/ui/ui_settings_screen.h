#pragma once

#include <string>

#include "game_framework/core/ui/ui_base_screen.h"

namespace sw::Game {

class UISettingsScreen : public KVT::UIBaseScreen {
public:
    static void Describe(TypeBuilder<UISettingsScreen>& type);

    /// Makes the stored haptics switch hold from the first scene on.
    static void InstallStartHook();

    // Both switches are stored, and start out on.
    static bool SoundEnabled();
    static void SetSoundEnabled(bool on);
    static bool HapticsEnabled();
    /// Also switches `HapticUtil`.
    static void SetHapticsEnabled(bool on);

    // Raised by the toggles, with the new value.
    static inline Event<bool> onSoundChanged;
    static inline Event<bool> onHapticsChanged;

    virtual void ToggleSound();
    virtual void SetSoundIcon();
    virtual void ToggleHaptics();
    virtual void SetHapticsIcon();
    virtual void OnPrivacyPolicyClicked();
    virtual void OnTermsOfUseClicked();

    Ref<SceneObject> soundOn;
    Ref<SceneObject> soundOff;
    Ref<SceneObject> hapticsOn;
    Ref<SceneObject> hapticsOff;
    // The addresses of the two pages, in which settings are expanded.
    std::string privacyPolicy = "${files.url}legal/privacy.txt";
    std::string termsOfUse = "${files.url}legal/terms.txt";

protected:
    void OnStarted() override;
};

}  // namespace sw::Game
