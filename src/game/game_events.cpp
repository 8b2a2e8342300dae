/*
 * Moves the static phase on and raises the matching event, with a log line before it. The three
 * phases pass through a check for change, while a level-up goes straight to the announcement.
 */
#include "game/game_events.h"

#include "engine/log/engine_log.h"

namespace sw::Game {
namespace {

void Announce(std::string_view logLine, const Event<>& event) {
    EngineLog::Info(logLine);
    event.Raise();
}

void Enter(GameEvents::State next, std::string_view logLine, const Event<>& event) {
    // The new phase is stored before the event is raised, so a listener reads the new `state`, and
    // entering the same phase again from a listener stays silent.
    if (std::exchange(GameEvents::state, next) != next) Announce(logLine, event);
}

}  // namespace

void GameEvents::EnterReset() {
    Enter(State::TAP_TO_POWER, "<color=#00aa00>GameEvents => Enter Reset</color>", onReset);
}

void GameEvents::EnterSpin() {
    Enter(State::SPIN, "<color=#00aa00>GameEvents => Enter Spin</color>", onEnterSpin);
}

void GameEvents::EnterCollectReward() {
    Enter(State::COMPLETE, "<color=#00aa00>GameEvents => Enter Collect Reward</color>", onCollectReward);
}

void GameEvents::EnterLevelUp() {
    Announce("<color=#00aa00>GameEvents => Level Up</color>", onLevelUp);
}

}  // namespace sw::Game
