/*
 * A change exits the old state, then gives the new one its machine and enters it before it becomes
 * current; a frame or physics step that changes the state does not also run a step.
 */
#include "game_framework/core/tools/state_machine.h"

namespace sw::KVT {

void SimpleStateMachine::ChangeState(std::shared_ptr<SimpleState> newState) {
    if (!newState) throw ArgumentError("A state machine cannot change to no state.");
    if (const auto old = currentState) old->Exit();
    newState->machine = this;
    newState->Enter();
    currentState = std::move(newState);
}

void SimpleStateMachine::RunStep(void (SimpleState::*step)()) {
    // Held, since the state may have itself replaced.
    const auto state = currentState;
    if (!state) return;
    if (auto next = state->TransitionState()) return ChangeState(std::move(next));
    (*state.*step)();
}

}  // namespace sw::KVT
