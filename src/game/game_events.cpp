#include "game/game_events.h"

#include "base/format.h"
#include "engine/log/engine_log.h"

namespace sw::Game {
namespace {

void Announce(std::string_view what, const Event<>& event) {
    EngineLog::Info(Format("<color=#00aa00>GameEvents => {0}</color>", what));
    event.Raise();
}

void Enter(GameEvents::State next, std::string_view what, const Event<>& event) {
    if (std::exchange(GameEvents::state, next) != next) Announce(what, event);
}

}  // namespace

void GameEvents::EnterReset() {
    Enter(State::TAP_TO_POWER, "Enter Reset", onReset);
}

void GameEvents::EnterSpin() {
    Enter(State::SPIN, "Enter Spin", onEnterSpin);
}

void GameEvents::EnterCollectReward() {
    Enter(State::COMPLETE, "Enter Collect Reward", onCollectReward);
}

void GameEvents::EnterLevelUp() {
    Announce("Level Up", onLevelUp);
}

}  // namespace sw::Game
