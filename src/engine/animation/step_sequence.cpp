#include "engine/animation/step_sequence.h"

#include <deque>

namespace sw {

struct StepSequence::State {
    std::deque<Step> steps;  // not a vector: a running step may add others
    /// Only the continuation that holds this number may go on.
    std::uint64_t turn = 0;
};

StepSequence::StepSequence() : state(std::make_shared<State>()) {}

StepSequence::~StepSequence() {
    Break();
}

void StepSequence::Add(Step step) {
    state->steps.push_back(std::move(step));
}

void StepSequence::Start() {
    Run(state, 0);
}

void StepSequence::Break() {
    ++state->turn;
}

void StepSequence::Run(std::shared_ptr<State> state, std::size_t index) {
    const std::uint64_t turn = ++state->turn;
    if (index == state->steps.size()) return;
    state->steps[index]([weak = std::weak_ptr(state), turn, index] {
        if (const auto held = weak.lock(); held && held->turn == turn) Run(held, index + 1);
    });
}

}  // namespace sw
