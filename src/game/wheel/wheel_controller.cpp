/*
 * Turns a reel so that a sector chosen beforehand comes to rest at the pointer, then reports its
 * prize. StartSpin fixes `nextSector`, and RotateWheel builds a sequence from it: a swing back,
 * the main turn with its overshoot, a swing back from that, and the result. Each step starts the
 * next when its tween completes. `currSector` stays at the old sector until the turning is over,
 * so CancelSpin can put the reel back. Prepare has to run before the sectors or the starting
 * rotation are used.
 */
#include "game/wheel/wheel_controller.h"

#include "base/format.h"
#include "base/random.h"
#include "base/rounding.h"
#include "engine/animation/animator.h"
#include "engine/log/engine_log.h"
#include "engine/ui/button.h"
#include "game/game_events.h"
#include "game/wheel/sector.h"
#include "game/wheel/wheel_pointers.h"
#include "game_framework/core/util/haptic_util.h"
#include "game_framework/model/missions/mission_events.h"

namespace sw::Game {
namespace {

constexpr float fullTurn = 360;
constexpr float widestSwing = 10;
constexpr float shortestMainTurnSeconds = 0.1f;
constexpr float arrowDelayAtStart = 0.1f;
constexpr float arrowDelayAfterSpin = 3;

}  // namespace

void WheelController::Describe(TypeBuilder<WheelController>& type) {
    using Self = WheelController;
    type.Base<Component>();
    type.Field("reel", &Self::reel);
    type.Field("pointerAnimator", &Self::pointerAnimator);
    type.Field("lampsController", &Self::lampsController);
    type.Field("spinButton", &Self::spinButton);
    type.Field("closeButton", &Self::closeButton);
    type.Field("arrowBeviour", &Self::arrowBeviour);
    type.Field("winSectorTemplate", &Self::winSectorTemplate);
    type.Field("winSectorParent", &Self::winSectorParent);
    type.Field("isGameWheel", &Self::isGameWheel);
    type.Field("inRotTime", &Self::inRotTime);
    type.Field("inRotAngle", &Self::inRotAngle);
    type.Field("mainRotTime", &Self::mainRotTime);
    type.Field("mainRotEase", &Self::mainRotEase);
    type.Field("outRotTime", &Self::outRotTime);
    type.Field("outRotAngle", &Self::outRotAngle);
    type.Field("spinStartDelay", &Self::spinStartDelay);
    type.Field("spinSpeedMultiplier", &Self::spinSpeedMultiplier);
    type.Field("spinDir", &Self::spinDir);
    type.Field("lampsFlashAtStart", &Self::lampsFlashAtStart);
    type.Field("lampsFlashDuringSpin", &Self::lampsFlashDuringSpin);
    type.Field("lampsFlashEnd", &Self::lampsFlashEnd);
    type.Field("arrowBlinkCount", &Self::arrowBlinkCount);
    type.Field("spinSound", &Self::spinSound);
    type.Field("resultEvent", &Self::resultEvent);
    type.Field("simulate", &Self::simulate);
    type.Field("simPos", &Self::simPos);
    type.Field("debug", &Self::debug);
    type.Action("StartSpin", +[](Self& self, bool forceJackpot) { self.StartSpin(forceJackpot); });
}

Ref<WheelController> WheelController::GameWheel() {
    // Entries that no longer hold a wheel are passed over. The result is null if no game wheel
    // exists.
    const auto found = std::ranges::find_if(instances, [](const auto& wheel) { return wheel && wheel->isGameWheel; });
    return found == instances.end() ? nullptr : *found;
}

void WheelController::OnCreated() {
    instances.push_back(this);
}

void WheelController::OnStarted() {
    Prepare();
}

void WheelController::OnDestroyed() {
    CancelSpin();
    std::erase(instances, this);
}

void WheelController::OnFrame() {
    // Drawn anew each frame; a spin takes the value that stands when it starts.
    rand = Random::Range(0, sectorsCount);
}

void WheelController::Prepare() {
    // Runs once, from OnStarted or from the first StartSpin, whichever comes first. A wheel can be
    // told to spin before it has started.
    if (std::exchange(isPrepared, true)) return;
    sectors = Object().GetComponentsInChildren<Sector>();
    sectorsCount = static_cast<int>(sectors.size());
    DebugLog(Format("sectorsCount: {0}", sectorsCount));
    // 8 sectors give 45 degrees each. Without sectors there is no division by zero.
    if (sectorsCount > 0) sectorAngleDeg = fullTurn / static_cast<float>(sectorsCount);
    // The zero point for SnapReel, so it has to be read before the reel first turns.
    if (reel) reelStartRotation = reel->LocalRotation();

    RestPointer();
    SetLamps(lampsFlashAtStart);
    rand = Random::Range(0, sectorsCount);
    if (arrowBeviour) arrowBeviour->Show(arrowBlinkCount, arrowDelayAtStart);
    audioSource = GetComponent<AudioSource>();
    if (closeButton) {
        // Drops every other listener of the button as well, so anything else that must react
        // should use `closeButtonClickEvent`.
        closeButton->onClick.Clear();
        closeButton->onClick.Subscribe(this, [this] { closeButtonClickEvent.Raise(); });
    }
}

void WheelController::StartSpin(std::function<void()> completeCallBack, bool forceJackpot) {
    Prepare();
    KVT::MissionEvents::AddProgress("spin", 1);
    spinEvent.Raise();
    GameEvents::EnterSpin();
    winSector = {};
    if (arrowBeviour) arrowBeviour->CancelTween();
    if (IsSpinning()) return;

    DebugLog(Format("rand: {0}", rand));
    // The outcome is settled here, before anything moves; the animation only leads up to it.
    nextSector = forceJackpot ? BigWinIndex() : rand;
    if (spinButton) spinButton->interactable = false;
    RemoveHighlight();
    PlayClip(spinSound, true);
    RotateWheel(std::move(completeCallBack));
}

int WheelController::BigWinIndex() const {
    const auto found = std::ranges::find_if(sectors, [](const auto& sector) { return sector && sector->BigWin(); });
    // Without a jackpot among the sectors, a forced spin goes to sector 0.
    return found == sectors.end() ? 0 : static_cast<int>(found - sectors.begin());
}

void WheelController::Validate() {
    inRotTime = Clamp01(inRotTime);
    inRotAngle = std::clamp(inRotAngle, 0.0f, widestSwing);
    mainRotTime = std::max(mainRotTime, shortestMainTurnSeconds);
    outRotTime = Clamp01(outRotTime);
    outRotAngle = std::clamp(outRotAngle, 0.0f, widestSwing);
    spinStartDelay = std::max(spinStartDelay, 0.0f);
    // At least one full turn is needed, because AngleToNextSector can return a negative angle of
    // less than a turn.
    spinSpeedMultiplier = std::max(spinSpeedMultiplier, 1);
    // In this order the result is 0 when there are no sectors, where the upper limit is -1.
    if (simulate) simPos = std::max(std::min(simPos, sectorsCount - 1), 0);
}

float WheelController::AngleToNextSector() const {
    // With 8 sectors, going from 2 to 5 gives 3 * 45 = 135 degrees counterclockwise, but -135
    // clockwise, which the full turns make positive: -135 + 360 = 225. Going from 5 to 2 gives 225
    // and 495. For the same sector again it is a whole turn of 360.
    const auto behind = static_cast<float>(currSector - nextSector);
    const float wholeTurn = behind < 0 ? 0 : static_cast<float>(sectorsCount);
    return (wholeTurn - rotDirF * behind) * sectorAngleDeg;
}

void WheelController::RotateWheel(std::function<void()> completeCallBack) {
    using Next = StepSequence::Continuation;
    rotDirF = spinDir == SpinDir::ClockWise ? -1 : 1;
    // Comes before `simPos` and the turn settings are read below.
    Validate();
    SetLamps(lampsFlashDuringSpin);
    // A simulated position overrides the random sector and a forced jackpot alike.
    if (simulate) nextSector = simPos;
    const float angle = AngleToNextSector();
    DebugLog(Format("next: {0} ;angle: {1}", nextSector, angle));
    const float netTurn = angle + fullTurn * static_cast<float>(spinSpeedMultiplier);

    tS = std::make_unique<StepSequence>();
    tS->Add([this](Next next) { TurnReel(inRotAngle, inRotTime).SetDelay(spinStartDelay).OnComplete(next); });
    // Makes up for both swings. With swings of 5 and a net turn of 225, the reel goes -5, then
    // 235, then -5, which leaves 225.
    tS->Add([this, netTurn](Next next) { StartMainTurn(netTurn + outRotAngle + inRotAngle, next); });
    tS->Add([this](Next next) { TurnReel(outRotAngle, outRotTime).OnComplete(next); });
    tS->Add([this, completeCallBack = std::move(completeCallBack)](Next next) {
        RestPointer();
        currSector = nextSector;
        // Needs the new `currSector`. It replaces the sum of many small turns by the exact angle,
        // so errors do not carry over to the next spin.
        SnapReel();
        // A listener that throws must not leave the wheel spinning for ever.
        Guarded([&] { ReportResult(completeCallBack); });
        next();
    });
    // The sequence exists until here, so the callback in the step before still finds the wheel
    // busy.
    tS->Add([this](Next) { tS.reset(); });
    tS->Start();
}

// A positive `to` turns against the direction of the spin.
Tween WheelController::TurnReel(float to, float seconds, std::function<void()> afterStep) {
    auto turn = [this, afterStep = std::move(afterStep), previous = 0.0f](float value) mutable {
        // The tween gives the total so far, and the reel needs the difference. Counterclockwise,
        // values of 0, 3 and 7 give turns of -3 and -4. `angleSpeed` is thus in degrees per step,
        // not per second.
        angleSpeed = rotDirF * (std::exchange(previous, value) - value);
        reel->SetLocalRotation(glm::normalize(reel->LocalRotation() * AngleAxis(angleSpeed, Axis::forward)));
        // Called after the reel has turned, so that it reads the new rotation.
        if (afterStep) afterStep();
    };
    return Tween::Value(this, 0, to, seconds, std::move(turn));
}

void WheelController::StartMainTurn(float degrees, StepSequence::Continuation next) {
    if (pointerAnimator) {
        pointerAnimator->SetEnabled(true);
        // From its start, so that the ticks fall on the borders between the sectors.
        if (const auto state = pointerAnimator->CurrentState().name; !state.empty()) pointerAnimator->Play(state);
    }
    auto tick = [this, lastBucket = currSector]() mutable {
        // The pointer slows down with the reel; the sign is dropped because the speed has to be
        // the same in both directions.
        if (pointerAnimator) pointerAnimator->SetSpeed(std::abs(angleSpeed));
        if (sectorsCount == 0) return;
        // Counterclockwise, 100 degrees with sectors of 45 fall into bucket 2. Clockwise the
        // buckets are negative, which does no harm as they are only compared with each other.
        const int bucket = FloorToInt(ToEuler(reel->Rotation()).z * rotDirF / sectorAngleDeg) % sectorsCount;
        // One tap for each change of bucket, however many borders a single step has crossed.
        if (std::exchange(lastBucket, bucket) != bucket) KVT::HapticUtil::Haptic(HapticKind::LightImpact);
    };
    // Negative, because TurnReel takes a positive angle as a turn against the spin.
    TurnReel(-degrees, mainRotTime, std::move(tick)).SetEase(mainRotEase).OnComplete([this, next] {
        RestPointer();
        SetLamps(lampsFlashEnd);
        next();
    });
}

void WheelController::ReportResult(const std::function<void()>& completeCallBack) {
    // Null for a wheel without sectors, which then reports 0 coins and no jackpot.
    const Ref<Sector> sector = currSector < sectorsCount ? sectors[currSector] : nullptr;
    if (sector) sector->PlayHit(reel->Position());
    const double coins = sector ? sector->Coins() : 0;
    const bool bigWin = sector && sector->BigWin();
    DebugLog(Format("Coins: {0} ;IsBigWin: {1}", coins, bigWin));

    // Set before the events, so that their listeners can already read it.
    winSector = sector;
    if (winSectorTemplate && winSectorParent) winSectorBehavior = winSectorTemplate->Copy(winSectorParent);
    if (spinButton) spinButton->interactable = true;
    if (arrowBeviour) arrowBeviour->Show(arrowBlinkCount, arrowDelayAfterSpin);
    // Also ends the looping spin sound when the sector has no sound of its own.
    PlayClip(sector ? sector->hitSound : nullptr, false);

    resultEvent.Raise();
    spinResultEvent.Raise(coins, bigWin);
    if (completeCallBack) completeCallBack();
}

void WheelController::CancelSpin() {
    RemoveHighlight();
    Tween::StopAll(this);
    RestPointer();
    // The rest is only for a spin that was under way; an idle wheel keeps its lamps and button as
    // they are.
    if (!std::exchange(tS, nullptr)) return;

    // Back to the sector where the spin began, unless the result step had already moved
    // `currSector` on.
    SnapReel();
    PlayClip(nullptr, false);
    SetLamps(lampsFlashAtStart);
    if (spinButton) spinButton->interactable = true;
}

void WheelController::SetPointerAnimation(Ref<Animator> animator) {
    pointerAnimator = animator;
    // A new animator is stilled at once, since it is meant to run only during the main turn.
    RestPointer();
}

void WheelController::SnapReel() {
    // Measured from the starting rotation, not from the present one: sector 3 of 8 lies at 135
    // degrees.
    const float degrees = static_cast<float>(currSector) * sectorAngleDeg;
    if (reel) reel->SetLocalRotation(reelStartRotation * AngleAxis(degrees, Axis::forward));
}

void WheelController::RestPointer() {
    if (!pointerAnimator) return;
    pointerAnimator->SetEnabled(false);
    pointerAnimator->SetSpeed(0);
    // Stopping alone would leave the pointer at the tilt of its last tick.
    pointerAnimator->Object().SetLocalEuler({});
}

void WheelController::SetLamps(LampsFlash pattern) {
    if (lampsController) lampsController->lampFlash = pattern;
}

// Without a clip it only stops what is playing.
void WheelController::PlayClip(std::shared_ptr<AudioClip> clip, bool loop) {
    if (!audioSource) return;
    audioSource->Stop();
    if (!clip) return;
    audioSource->clip = std::move(clip);
    audioSource->loop = loop;
    audioSource->Play();
}

void WheelController::RemoveHighlight() {
    // Removes the copy that ReportResult made for the last win.
    if (winSectorBehavior) winSectorBehavior->Destroy();
}

void WheelController::DebugLog(std::string_view text) const {
    // Callers format their text beforehand, so that work is done even with `debug` off.
    if (debug) EngineLog::Info(text);
}

}  // namespace sw::Game
