/*
 * Lets vibrations through one static switch, which each delayed pulse of a series reads again when
 * it fires.
 */
#include "game_framework/core/util/haptic_util.h"

#include "base/clock.h"
#include "game_framework/core/timing/invoker.h"

namespace sw::KVT {

void HapticUtil::Haptic(HapticKind kind) {
    if (isEnabled) Haptics::Play(kind);
}

void HapticUtil::LimitedHaptic(float frequency, HapticKind kind) {
    // A refused call leaves the time stamp alone, so steady calls cannot postpone the next
    // vibration.
    if (!isEnabled || Clock::GameTime() - lastLimitedHaptic < frequency) return;
    lastLimitedHaptic = Clock::GameTime();
    Haptics::Play(kind);
}

void HapticUtil::SuccessHaptic(HapticKind kind) {
    constexpr int pulses = 6;
    constexpr float secondsApart = 0.25f;
    for (int i = 0; i < pulses; ++i) CInvoker::InvokeDelayed([kind] { Haptic(kind); }, secondsApart * i);
}

}  // namespace sw::KVT
