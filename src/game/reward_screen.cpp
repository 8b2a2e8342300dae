/*
 * Runs the presentation from the wheel's result to the generator's reset. `OnWheelSpinComplete`
 * stores the amount and branches: money waits for `ClaimReward`, while a jackpot takes taps that
 * lower `currentHealth` until `OnExplode` pays it. Events of the animator then drive the blast and
 * the closing `ResetPower`, whose reset event brings `OnReset` to restore the state for the next
 * round. `isCancelled` makes timers and animation events that arrive after `Cancel` do nothing.
 */
#include "game/reward_screen.h"

#include "base/format.h"
#include "base/random.h"
#include "engine/animation/animator.h"
#include "engine/input/input.h"
#include "engine/log/engine_log.h"
#include "engine/particles/particle_emitter.h"
#include "engine/render/flat_renderer.h"
#include "engine/ui/text.h"
#include "game/global_vars.h"
#include "game/power_generator.h"
#include "game/prize_object.h"
#include "game/sound_manager.h"
#include "game/ui/ui_main_screen.h"
#include "game/ui/ui_reward_screen.h"
#include "game/wheel/wheel_controller.h"
#include "game_framework/core/util/game_util.h"
#include "game_framework/core/util/haptic_util.h"
#include "game_framework/model/economy/currency_util.h"
#include "game_framework/model/gateway/sdk_manager.h"
#include "game_framework/model/gateway/timed_upgrade.h"
#include "game_framework/model/missions/mission_events.h"
#include "rewards/accounts/payment/owed_rewards.h"
#include "rewards/accounts/payment/zbd_controller.h"
#include "rewards/accounts/payment/zbd_utils.h"

namespace sw::Game {
namespace {

using KVT::HapticUtil;
using KVT::SimpleTimer;

constexpr int jackpotSats = 8;
constexpr int claimSats = 3;
constexpr float claimSatsChance = 0.1f;

// With the default `maxHealth` of 100, ten taps break the prize.
constexpr float damagePerTap = 10;
/// The share of the cracks that health holds back; the rest comes with the first tap.
constexpr float cracksByHealth = 0.7f;

constexpr float secondsUntilTappable = 0.5f;
// Counted from the last tap. It must outlast the "Explode" animation, or the reset would cut that
// short.
constexpr float explosionTimeoutSeconds = 5;
constexpr float cameraLingerSeconds = 3;

/// The sats are stored as owed in the frame that grants them, with the money, and paid from there: a kill or a lost
/// answer leaves them to the next start rather than losing them. The balances are read again once they land.
void SendSats(int sats, std::string reason) {
    // Both callers catch this, so the money is paid even when the sats can't be.
    if (!ZBD::ZBDController::Instance()) throw InvalidOperationError("The payment service's client is missing.");
    // The service refuses a reward for nobody, however often it is asked.
    if (ZBD::Utils::GetUserDetailsId().empty()) {
        constexpr auto text = "The {0} sats of a {1} are not paid: the player has no account at the payment service.";
        return EngineLog::Warning(Format(text, sats, reason));
    }
    ZBD::OwedRewards::PayThroughService(sats, std::move(reason));
}

}  // namespace

void RewardScreen::Describe(TypeBuilder<RewardScreen>& type) {
    type.Base<Component>();
    type.Field("camera", &RewardScreen::camera);
    type.Field("animator", &RewardScreen::animator);
    type.Field("generator", &RewardScreen::generator);
    type.Field("prizeWheel", &RewardScreen::prizeWheel);
    type.Field("jackpotRewardSetup", &RewardScreen::jackpotRewardSetup);
    type.Field("moneyRewardSetup", &RewardScreen::moneyRewardSetup);
    type.Field("explosionEffect", &RewardScreen::explosionEffect);
    type.Field("crackSprite", &RewardScreen::crackSprite);
    type.Field("prizeObjects", &RewardScreen::prizeObjects);
    type.Field("maxHealth", &RewardScreen::maxHealth);
    type.Field("jackpotText", &RewardScreen::jackpotText);
    type.Field("moneyText", &RewardScreen::moneyText);
    type.Field("jackpotMultiplierText", &RewardScreen::jackpotMultiplierText);
    type.Field("moneyMultiplierText", &RewardScreen::moneyMultiplierText);
    // The animations call these by name, so the strings must match the events authored in them.
    type.Action("OnExplodeAnimExplode", &RewardScreen::OnExplodeAnimExplode);
    type.Action("OnExplodeAnimFinished", &RewardScreen::OnExplodeAnimFinished);
    type.Action("OnClaimMoneyAnimFinished", &RewardScreen::OnClaimMoneyAnimFinished);
}

void RewardScreen::OnCreated() {
    SafeInstancedComponent::OnCreated();
    camera->SetActive(false);
    generator->onReset.Subscribe(this, &RewardScreen::OnReset);
    generator->onReady.Subscribe(this, &RewardScreen::OnReady);
    prizeWheel->spinResultEvent.Subscribe(this, &RewardScreen::OnWheelSpinComplete);
    currentHealth = maxHealth;
}

bool RewardScreen::IsDoubleIncomeActive() const {
    const auto boost = KVT::TimedUpgradeManager::Get("x2income");
    return boost && boost->isActive;
}

void RewardScreen::OnWheelSpinComplete(double amount, bool jackpot) {
    isCancelled = false;
    // The last round's `OnReset` may have left this timer running; it would switch the camera off
    // in the middle of the new presentation.
    hideCameraTimer.Cancel();
    camera->SetActive(true);
    isJackpot = jackpot;
    // The boost is applied once, at landing: 500 becomes 1000, and a boost that ends before the
    // claim takes nothing back.
    rewardAmount = GlobalVars::Bounded(IsDoubleIncomeActive() ? amount + amount : amount);

    // Missions count the win when the wheel lands, not when it is paid, so a cancelled
    // presentation still counts.
    KVT::MissionEvents::AddProgress("win", rewardAmount);
    if (isJackpot) KVT::MissionEvents::AddProgress("jackpot", 1);

    ShowAmount();
    jackpotRewardSetup->SetActive(isJackpot);
    moneyRewardSetup->SetActive(!isJackpot);
    isJackpot ? ShowJackpot() : ShowMoney();
}

void RewardScreen::ShowAmount() {
    const std::string amount = KVT::CurrencyUtil::Format(rewardAmount, 0, "$");
    jackpotText->SetText(amount);
    moneyText->SetText(amount);
    jackpotMultiplierText->SetEnabled(IsDoubleIncomeActive());
    moneyMultiplierText->SetEnabled(IsDoubleIncomeActive());
}

void RewardScreen::ShowJackpot() {
    // -1 stands for no prize. The jackpot then goes on without a model: taps still lower the
    // health and the payout still comes.
    const int index = prizeObjects.empty() ? -1 : GlobalVars::GetJackpotBitcoinIndex();
    if (index >= 0 && index < std::ssize(prizeObjects)) {
        activePrizeObject = prizeObjects[index];
        activePrizeObject->Object().SetActive(true);
    }
    animator->Play("Show");
    const auto becomeTappable = [this] {
        // The timer's handle is not kept, so `Cancel` can't stop it; this check keeps a cancelled
        // prize from becoming tappable.
        if (isCancelled) return;
        isTappable = true;
        onRewardReady.Raise();
    };
    SimpleTimer::Create(secondsUntilTappable, WhileAlive(this, becomeTappable));
    SoundManager::PlaySound("wheel.land.jackpot");
}

void RewardScreen::ShowMoney() {
    animator->Play("Show-Money");
    UIRewardScreen::instance->Show();
    SoundManager::PlaySound("wheel.land.normal");
}

void RewardScreen::ClaimReward() {
    // About one claim in ten adds the sats.
    if (Random::Value() <= claimSatsChance) {
        try {
            SendSats(claimSats, "claim");
        } catch (const std::exception& error) {
            // The sats are a bonus: the claim goes on without them.
            EngineLog::Error(Format("The claim's sats were not sent: {0}", error));
        }
    }
    GlobalVars::Money().Add(rewardAmount);
    animator->Play("Claim-Money");
    HapticUtil::Haptic(HapticKind::MediumImpact);
    SoundManager::PlaySound("prize.claim.normal");
    onRewardClaimed.Raise();
    KVT::SDKManager::Ads::ShowInterstitial("I_REWARD_CLAIM");
}

void RewardScreen::OnClaimMoneyAnimFinished() {
    // After a cancel the round has been reset already, and a late event must not reset the
    // generator again.
    if (!isCancelled) generator->ResetPower();
}

void RewardScreen::OnFrame() {
    DetectInput();
}

void RewardScreen::DetectInput() {
    // The mouse is one of the touches.
    for (const Touch& touch : Input::Touches()) {
        // Tested for each touch rather than once a frame: with two fingers down together, the
        // first may explode the prize, and the second must then do nothing.
        if (isTappable && !isExploded && touch.phase == TouchPhase::Began) RaycastForInput(touch.position);
    }
}

void RewardScreen::RaycastForInput(Vec2 /*screenPosition*/) {
    if (KVT::GameUtil::IsPointerOverUIElement()) return;
    OnTap();
    ReduceHealth();
}

void RewardScreen::OnTap() {
    if (!isJackpot || !activePrizeObject) return;
    animator->Play("Tapped");
    SoundManager::PlaySound("bitcoin.tap");
}

void RewardScreen::ReduceHealth() {
    // Keeps the prize from exploding, and so paying, twice.
    if (currentHealth <= 0) return;
    currentHealth = std::max(currentHealth - damagePerTap, 0.0f);
    const float ratio = currentHealth / maxHealth;
    // The first tap of 100 health leaves a ratio of 0.9 and cracks of 1 - 0.63 = 0.37. Later taps
    // add 0.07 each, up to 1 at zero health.
    SetCracks(1 - cracksByHealth * Clamp01(ratio));
    onHealthChanged.Raise(ratio);
    if (currentHealth <= 0) return OnExplode();
    HapticUtil::Haptic(HapticKind::HeavyImpact);
}

void RewardScreen::SetCracks(float share) {
    crackSprite->OwnMaterial().SetFloat("_FullGlowDissolveFade", share);
}

void RewardScreen::OnExplode() {
    isTappable = false;
    isExploded = true;
    const auto timeOut = [this] {
        // `OnReset` clears `isExploded`, so this does nothing once the animation has ended the
        // round in time.
        if (!isExploded || isCancelled) return;
        EngineLog::Warning("Explosion animation timed out, forcing reset");
        generator->ResetPower();
    };
    SimpleTimer::Create(explosionTimeoutSeconds, WhileAlive(this, timeOut));
    animator->Play("Explode");

    // The payout comes with the last tap and doesn't wait for the animation, so a missed animation
    // event can't cost the player the reward.
    OnSatsJackpot();
    GlobalVars::Money().Add(rewardAmount);
    onRewardClaimed.Raise();
    HapticUtil::Haptic(HapticKind::MediumImpact);
    SoundManager::PlaySound("bitcoin.explode");
}

void RewardScreen::OnSatsJackpot() {
    try {
        SendSats(jackpotSats, "jackpot");
    } catch (const std::exception& error) {
        EngineLog::Error(Format("Error in OnSatsJackpot: {0}", error));
    }
}

void RewardScreen::OnExplodeAnimExplode() {
    if (isCancelled || hasExploded) return;
    // Set before the blast, so that a blast that throws is not tried again by a repeated event.
    hasExploded = true;
    try {
        Blast();
    } catch (const std::exception& error) {
        EngineLog::Error(Format("Error in OnExplodeAnimExplode: {0}", error));
    }
}

void RewardScreen::Blast() {
    // The member is emptied first, since the prize is spent from here on; `OnReset` still reaches
    // it through `prizeObjects`.
    if (const auto prize = std::exchange(activePrizeObject, {})) prize->Shatter();
    if (explosionEffect) {
        // The template stays inactive and unused, ready for the next jackpot.
        const Ref<SceneObject> explosion = explosionEffect->Object().Copy();
        explosion->SetPosition(explosionEffect->Object().Position());
        explosion->SetActive(true);
    }
    if (UIMainScreen::instance) UIMainScreen::instance->PlayCoinParticles(true);
    HapticUtil::Haptic(HapticKind::HeavyImpact);
    SoundManager::PlaySound("prize.claim.jackpot");
}

void RewardScreen::OnExplodeAnimFinished() {
    if (!isCancelled) generator->ResetPower();
}

void RewardScreen::OnReset() {
    hideCameraTimer.Cancel();
    // The camera stays on for 3 seconds to show the flying pieces. A new result within that time
    // cancels the timer and keeps it on.
    hideCameraTimer = SimpleTimer::Create(cameraLingerSeconds, WhileAlive(this, [this] { camera->SetActive(false); }));

    currentHealth = maxHealth;
    onHealthChanged.Raise(1);
    hasExploded = isTappable = isExploded = false;
    for (const Ref<PrizeObject>& prize : prizeObjects) {
        // Destroys a copy that never burst and brings the intact model back. Scattered pieces have
        // left the prize, so they stay visible after it is switched off.
        prize->ResetState();
        prize->Object().SetActive(false);
    }
    activePrizeObject = {};
    SetCracks(0);
}

void RewardScreen::Cancel() {
    // Must come first, so that whatever the steps below set off already sees the round as
    // cancelled.
    isCancelled = true;
    camera->SetActive(false);
    // Or the next presentation would open with a frame of this one.
    if (animator->HasState("Hidden")) animator->Play("Hidden");
    // Restores health, cracks and prizes without `ResetPower`, so the generator is left as it is.
    OnReset();
}

}  // namespace sw::Game
