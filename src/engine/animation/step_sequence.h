#pragma once

#include <functional>
#include <memory>

namespace sw {

/// Steps that run one after another, each for as long as it likes. Destroying the sequence breaks it; a step may do
/// so itself.
class StepSequence {
public:
    /// Goes on to the next step. It does nothing the second time, or after a break.
    using Continuation = std::function<void()>;
    using Step = std::function<void(Continuation)>;

    StepSequence();
    StepSequence(const StepSequence&) = delete;
    StepSequence& operator=(const StepSequence&) = delete;
    ~StepSequence();

    void Add(Step step);
    /// Runs the first step inside the call. A run that is under way is broken.
    void Start();
    /// No further step starts; what the present one has set going is left alone.
    void Break();

private:
    struct State;
    static void Run(std::shared_ptr<State> state, std::size_t index);

    std::shared_ptr<State> state;
};

}  // namespace sw
