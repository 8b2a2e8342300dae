#pragma once

#include "engine/system/haptics.h"

namespace sw::KVT {

/// The one gate through which the game makes the device vibrate.
class HapticUtil {
public:
    static void Haptic(HapticKind kind = HapticKind::Selection);
    /// Plays only if the last limited haptic, of any caller, lies `frequency` seconds of game time back.
    static void LimitedHaptic(float frequency = 0.2f, HapticKind kind = HapticKind::Selection);
    /// Six pulses, a quarter of a second apart.
    static void SuccessHaptic(HapticKind kind = HapticKind::Success);

    static inline bool isEnabled = true;
    static inline double lastLimitedHaptic = 0;
};

}  // namespace sw::KVT
