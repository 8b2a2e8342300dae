#include "game/ui/ui_settings_screen.h"

#include "engine/storage/preferences.h"
#include "game_framework/core/util/haptic_util.h"

namespace sw::Game {
namespace {

constexpr std::string_view soundKey = "SoundEnabled";
constexpr std::string_view hapticsKey = "hapticsEnabled";

}  // namespace

bool UISettingsScreen::SoundEnabled() {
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

}  // namespace sw::Game
