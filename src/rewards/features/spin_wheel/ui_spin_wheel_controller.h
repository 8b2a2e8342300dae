#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "base/event.h"
#include "engine/animation/easing.h"
#include "engine/animation/step_sequence.h"
#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"
#include "rewards/features/spin_wheel/lamps_controller.h"
#include "rewards/features/spin_wheel/sector.h"

namespace sw {
class Animator;
class AudioSource;
class Tween;
}  // namespace sw

namespace sw::TindraWeb3SDK::SpinWheel::UI {

enum class SpinDir { Counter, ClockWise };
SW_DESCRIBE_ENUM(SpinDir, Counter, ClockWise)

/// The rewards wheel: one reel of 6 to 16 sectors on show, turned to the sector that the server's outcome names. It
/// rests `outRotAngle` degrees past the sector, whose local z angle is brought to 271 degrees.
class UISpinWheelController final : public Component {
public:
    static void Describe(TypeBuilder<UISpinWheelController>& type);

    /// Outside 6 to 16 the 12-sector reel is shown, after an error line.
    void SetActiveReel(int segmentCount);
    /// Gives the big-win sector the highest prize, exchanging it with the sector that had it.
    void SwapBigWinWithMax();
    /// The callback runs after the result events. During a spin a start is announced but ignored, and never calls
    /// back.
    void StartSpin(int targetSectorIndex, std::function<void()> completeCallBack);
    /// At once, without a result.
    void CancelSpin();
    void CancelSectorWin();
    /// The prize and the big-win flag of the sector that the reel stands on.
    std::pair<double, bool> GetWin() const;
    const std::vector<Ref<Sector>>& GetSectors() const { return sectors; }
    int SectorsCount() const { return sectorsCount; }
    bool IsSpinning() const { return tS != nullptr; }
    Ref<SceneObject> ActiveReel() const { return activeReel; }
    void Validate();

    /// Entry k is the reel of k + 6 sectors.
    std::vector<Ref<SceneObject>> reels;
    Ref<Animator> pointerAnimator;
    Ref<LampsController> lampsController;
    float inRotTime = 0.2f;
    float inRotAngle = 5;
    float mainRotTime = 1;
    Ease mainRotEase = Ease::Linear;
    float outRotTime = 0.2f;
    float outRotAngle = 5;
    float spinStartDelay = 0;
    int spinSpeedMultiplier = 1;
    SpinDir spinDir = SpinDir::Counter;
    LampsFlash lampsFlashAtStart = LampsFlash::Random;
    LampsFlash lampsFlashDuringSpin = LampsFlash::Sequence;
    LampsFlash lampsFlashEnd = LampsFlash::All;
    /// Read by nothing here.
    int arrowBlinkCount = 2;
    std::shared_ptr<AudioClip> spinSound;
    Event<> resultEvent;
    bool simulate = false;
    int simPos = 0;
    bool debug = false;

    Event<> SpinEvent;
    Event<double, bool> SpinResultEvent;
    /// For the window; the wheel itself never raises it.
    Event<> CloseButtonClickEvent;
    /// Absent from the start of a spin to its end.
    Ref<Sector> WinSector;

protected:
    void OnStarted() override;
    void OnDestroyed() override { CancelSpin(); }

private:
    void Rotate();
    Tween Turn(float to, float seconds, bool isMainTurn);
    void EndSpin();
    void RestPointer();
    void SetLamps(LampsFlash pattern);
    void DebugLine(std::string_view text) const;

    Ref<SceneObject> activeReel;
    std::vector<Ref<Sector>> sectors;
    int sectorsCount = 0;
    float angleSpeed = 0;
    int currSector = 0;
    int nextSector = 0;
    std::unique_ptr<StepSequence> tS;
    std::function<void()> callback;
    Ref<AudioSource> audioSource;
    float rotDirF = -1;
};

}  // namespace sw::TindraWeb3SDK::SpinWheel::UI
