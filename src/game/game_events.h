#pragma once

#include <cstdint>

#include "base/event.h"

namespace sw::Game {

/// Announces the phases of the loop. Entering the phase that is already current is silent. It outlives scenes.
class GameEvents {
public:
    enum class State : std::int32_t { INIT, TAP_TO_POWER, SPIN, COMPLETE };

    GameEvents() = delete;

    static void EnterReset();
    static void EnterSpin();
    static void EnterCollectReward();
    /// Not a phase: it is always announced, and leaves `state` alone.
    static void EnterLevelUp();

    static inline State state = State::INIT;
    static inline Event<> onReset;
    static inline Event<> onEnterSpin;
    static inline Event<> onCollectReward;
    static inline Event<> onLevelUp;
};

}  // namespace sw::Game
