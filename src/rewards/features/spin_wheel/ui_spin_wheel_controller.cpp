/*
 * Turns a prize wheel to a chosen sector and reports what that sector holds. SetActiveReel picks
 * the reel and collects its sectors, and StartSpin takes an index into them. Rotate then runs a
 * sequence: a small swing, the main turn, a closing swing and EndSpin, which raises the results
 * and calls the caller's callback. The sequence pointer tS also marks a spin under way, and
 * CancelSpin drops it together with the tweens and the callback. The outcome is fixed before the
 * wheel moves; the animation does not decide it.
 */
#include "rewards/features/spin_wheel/ui_spin_wheel_controller.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/format.h"
#include "base/random.h"
#include "engine/animation/animator.h"
#include "engine/animation/tween.h"
#include "engine/audio/audio_source.h"
#include "engine/log/engine_log.h"
#include "engine/ui/image.h"

namespace sw::TindraWeb3SDK::SpinWheel::UI {
namespace {

constexpr int fewestSegments = 6;
constexpr int mostSegments = 16;
constexpr int defaultSegments = 12;
// The reel angle, in degrees, at which a sector whose own angle is 0 meets the pointer; Rotate
// subtracts the sector's angle from it.
constexpr float pointerAngle = 271;
constexpr float fullTurn = 360;
constexpr float widestSwing = 10;
constexpr float shortestMainTurn = 0.1f;
constexpr float pointerSpeedPerDegree = 0.1f;

// Brings an angle into the range from 0 up to 360. The inner remainder keeps its sign, so -90
// needs the added turn to become 270; 450 becomes 90.
float Normalized(float degrees) {
    return std::fmod(std::fmod(degrees, fullTurn) + fullTurn, fullTurn);
}

}  // namespace

void UISpinWheelController::Describe(TypeBuilder<UISpinWheelController>& type) {
    type.Base<Component>();
    type.Field("reels", &UISpinWheelController::reels);
    type.Field("pointerAnimator", &UISpinWheelController::pointerAnimator);
    type.Field("lampsController", &UISpinWheelController::lampsController);
    type.Field("inRotTime", &UISpinWheelController::inRotTime);
    type.Field("inRotAngle", &UISpinWheelController::inRotAngle);
    type.Field("mainRotTime", &UISpinWheelController::mainRotTime);
    type.Field("mainRotEase", &UISpinWheelController::mainRotEase);
    type.Field("outRotTime", &UISpinWheelController::outRotTime);
    type.Field("outRotAngle", &UISpinWheelController::outRotAngle);
    type.Field("spinStartDelay", &UISpinWheelController::spinStartDelay);
    type.Field("spinSpeedMultiplier", &UISpinWheelController::spinSpeedMultiplier);
    type.Field("spinDir", &UISpinWheelController::spinDir);
    type.Field("lampsFlashAtStart", &UISpinWheelController::lampsFlashAtStart);
    type.Field("lampsFlashDuringSpin", &UISpinWheelController::lampsFlashDuringSpin);
    type.Field("lampsFlashEnd", &UISpinWheelController::lampsFlashEnd);
    type.Field("arrowBlinkCount", &UISpinWheelController::arrowBlinkCount);
    type.Field("spinSound", &UISpinWheelController::spinSound);
    type.Field("resultEvent", &UISpinWheelController::resultEvent);
    type.Field("simulate", &UISpinWheelController::simulate);
    type.Field("simPos", &UISpinWheelController::simPos);
    type.Field("debug", &UISpinWheelController::debug);
}

void UISpinWheelController::OnStarted() {
    audioSource = GetComponent<AudioSource>();
    RestPointer();
    SetLamps(lampsFlashAtStart);
    // The window may have put its prizes on a reel before this first frame.
    if (activeReel) return;
    SetActiveReel(defaultSegments);
    SwapBigWinWithMax();
}

void UISpinWheelController::SetActiveReel(int segmentCount) {
    if (segmentCount < fewestSegments || segmentCount > mostSegments) {
        EngineLog::Error(Format("Invalid segment count: {0}. Must be 6-16.", segmentCount));
        // A count outside the range is logged and replaced, which also keeps the index below from
        // going negative.
        segmentCount = defaultSegments;
    }
    for (const Ref<SceneObject>& reel : reels) {
        if (reel) reel->SetActive(false);
    }
    // The reels must be listed by segment count without gaps: 6 segments use index 0, 12 use index
    // 6 and 16 use index 10.
    const auto index = static_cast<std::size_t>(segmentCount - fewestSegments);
    if (index >= reels.size() || !reels[index]) {
        EngineLog::Error(Format("Reel for {0} segments not found or null!", segmentCount));
        return;
    }
    activeReel = reels[index];
    activeReel->SetActive(true);
    // The order of this list gives the sectors their indexes, so callers of StartSpin must count
    // in the same order.
    sectors = activeReel->GetComponentsInChildren<Sector>(Inactive::Include);
    sectorsCount = static_cast<int>(sectors.size());
    DebugLine(Format("Set active reel with {0} segments.", sectorsCount));
}

// Gives the big win sector the highest amount on the reel by exchanging two values; the sectors
// keep their places. With 50 on the big win and 500 as the highest, they end up with 500 and 50.
void UISpinWheelController::SwapBigWinWithMax() {
    if (sectors.empty()) {
        if (debug) EngineLog::Warning("SwapBigWinWithMax: No sectors available to process.");
        return;
    }
    Ref<Sector> bigWin;
    Ref<Sector> highest;
    int bigWinCount = 0;
    for (std::size_t i = 0; i < sectors.size(); ++i) {
        const Ref<Sector>& sector = sectors[i];
        if (!sector) {
            if (debug) EngineLog::Warning(Format("SwapBigWinWithMax: Sector at index {0} is null.", i));
            continue;
        }
        if (sector->BigWin() && bigWinCount++ == 0) bigWin = sector;
        // The strict comparison keeps the first of several equal highest sectors.
        if (!highest || sector->Coins() > highest->Coins()) highest = sector;
    }
    if (!bigWin) return EngineLog::Error("SwapBigWinWithMax: No sector marked as BigWin.");
    if (bigWinCount > 1) {
        EngineLog::Error(Format(
            "SwapBigWinWithMax: Multiple ({0}) sectors marked as BigWin. Using the first one found.", bigWinCount));
    }
    if (!highest) return EngineLog::Error("SwapBigWinWithMax: No valid sector with coins found.");
    // A big win that merely ties with the highest is left alone too, as a swap would change
    // nothing.
    if (bigWin == highest || bigWin->Coins() >= highest->Coins()) {
        return EngineLog::Error(
            "SwapBigWinWithMax: BigWin sector already has the highest coin value or is the same "
            "as max coin sector.");
    }
    EngineLog::Info(Format("SwapBigWinWithMax: Swapping BigWin sector (Coins: {0}) with MaxCoin sector (Coins: {1}).",
                           bigWin->Coins(), highest->Coins()));
    const double bigWinCoins = bigWin->Coins();
    bigWin->SetCoins(highest->Coins());
    highest->SetCoins(bigWinCoins);
}

void UISpinWheelController::StartSpin(int targetSectorIndex, std::function<void()> completeCallBack) {
    SpinEvent.Raise();
    WinSector = nullptr;
    // While a sequence exists no second spin begins, and the callback passed with such a call is
    // not kept.
    if (tS) return;

    // With 12 sectors an index of 15 becomes 11. The inner max keeps the upper bound at 0 when
    // there are no sectors, since clamp needs bounds in order.
    nextSector = std::clamp(targetSectorIndex, 0, std::max(sectorsCount - 1, 0));
    DebugLine(Format("Target sector: {0}", nextSector + 1));
    CancelSectorWin();
    if (audioSource) {
        audioSource->Stop();
        if (spinSound) {
            audioSource->clip = spinSound;
            audioSource->loop = true;
            audioSource->Play();
        }
    }
    callback = std::move(completeCallBack);
    Rotate();
}

// Runs at the start of each rotation, so values changed between spins are limited before use. A
// multiplier of at least 1 gives the main turn at least one whole turn.
void UISpinWheelController::Validate() {
    inRotTime = std::clamp(inRotTime, 0.0f, 1.0f);
    inRotAngle = std::clamp(inRotAngle, 0.0f, widestSwing);
    mainRotTime = std::max(mainRotTime, shortestMainTurn);
    outRotTime = std::clamp(outRotTime, 0.0f, 1.0f);
    outRotAngle = std::clamp(outRotAngle, 0.0f, widestSwing);
    spinStartDelay = std::max(spinStartDelay, 0.0f);
    spinSpeedMultiplier = std::max(spinSpeedMultiplier, 1);
    if (simulate) {
        sectorsCount = static_cast<int>(sectors.size());
        simPos = std::clamp(simPos, 0, std::max(sectorsCount - 1, 0));
    }
}

void UISpinWheelController::Rotate() {
    using Next = StepSequence::Continuation;
    // Clockwise is a negative z rotation. The sign is used for the swings before and after the
    // main turn.
    rotDirF = spinDir == SpinDir::ClockWise ? -1.0f : 1.0f;
    Validate();
    SetLamps(lampsFlashDuringSpin);

    const Ref<Sector> target = nextSector < sectorsCount ? sectors[nextSector] : nullptr;
    const float sectorAngle = target ? target->Object().LocalEuler().z : 0;
    const float targetAngle = Normalized(pointerAngle - sectorAngle);
    const float currentAngle = activeReel ? Normalized(activeReel->LocalEuler().z) : 0;
    // Finds the shortest way to the target, then adds the whole turns in that same direction. With
    // a sector at 30 and the reel at 0, the target is 241; a delta of 241 is over half a turn and
    // becomes -119. With a multiplier of 1 the total is -479, which again ends at 241.
    float delta = targetAngle - currentAngle;
    delta -= std::floor(delta / fullTurn) * fullTurn;
    if (delta > fullTurn / 2) delta -= fullTurn;
    const float wholeTurns = static_cast<float>(spinSpeedMultiplier) * fullTurn;
    const float total = delta >= 0 ? delta + wholeTurns : delta - wholeTurns;
    DebugLine(Format("Segment Angle: {0}, Target Angle: {1}, Current Angle: {2}, Delta: {3}, Total Angle: {4}",
                     sectorAngle, targetAngle, currentAngle, delta, total));

    tS = std::make_unique<StepSequence>();
    // Each step must call next, or the sequence stops there and tS keeps blocking further spins.
    tS->Add(
        [this](Next next) { Turn(inRotAngle * rotDirF, inRotTime, false).SetDelay(spinStartDelay).OnComplete(next); });
    tS->Add([this, total, targetAngle](Next next) {
        if (pointerAnimator) pointerAnimator->SetEnabled(true);
        Turn(total, mainRotTime, true).SetEase(mainRotEase).OnComplete([this, targetAngle, next] {
            if (activeReel) {
                Vec3 euler = activeReel->LocalEuler();
                // The total was measured before the first swing moved the reel, and it is added in
                // small changes, so the exact angle is set here.
                euler.z = targetAngle;
                activeReel->SetLocalEuler(euler);
            }
            RestPointer();
            SetLamps(lampsFlashEnd);
            next();
        });
    });
    tS->Add([this](Next next) {
        Turn(outRotAngle * rotDirF, outRotTime, false).OnComplete([this, next] {
            // From here on GetWin and EndSpin read the new sector; until then currSector is still
            // that of the spin before.
            currSector = nextSector;
            if (pointerAnimator) pointerAnimator->Object().SetLocalEuler({});
            next();
        });
    });
    // The sequence owns the function that is running, so the local pointer keeps it alive until
    // EndSpin has returned, though tS is already empty.
    tS->Add([this](Next) {
        // Cleared first, so that a listener may start the next spin.
        const std::unique_ptr<StepSequence> finished = std::move(tS);
        EndSpin();
    });
    tS->Start();
}

Tween UISpinWheelController::Turn(float to, float seconds, bool isMainTurn) {
    // The tween gives the distance covered so far, and only the change since the last value is
    // added to the reel. Values of 10 and then 25 turn it by 10 and 15, so each turn starts from
    // wherever the reel stands.
    auto step = [this, isMainTurn, previous = 0.0f](float value) mutable {
        const float change = value - std::exchange(previous, value);
        if (activeReel) {
            Vec3 euler = activeReel->LocalEuler();
            euler.z += change;
            activeReel->SetLocalEuler(euler);
        }
        if (!isMainTurn) return;
        angleSpeed = change;
        // The pointer follows the change per update and not per second: a change of 20 degrees
        // gives a speed of 2.
        if (pointerAnimator) pointerAnimator->SetSpeed(std::abs(angleSpeed) * pointerSpeedPerDegree);
    };
    // The tween is registered under this object, which is how CancelSpin can stop it with StopAll.
    return Tween::Value(this, 0, to, seconds, std::move(step));
}

void UISpinWheelController::EndSpin() {
    const Ref<Sector> sector = currSector >= 0 && currSector < sectorsCount ? sectors[currSector] : nullptr;
    if (sector && activeReel) sector->PlayHit(activeReel->Position());
    const auto [coins, bigWin] = GetWin();
    DebugLine(Format("Coins: {0} ; IsBigWin: {1}", coins, bigWin));
    // Set before the events below, so that their listeners can read the winning sector.
    WinSector = sector;
    if (sector && sector->WinGlow) sector->WinGlow->SetEnabled(true);
    if (audioSource) {
        audioSource->Stop();
        if (sector && sector->hitSound) audioSource->PlayOneShot(sector->hitSound);
    }
    resultEvent.Raise();
    SpinResultEvent.Raise(coins, bigWin);
    // The callback comes after both events. It is taken out of the member before the call, so it
    // runs once and may itself start a spin with a new callback.
    if (const std::function<void()> done = std::exchange(callback, {})) done();
}

// A cancelled spin raises no result and drops its callback unheard. The reel stays at the angle it
// had reached, and the next spin measures its way from there.
void UISpinWheelController::CancelSpin() {
    CancelSectorWin();
    if (tS) tS->Break();
    tS.reset();
    callback = {};
    Tween::StopAll(this);
    RestPointer();
}

void UISpinWheelController::CancelSectorWin() {
    for (const Ref<Sector>& sector : sectors) {
        if (sector && sector->WinGlow) sector->WinGlow->SetEnabled(false);
    }
}

std::pair<double, bool> UISpinWheelController::GetWin() const {
    // Without a valid sector the win is 0 and not a big one, so EndSpin can still report a result.
    if (currSector < 0 || currSector >= sectorsCount || !sectors[currSector]) return {0, false};
    return {sectors[currSector]->Coins(), sectors[currSector]->BigWin()};
}

void UISpinWheelController::RestPointer() {
    if (!pointerAnimator) return;
    pointerAnimator->SetEnabled(false);
    pointerAnimator->SetSpeed(0);
    pointerAnimator->Object().SetLocalEuler({});
}

void UISpinWheelController::SetLamps(LampsFlash pattern) {
    if (lampsController) lampsController->lampFlash = pattern;
}

void UISpinWheelController::DebugLine(std::string_view text) const {
    if (debug) EngineLog::Info(text);
}

}  // namespace sw::TindraWeb3SDK::SpinWheel::UI
