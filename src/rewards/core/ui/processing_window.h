#pragma once

#include "rewards/core/ui/base_window.h"

namespace sw::TindraWeb3SDK {

/// Spins a gear without end.
class ProcessingWindowAnimator final : public Component {
public:
    static void Describe(TypeBuilder<ProcessingWindowAnimator>& type);

    /// By a tween, which goes on while the object is inactive.
    void StartTweenAnimation(Ref<SceneObject> gear);
    /// By a routine, which does not.
    void StartAnimation(Ref<SceneObject> gear);
    void StopAnimation();

    Vec3 rotationAxis{0, 0, -1};
    /// Degrees a second.
    float rotationSpeed = 90;

private:
    Task<> Rotate(Ref<SceneObject> gear);

    Tween sequence;
    Task<> rotationRoutine;
};

struct ProcessingWindowData {
    static void Describe(TypeBuilder<ProcessingWindowData>& type);

    Ref<Image> workingIcon;
};

/// The overlay that blocks input while a request runs.
class ProcessingWindow final : public BaseWindow<ProcessingWindowData> {
protected:
    void Initialize() override;
    void UpdateData() override;

private:
    ProcessingWindowAnimator& Spinner();
    void ProcessHide();
};

}  // namespace sw::TindraWeb3SDK
