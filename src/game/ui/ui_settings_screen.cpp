/*
 * Keeps the sound and haptics switches in the stored preferences and shows their state as pairs of
 * icons. A toggle reads the stored value, writes its opposite, redraws the icons from the store
 * and then raises its event. The screen holds no copy of its own; only the haptics value is
 * mirrored, in a flag of HapticUtil. The two page links are opened from here as well.
 */
#include "game/ui/ui_settings_screen.h"

#include "engine/engine.h"
#include "engine/settings.h"
#include "engine/storage/preferences.h"
#include "engine/system/address_opener.h"
#include "game_framework/core/util/haptic_util.h"

namespace sw::Game {
namespace {

// Stored values are found by these exact names, so renaming one would put that switch back to on
// for existing players.
constexpr std::string_view soundKey = "SoundEnabled";
constexpr std::string_view hapticsKey = "hapticsEnabled";

}  // namespace

void UISettingsScreen::Describe(TypeBuilder<UISettingsScreen>& type) {
    type.Base<UIBaseScreen>();
    type.Field("soundOn", &UISettingsScreen::soundOn);
    type.Field("soundOff", &UISettingsScreen::soundOff);
    type.Field("hapticsOn", &UISettingsScreen::hapticsOn);
    type.Field("hapticsOff", &UISettingsScreen::hapticsOff);
    type.Field("privacyPolicy", &UISettingsScreen::privacyPolicy);
    type.Field("termsOfUse", &UISettingsScreen::termsOfUse);
    type.Action("ToggleSound", &UISettingsScreen::ToggleSound);
    type.Action("ToggleHaptics", &UISettingsScreen::ToggleHaptics);
    type.Action("OnPrivacyPolicyClicked", &UISettingsScreen::OnPrivacyPolicyClicked);
    type.Action("OnTermsOfUseClicked", &UISettingsScreen::OnTermsOfUseClicked);
}

void UISettingsScreen::InstallStartHook() {
    // The flag is set from the store here, since otherwise only a change of the switch would set
    // it.
    Engine::beforeFirstScene.Subscribe([] { KVT::HapticUtil::isEnabled = HapticsEnabled(); });
}

bool UISettingsScreen::SoundEnabled() {
    // A missing entry reads as 1, which is what makes the switch start out on.
    return Preferences::GetInt(soundKey, 1) == 1;
}

void UISettingsScreen::SetSoundEnabled(bool on) {
    Preferences::SetInt(soundKey, on ? 1 : 0);
}

bool UISettingsScreen::HapticsEnabled() {
    return Preferences::GetInt(hapticsKey, 1) == 1;
}

void UISettingsScreen::SetHapticsEnabled(bool on) {
    Preferences::SetInt(hapticsKey, on ? 1 : 0);
    KVT::HapticUtil::isEnabled = on;
}

void UISettingsScreen::OnStarted() {
    SetHapticsIcon();
    SetSoundIcon();
}

void UISettingsScreen::ToggleSound() {
    SetSoundEnabled(!SoundEnabled());
    SetSoundIcon();
    // Raised last, so a listener that asks SoundEnabled gets the new value too.
    onSoundChanged.Raise(SoundEnabled());
}

void UISettingsScreen::SetSoundIcon() {
    // Opposite conditions keep exactly one icon of the pair active.
    soundOn->SetActive(SoundEnabled());
    soundOff->SetActive(!SoundEnabled());
}

void UISettingsScreen::ToggleHaptics() {
    SetHapticsEnabled(!HapticsEnabled());
    SetHapticsIcon();
    onHapticsChanged.Raise(HapticsEnabled());
}

void UISettingsScreen::SetHapticsIcon() {
    hapticsOn->SetActive(HapticsEnabled());
    hapticsOff->SetActive(!HapticsEnabled());
}

void UISettingsScreen::OnPrivacyPolicyClicked() {
    // Expanded at the click, so the setting's value at that moment counts.
    AddressOpener::Open(Settings::Expand(privacyPolicy));
}

void UISettingsScreen::OnTermsOfUseClicked() {
    AddressOpener::Open(Settings::Expand(termsOfUse));
}

}  // namespace sw::Game
