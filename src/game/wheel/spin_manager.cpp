/*
 * Shows one arrangement of wheels, starts every wheel in it and counts them back in, so that the
 * callback runs once, after the last.
 */
#include "game/wheel/spin_manager.h"

#include "base/format.h"
#include "game/wheel/wheel_controller.h"

namespace sw::Game {

void SpinManager::Describe(TypeBuilder<SpinManager>& type) {
    type.Base<Component>();
    type.Field("spinArrangements", &SpinManager::spinArrangements);
}

void SpinManager::Spin(int numSpins, std::function<void()> onFinished) {
    if (numSpins < 1 || numSpins > std::ssize(spinArrangements)) {
        throw ArgumentError(Format("There is no arrangement of wheels for {0} spins.", numSpins));
    }
    if (IsDispatching()) return;

    callback = std::move(onFinished);
    const Ref<SceneObject> chosen = spinArrangements[numSpins - 1];
    // Wheels are activated before they are started below.
    for (const Ref<SceneObject>& arrangement : spinArrangements) arrangement->SetActive(arrangement == chosen);
    for (const Ref<WheelController>& wheel : chosen->GetComponentsInChildren<WheelController>(Inactive::Include)) {
        // Counted before the start, since OnSpinFinished counts down: three wheels go 3, 2, 1, 0.
        ++dispatchedSpins;
        wheel->StartSpin(WhileAlive(this, [this] { OnSpinFinished(); }), false);
    }
}

void SpinManager::OnSpinFinished() {
    // The callback is emptied before it runs, so it cannot be called twice.
    if (--dispatchedSpins == 0 && callback) std::exchange(callback, {})();
}

}  // namespace sw::Game
