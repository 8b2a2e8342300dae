/*
 * Plays light patterns on a set of lamp images. One routine, Flash, repeats for as long as the
 * component is enabled: it darkens the lamps after a change of pattern, lets PlayCycle start the
 * fades, then waits the seconds that PlayCycle returns. Each fade is a tween kept in `fades`, and
 * `enabledCount` follows the lamps as they go on and out. InitializeLamps has to fill `lampsOn`
 * before a pattern can show anything.
 */
#include "rewards/features/spin_wheel/lamps_controller.h"

#include "base/format.h"
#include "base/random.h"
#include "engine/log/engine_log.h"
#include "engine/ui/image.h"

namespace sw::TindraWeb3SDK::SpinWheel::UI {
namespace {

// Seconds.
constexpr float patternChangePause = 0.02f;
constexpr float beat = 0.05f;
constexpr float sequenceLight = 0.3f;
constexpr float allLight = 1;
constexpr float allPeriod = 1.5f;
constexpr float shortestRandomLight = 1;
constexpr float longestRandomLight = 4;
constexpr float randomPause = 0.4f;

constexpr int mostRandomLamps = 5;
constexpr float fadeShare = 0.1f;

// Rises over the first tenth, stays full, and falls over the last 9 percent. Progress 0.05 gives
// 0.5, 0.1 to 0.91 give 1, 0.955 gives 0.5 again, and 1 gives 0.
float Brightness(float progress) {
    const float peaked = progress <= fadeShare ? progress : 1 - (progress - fadeShare) / (1 - fadeShare);
    return Clamp01(peaked / fadeShare);
}

void SetLit(const Ref<Image>& lamp, bool lit) {
    if (!lamp) return;
    lamp->color = Colors::white.WithAlpha(lit ? 1 : 0);
    lamp->Object().SetActive(lit);
}

}  // namespace

void LampsController::Describe(TypeBuilder<LampsController>& type) {
    type.Base<Component>();
    type.Field("lampFlash", &LampsController::lampFlash);
}

void LampsController::OnStarted() {
    InitializeLamps();
    StartFlashing();
}

void LampsController::OnEnabled() {
    // Until InitializeLamps has run the list is empty, and OnStarted starts the pattern instead.
    if (!lampsOn.empty()) StartFlashing();
}

void LampsController::InitializeLamps() {
    // Unlit lamps have inactive objects, so a search of active ones alone would miss them.
    lampsOn = Object().GetComponentsInChildren<Image>(Inactive::Include);
    std::erase_if(lampsOn, [](const Ref<Image>& image) { return image->Object().name != "On"; });
    EngineLog::Info(Format("LampsController: Found {0} lamps.", LampCount()));
    DisableAll();
}

void LampsController::StartFlashing() {
    // The old routine is stopped first so that two never drive the same lamps, and `cancel` is
    // reset because CancelTween leaves it set.
    flashingRoutine.Stop();
    cancel = false;
    flashingRoutine = StartRoutine(Flash());
}

void LampsController::CancelTween() {
    cancel = true;
    CompleteFades();
    flashingRoutine.Stop();
}

void LampsController::DisableAll() {
    SetAll(false);
}

void LampsController::EnableAll() {
    SetAll(true);
}

void LampsController::SetAll(bool lit) {
    // Fades end before the lamps are set; otherwise a late goOut would darken a lamp just lit and
    // lower the new count.
    CompleteFades();
    for (const Ref<Image>& lamp : lampsOn) SetLit(lamp, lit);
    enabledCount = lit ? LampCount() : 0;
}

void LampsController::CompleteFades() {
    // The list is emptied before the callbacks run, since one of them may call EnableLamp, which
    // changes `fades`.
    for (const Tween& fade : std::exchange(fades, {})) fade.Complete();
}

void LampsController::EnableLamp(int i, float lightDuration, std::function<void()> completeCallBack) {
    const Ref<Image> lamp = IndexOk(i) ? lampsOn[i] : nullptr;
    if (!lamp || lamp->Object().IsActiveSelf()) {
        if (completeCallBack) completeCallBack();
        return;
    }
    lamp->Object().SetActive(true);
    ++enabledCount;

    const auto shine = [lamp](float progress) {
        if (lamp) lamp->color = Colors::white.WithAlpha(Brightness(progress));
    };
    const auto goOut = [this, lamp, completeCallBack = std::move(completeCallBack)] {
        SetLit(lamp, false);
        enabledCount = std::max(enabledCount - 1, 0);
        if (completeCallBack) completeCallBack();
    };
    // Finished tweens are dropped here, or the list would grow with every flash.
    std::erase_if(fades, [](const Tween& fade) { return !fade.IsActive(); });
    fades.push_back(Tween::Value(this, 0, 1, lightDuration * (1 + 2 * fadeShare), shine).OnComplete(goOut));
}

Task<> LampsController::Flash() {
    while (!cancel) {
        if (lampFlash != lampFlashOld) {
            DisableAll();
            co_await GameDelay(patternChangePause);
        }
        co_await GameDelay(co_await PlayCycle());
    }
}

Task<float> LampsController::PlayCycle() {
    const LampsFlash previous = std::exchange(lampFlashOld, lampFlash);
    switch (lampFlash) {
        case LampsFlash::Random: co_return LightRandomLamp();
        case LampsFlash::All:
            for (int i = 0; i < LampCount(); ++i) EnableLamp(i, allLight);
            co_return allPeriod;
        case LampsFlash::Sequence:
            // A lamp starts every 0.05 s and fades for 0.3 * 1.2 = 0.36 s, so about seven glow at
            // once and the light seems to travel.
            for (int i = 0; i < LampCount(); ++i) {
                EnableLamp(i, sequenceLight);
                co_await GameDelay(beat);
            }
            break;
        case LampsFlash::NoneEnabled:
            // Lit only on entering the pattern; later cycles leave the lamps as they are.
            if (previous != LampsFlash::NoneEnabled) EnableAll();
            break;
        // Nothing to do, as Flash has already darkened the lamps on the change.
        case LampsFlash::NoneDisabled: break;
    }
    co_return beat;
}

float LampsController::LightRandomLamp() {
    const int index = Random::Range(0, LampCount());
    const float seconds = Random::Range(shortestRandomLight, longestRandomLight);
    if (enabledCount >= mostRandomLamps) return beat;
    EnableLamp(index, seconds);
    // The fade itself takes 1.2 times `seconds`. At 1 s it ends after 1.2 s and the next lamp
    // follows at 1.4 s; at 4 s it lasts 4.8 s and the next starts at 4.4 s, so lamps overlap once
    // `seconds` exceeds 2.
    return seconds + randomPause;
}

}  // namespace sw::TindraWeb3SDK::SpinWheel::UI
