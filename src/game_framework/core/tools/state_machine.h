#pragma once

#include <memory>

#include "engine/scene/component.h"

namespace sw::KVT {

class SimpleStateMachine;

/// Its steps are called by its machine, not by the engine.
class SimpleState {
public:
    enum class State { EXECUTING = 0, FINISHED = 1 };

    virtual ~SimpleState() = default;

    /// The next state, or null to stay.
    virtual std::shared_ptr<SimpleState> TransitionState() = 0;
    /// The machine still reports the old state as current.
    virtual void Enter() = 0;
    virtual void OnFrame() = 0;
    virtual void OnPhysicsStep() = 0;
    virtual void Exit() = 0;

    void SetState(State value) { state = value; }

    Ref<SimpleStateMachine> machine;
    State state = State::EXECUTING;
};

/// In each frame and physics step, either changes the state or runs its step.
class SimpleStateMachine : public Component {
public:
    /// For null, throws `ArgumentError` and changes nothing.
    virtual void ChangeState(std::shared_ptr<SimpleState> newState);

    std::shared_ptr<SimpleState> currentState;

protected:
    void OnFrame() override { RunStep(&SimpleState::OnFrame); }
    void OnPhysicsStep() override { RunStep(&SimpleState::OnPhysicsStep); }

private:
    void RunStep(void (SimpleState::*step)());
};

}  // namespace sw::KVT
