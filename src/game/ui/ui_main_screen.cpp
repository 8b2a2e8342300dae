/*
 * Drives the HUD through one round by switching animator flags on events. Adding power updates the
 * voltage and meter, a ready generator brings up the spin button in place of the tap prompt and
 * the meter, and using it hides the button. A jackpot reward then shows the break prompt until it
 * is claimed or the round ends, and a generator reset brings the tap prompt back. A separate small
 * prompt follows the same low-charge rule.
 */
#include "game/ui/ui_main_screen.h"

#include "base/rounding.h"
#include "engine/particles/particle_emitter.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/game_events.h"
#include "game/global_upgrades.h"
#include "game/global_vars.h"
#include "game/power_generator.h"
#include "game/reward_screen.h"
#include "game_framework/model/purchasables/stat_upgrade.h"

namespace sw::Game {
namespace {

constexpr float lowChargeShare = 0.16f;
constexpr float secondMarkShare = 0.5f;
constexpr float thirdMarkShare = 0.9f;

bool HasLowCharge(const PowerGenerator& generator) {
    // With a maximum of 100, a power of 15 is low and 17 is not.
    return generator.currentPower < generator.MaxPower() * lowChargeShare;
}

float VoltsPerTap() {
    return static_cast<float>(GlobalUpgrades::Instance()->powerUpgrade->GetAffect());
}

}  // namespace

void UIMainScreen::Describe(TypeBuilder<UIMainScreen>& type) {
    type.Base<UIBaseScreen>();
    type.Field("coinParticles", &UIMainScreen::coinParticles);
    type.Field("jackpotCoinParticles", &UIMainScreen::jackpotCoinParticles);
    type.Field("spinButton", &UIMainScreen::spinButton);
    type.Field("powerVoltage", &UIMainScreen::powerVoltage);
    type.Field("powerProgress", &UIMainScreen::powerProgress);
    type.Field("powerParticle", &UIMainScreen::powerParticle);
    type.Field("powerMeterButton2", &UIMainScreen::powerMeterButton2);
    type.Field("powerMeterButton3", &UIMainScreen::powerMeterButton3);
    type.Action("PlayCoinParticles", &UIMainScreen::PlayCoinParticles);
    type.Action("SetAnimLayer", &UIMainScreen::SetAnimLayer);
}

void UIMainScreen::OnCreated() {
    instance = this;
    UIBaseScreen::OnCreated();
    // The game opens on the HUD: the first frame shows it whole, as every later one does, rather than fading it in.
    if (!startHidden && anim) anim->Play("Show", 1);

    // A round can end in two ways, and either must clear a break prompt or spin button that is
    // still up.
    for (Event<>* roundEnded : {&GameEvents::onReset, &GameEvents::onLevelUp}) {
        roundEnded->Subscribe(this, &UIMainScreen::HideTapToBreak);
        roundEnded->Subscribe(this, &UIMainScreen::HideSpin);
    }
    // The generator and the reward screen are dereferenced at once, so both instances must exist
    // before this screen is created.
    PowerGenerator& generator = *PowerGenerator::Instance();
    generator.onReady.Subscribe(this, &UIMainScreen::ShowSpin);
    generator.onReady.Subscribe(this, &UIMainScreen::HideTapToGenerate);
    generator.onUse.Subscribe(this, &UIMainScreen::HideSpin);
    generator.onReset.Subscribe(this, &UIMainScreen::ShowTapToGenerate);
    RewardScreen& rewards = *RewardScreen::Instance();
    rewards.onRewardReady.Subscribe(this, &UIMainScreen::ShowTapToBreak);
    rewards.onRewardClaimed.Subscribe(this, &UIMainScreen::HideTapToBreak);

    // No event has come yet, so the opening state is set by hand.
    ShowTapToGenerate();
    generator.onAddPower.Subscribe(this, &UIMainScreen::CheckPowerLevel);
}

void UIMainScreen::Show() {
    UIBaseScreen::Show();
    EnableButtons(true);
}

void UIMainScreen::Hide() {
    UIBaseScreen::Hide();
    EnableButtons(false);
}

void UIMainScreen::ShowTapToGenerate() {
    // Empties the meter whatever the generator holds. That suits a reset; CheckPowerLevel writes
    // the real share afterwards.
    ShowCharge(0);
    ShowVoltage(PowerGenerator::Instance()->currentPower * VoltsPerTap());
    anim->SetBool("TapToGenerate", true);
    anim->SetBool("PowerMeter", true);
}

void UIMainScreen::HideTapToGenerate() {
    anim->SetBool("TapToGenerate", false);
}

void UIMainScreen::CheckPowerLevel(float) {
    const PowerGenerator& generator = *PowerGenerator::Instance();
    // This choice must come before the readouts below: in the low case ShowTapToGenerate zeroes
    // the meter and writes its own voltage, which the later calls replace.
    if (HasLowCharge(generator)) {
        ShowTapToGenerate();
    } else {
        HideTapToGenerate();
    }
    // Turns power back into a number of taps. With a click amount of 0.1, a power of 0.5 counts as
    // 5 taps, and at 4 volts a tap the label reads 20V.
    const float taps = 1 / GlobalVars::GetPowerClickAmount() * generator.currentPower;
    ShowVoltage(taps * VoltsPerTap());
    ShowCharge(generator.ChargeFraction());
    powerParticle->Play();
    anim->SetTrigger("Tapped");
}

void UIMainScreen::ShowVoltage(float volts) {
    // The rounding is settled before formatting, with ties going to the even number: 2.5 shows as
    // 2V.
    powerVoltage->SetText(Format("{0:F0}V", static_cast<double>(RoundHalfEven(volts))));
}

void UIMainScreen::ShowCharge(float share) {
    powerProgress->SetValue(share);
    // The limits themselves don't light a mark: 0.5 lights neither, 0.6 the second, 0.95 both.
    powerMeterButton2->SetActive(share > secondMarkShare);
    powerMeterButton3->SetActive(share > thirdMarkShare);
}

void UIMainScreen::ShowSpin() {
    spinButton->interactable = true;
    anim->SetBool("SpinButton", true);
    // HideSpin does not bring the meter back; that is left to ShowTapToGenerate.
    anim->SetBool("PowerMeter", false);
}

void UIMainScreen::HideSpin() {
    spinButton->interactable = false;
    anim->SetBool("SpinButton", false);
}

void UIMainScreen::ShowTapToBreak() {
    // An ordinary reward leaves the flag as it is, so the prompt appears for jackpots only.
    if (RewardScreen::Instance()->isJackpot) anim->SetBool("TapToBreak", true);
}

void UIMainScreen::HideTapToBreak() {
    anim->SetBool("TapToBreak", false);
}

void UIMainScreen::PlayCoinParticles(bool isJackpot) {
    (isJackpot ? jackpotCoinParticles : coinParticles)->Play();
}

void UIMainScreen::SetAnimLayer(const std::string& parameter, bool on) {
    // Sets a bool parameter of the animator; no layer weight changes here.
    anim->SetBool(parameter, on);
}

void UITapPrompt::Describe(TypeBuilder<UITapPrompt>& type) {
    type.Base<Component>();
    type.Field("generator", &UITapPrompt::generator);
    type.Field("promptText", &UITapPrompt::promptText);
}

void UITapPrompt::OnStarted() {
    // Shown without a look at the charge, which is first checked when power is added.
    promptText->SetActive(true);
    generator->onAddPower.Subscribe(this, &UITapPrompt::CheckPowerLevel);
}

void UITapPrompt::CheckPowerLevel(float) {
    // The added amount is ignored; the prompt goes by the generator's total, and returns if that
    // is low again at a later addition.
    promptText->SetActive(HasLowCharge(*generator));
}

}  // namespace sw::Game
