#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "base/enum.h"
#include "base/event.h"
#include "engine/animation/step_sequence.h"
#include "engine/animation/tween.h"
#include "engine/audio/audio_source.h"
#include "rewards/features/spin_wheel/lamps_controller.h"

namespace sw {
class Animator;
class Button;
}  // namespace sw

namespace sw::Game {

class ArrowBeviour;
class Sector;

enum class SpinDir { Counter, ClockWise };
SW_DESCRIBE_ENUM(SpinDir, Counter, ClockWise)

/// A prize wheel. The landing sector is chosen first, and the turn is computed to end on it.
///
/// Its sectors are the active `Sector`s below it. Sector 0 starts under the pointer, and a turn of the reel by k
/// sectors about its z axis must bring sector k there.
class WheelController : public Component {
public:
    using LampsFlash = TindraWeb3SDK::SpinWheel::UI::LampsFlash;

    static void Describe(TypeBuilder<WheelController>& type);

    /// All live wheels, oldest first.
    static inline std::vector<Ref<WheelController>> instances;
    /// The first with `isGameWheel`; absent when there is none.
    static Ref<WheelController> GameWheel();

    /// The result comes through `resultEvent`, `spinResultEvent` and the callback, in this order. During a spin, which
    /// lasts until those have returned, a further start is announced but turns nothing and never calls back.
    /// A wheel may be spun in the frame in which it is activated.
    void StartSpin(std::function<void()> completeCallBack, bool forceJackpot);
    void StartSpin(bool forceJackpot) { StartSpin({}, forceJackpot); }
    /// Without a result. The reel goes back to the sector that it started from.
    void CancelSpin();
    bool IsSpinning() const { return tS != nullptr; }
    void SetPointerAnimation(Ref<Animator> animator);

    Ref<SceneObject> reel;
    /// Runs during the main turn, at a speed of the degrees turned in the frame.
    Ref<Animator> pointerAnimator;
    Ref<TindraWeb3SDK::SpinWheel::UI::LampsController> lampsController;
    Ref<Button> spinButton;
    Ref<Button> closeButton;
    Ref<ArrowBeviour> arrowBeviour;
    Ref<SceneObject> winSectorTemplate;
    Ref<SceneObject> winSectorParent;
    bool isGameWheel = false;

    // The wind-up, the main turn and the settling back, in seconds and degrees.
    float inRotTime = 0.2f;
    float inRotAngle = 5;
    float mainRotTime = 1;
    Ease mainRotEase = Ease::Linear;
    float outRotTime = 0.2f;
    float outRotAngle = 5;
    float spinStartDelay = 0;
    /// Extra full turns.
    int spinSpeedMultiplier = 1;
    SpinDir spinDir = SpinDir::Counter;

    LampsFlash lampsFlashAtStart = LampsFlash::Random;
    LampsFlash lampsFlashDuringSpin = LampsFlash::Sequence;
    LampsFlash lampsFlashEnd = LampsFlash::All;
    int arrowBlinkCount = 2;
    std::shared_ptr<AudioClip> spinSound;

    /// Every spin lands on `simPos`.
    bool simulate = false;
    int simPos = 0;
    bool debug = false;

    Event<> resultEvent;
    Event<> spinEvent;
    /// The sector's amount, and whether it is the jackpot.
    Event<double, bool> spinResultEvent;
    Event<> closeButtonClickEvent;

    /// Absent during a spin.
    Ref<Sector> winSector;

protected:
    void OnCreated() override;
    void OnStarted() override;
    void OnDestroyed() override;

private:
    void OnFrame() override;
    void Prepare();
    void Validate();
    int BigWinIndex() const;
    float AngleToNextSector() const;
    void RotateWheel(std::function<void()> completeCallBack);
    Tween TurnReel(float to, float seconds, std::function<void()> afterStep = {});
    void StartMainTurn(float degrees, StepSequence::Continuation next);
    void ReportResult(const std::function<void()>& completeCallBack);

    void SnapReel();
    void RestPointer();
    void SetLamps(LampsFlash pattern);
    void PlayClip(std::shared_ptr<AudioClip> clip, bool loop);
    void RemoveHighlight();
    void DebugLog(std::string_view text) const;

    bool isPrepared = false;
    std::vector<Ref<Sector>> sectors;
    int sectorsCount = 0;
    float sectorAngleDeg = 0;
    Quat reelStartRotation;
    int rand = 0;
    int currSector = 0;
    int nextSector = 0;
    float angleSpeed = 0;
    float rotDirF = 1;
    std::unique_ptr<StepSequence> tS;
    Ref<AudioSource> audioSource;
    Ref<SceneObject> winSectorBehavior;
};

}  // namespace sw::Game
