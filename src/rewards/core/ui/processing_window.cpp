/*
 * Shows a turning gear while its window is up. Each show restarts the gear by a tween, and
 * WillHide stops it. The animator can also turn the gear by a routine, frame by frame, and one
 * stop call ends both kinds.
 */
#include "rewards/core/ui/processing_window.h"

#include "base/clock.h"
#include "engine/log/engine_log.h"

namespace sw::TindraWeb3SDK {
namespace {

constexpr float fullTurn = 360;

}  // namespace

void ProcessingWindowAnimator::Describe(TypeBuilder<ProcessingWindowAnimator>& type) {
    type.Base<Component>();
    type.Field("rotationAxis", &ProcessingWindowAnimator::rotationAxis);
    type.Field("rotationSpeed", &ProcessingWindowAnimator::rotationSpeed);
}

void ProcessingWindowAnimator::StartTweenAnimation(Ref<SceneObject> gear) {
    if (!gear) return EngineLog::Warning("ProcessingWindowAnimator.StartTweenAnimation called with null gear.");
    // The old tween has to stop before the angle is reset, or two tweens would turn one gear.
    sequence.Stop();
    gear->SetLocalEuler(Vec3(0));
    // One loop is a full turn, so it ends where it began and repeats without a jump. At 90 degrees
    // a second it lasts 360 / 90 = 4 seconds. The speed must be above zero.
    sequence = Tween::Sequence(this)
                   .Append(Tween::Rotate(gear, rotationAxis * fullTurn, fullTurn / rotationSpeed))
                   .SetLoops(Tween::endless);
}

void ProcessingWindowAnimator::StartAnimation(Ref<SceneObject> gear) {
    if (!gear) return EngineLog::Warning("ProcessingWindowAnimator.StartAnimation called with null gear.");
    rotationRoutine.Stop();
    rotationRoutine = StartRoutine(Rotate(gear));
}

void ProcessingWindowAnimator::StopAnimation() {
    sequence.Stop();
    rotationRoutine.Stop();
}

// Turns on from the gear's present angle, in step with the frame time: at 90 degrees a second, a
// frame of 0.02 seconds adds 1.8 degrees. The loop ends once the gear is gone.
Task<> ProcessingWindowAnimator::Rotate(Ref<SceneObject> gear) {
    while (gear) {
        gear->SetLocalRotation(gear->LocalRotation() * FromEuler(rotationAxis * rotationSpeed * Clock::DeltaTime()));
        co_await NextFrame();
    }
}

void ProcessingWindowData::Describe(TypeBuilder<ProcessingWindowData>& type) {
    type.Field("workingIcon", &ProcessingWindowData::workingIcon);
}

// It never counts as initialized, so this runs for every show.
void ProcessingWindow::Initialize() {
    // Removed first so that repeated shows leave one subscription, not one more each time.
    WillHide.Unsubscribe(this, &ProcessingWindow::ProcessHide);
    WillHide.Subscribe(this, &ProcessingWindow::ProcessHide);
    if (!data.workingIcon) EngineLog::Warning("ProcessingWindow: Data or workingIcon is null.");
    UpdateData();
}

void ProcessingWindow::UpdateData() {
    if (data.workingIcon) Spinner().StartTweenAnimation(&data.workingIcon->Object());
}

void ProcessingWindow::ProcessHide() {
    Spinner().StopAnimation();
}

// Adds the animator on first need, with the default axis and speed. A scene that wants others puts
// the component on the window's object itself.
ProcessingWindowAnimator& ProcessingWindow::Spinner() {
    const auto spinner = GetComponent<ProcessingWindowAnimator>();
    return spinner ? *spinner : *Object().AddComponent<ProcessingWindowAnimator>();
}

}  // namespace sw::TindraWeb3SDK
