#pragma once

#include "game_framework/core/ui/ui_base_screen.h"

namespace sw::Game {

class UISettingsScreen : public KVT::UIBaseScreen {
public:
    // Both switches are stored, and start out on.
    static bool SoundEnabled();
    static void SetSoundEnabled(bool on);
    static bool HapticsEnabled();
    /// Also switches `HapticUtil`.
    static void SetHapticsEnabled(bool on);
};

}  // namespace sw::Game
