#pragma once

#include <functional>
#include <vector>

#include "engine/scene/component.h"

namespace sw::Game {

/// Turns several prize wheels together.
class SpinManager : public Component {
public:
    static void Describe(TypeBuilder<SpinManager>& type);

    /// Shows the arrangement for `numSpins` and starts all its wheels; throws `ArgumentError` if there is none.
    /// Ignored while wheels turn. The last wheel is still busy inside `onFinished`, so do not spin again from there.
    void Spin(int numSpins, std::function<void()> onFinished);
    bool IsDispatching() const { return dispatchedSpins > 0; }

    /// Entry k - 1 holds the wheels for k spins.
    std::vector<Ref<SceneObject>> spinArrangements;

private:
    void OnSpinFinished();

    std::function<void()> callback;
    int dispatchedSpins = 0;
};

}  // namespace sw::Game
