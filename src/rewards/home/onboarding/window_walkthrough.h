#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/particles/particle_emitter.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "rewards/core/ui/window.h"

namespace sw {
class Canvas;
}

namespace sw::TindraWeb3SDK {

/// Steps that the scene defines, run over the window that encloses it: step i raises `steps[i]`. Elements can be lifted
/// above its dimming overlay. At its end it marks the server's onboarding task `taskID` as completed, and the phone
/// remembers it as seen whether or not the server could be told. Steps never start by themselves: the scene starts
/// them, or a subclass when its window is shown.
class BaseOnboardingWindowWalkthrough : public Component {
public:
    struct ShowcaseState {
        bool hadCanvas = false;
        /// A canvas that sorts itself also takes the pointer, so it is the input receiver as well.
        bool hadRaycaster = false;
        /// The canvas that it was given, or whether its own was given a sorting order.
        Ref<Canvas> added;
        bool liftedOrder = false;
    };

    static void Describe(TypeBuilder<BaseOnboardingWindowWalkthrough>& type);

    /// The lifted elements' order, above any other canvas.
    static constexpr int showcaseSortingOrder = 22962;

    virtual bool IsCompleted() const { return true; }
    /// Remembers the task as seen on this phone, then tells the server.
    virtual Task<> TryCompleteOnboarding();
    /// Ended here once, in this run or an earlier one: the preference `taskID` + ".Onboarding.Completed" is 1.
    bool SeenOnDevice() const;

    void StartWalkthrough();
    void NextStep();
    void RunCurrentStep();
    void CompleteWalkthrough();
    void ShowcaseUIElement(Ref<SceneObject> target);
    void ClearShowcaseElements();
    void FadeCanvasIn();
    void FadeCanvasOut();
    void HideInstance();

    int CurrentStepIndex() const { return currentStepIndex; }
    bool IsAnimating() const { return isAnimating; }
    Ref<IWindow> TargetWindow() const { return targetWindow; }

    std::string taskID;
    Ref<CanvasGroup> canvas;
    std::vector<Event<>> steps;
    Event<> onDefaultState;
    Event<> onCompleted;
    /// Read by nothing.
    bool startImmediately = false;

protected:
    void OnCreated() override;
    void OnStarted() override;
    void OnDestroyed() override;
    virtual void OnTargetWindowShown();
    /// Sets the step to 0 and runs it.
    void RunFirstStep();
    void SetAnimating(bool value) { isAnimating = value; }

private:
    Task<> LinearFade(float start, float end, float duration);
    void StartFade(float start, float end);

    int currentStepIndex = 0;
    bool isAnimating = false;
    std::vector<std::pair<Ref<SceneObject>, ShowcaseState>> showcaseTargets;
    /// Taken off, and still there until the frame's end.
    std::vector<Ref<Canvas>> removedCanvases;
    Ref<IWindow> targetWindow;
    Task<> fade;
};

/// The home window's walkthrough for a player who already holds ORV: coins fly to a counter that climbs to the
/// balance, and it ends in the spin-wheel window. Shown at most once a run, while the server's task is open and the
/// phone has not seen it end.
class OverviewSteppedOnboarding final : public BaseOnboardingWindowWalkthrough {
public:
    static void Describe(TypeBuilder<OverviewSteppedOnboarding>& type);

    void OnCompletedInitialWindow();
    void OnParticleFinish();
    void OnCompletedOverviewOnboarding();
    /// The back key's way out of the tour on screen, if one is: it ends as its last step does, counted as seen, but
    /// the home window stays. False when no tour is on screen.
    static bool LeaveShownTour();

    Ref<SceneObject> baseWindow;
    Ref<ParticleEmitter> orvAttractorCoins;
    Ref<Text> orvText;
    /// Blocks taps on the game behind while it runs.
    Ref<SceneObject> gameRaycastBlocker;
    /// Of the spin-wheel window that it leads to.
    std::string spinWheelWindowId = "spinWheel";

protected:
    void OnStarted() override;
    void OnTargetWindowShown() override;

private:
    Task<> ShowWhenTaskIsOpen();
    void EndTour();

    /// The tour that was started and has not ended.
    static inline Ref<OverviewSteppedOnboarding> runningTour;
    bool startedProcess = false;
    /// While the task's status is asked for.
    bool checkingTask = false;
    int orvTmp = 0;
};

/// The spin-wheel window's walkthrough, shown once, while the server's task is open and the phone has not seen it end.
/// It ends, and completes the task, at "Spin it!" or when the player leaves the window.
class WheelSteppedOnboarding final : public BaseOnboardingWindowWalkthrough {
public:
    static void Describe(TypeBuilder<WheelSteppedOnboarding>& type);

    void OnClickedWheel();
    /// The overlay is up.
    bool IsShowing() const;

    Ref<SceneObject> baseWindow;

protected:
    void OnCreated() override;
    void OnTargetWindowShown() override;

private:
    void OnTargetWindowHidden();
    Task<> ShowWhenTaskIsOpen();
    void EndTour();

    bool startedProcess = false;
    bool checkingTask = false;
};

}  // namespace sw::TindraWeb3SDK
