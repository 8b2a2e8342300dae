#pragma once

#include <vector>

#include "base/event.h"
#include "game_framework/core/singletons.h"
#include "game_framework/core/timing/simple_timer.h"

namespace sw {
class Animator;
class ParticleEmitter;
class SpriteRenderer;
class Text;
}  // namespace sw

namespace sw::Game {

class PowerGenerator;
class PrizeObject;
class WheelController;

/// Presents what the wheel landed on and pays it: money by a claim, the jackpot by tapping its prize to pieces.
/// The closing animation's last event resets the generator, which starts the next round.
class RewardScreen : public KVT::SafeInstancedComponent<RewardScreen> {
public:
    static void Describe(TypeBuilder<RewardScreen>& type);

    void OnWheelSpinComplete(double amount, bool jackpot);
    void ClaimReward();
    /// Ends the presentation at once; what it has not paid yet is never paid.
    void Cancel();
    void OnReset();
    void OnReady() {}

    void DetectInput();
    /// A press anywhere but on the UI hits the prize.
    void RaycastForInput(Vec2 screenPosition);
    void OnTap();
    void ReduceHealth();
    void OnExplode();
    void OnSatsJackpot();

    // Events of the animator's "Explode" and "Claim-Money".
    void OnExplodeAnimExplode();
    void OnExplodeAnimFinished();
    void OnClaimMoneyAnimFinished();

    bool IsClaimingJackpot() const { return isJackpot; }
    bool IsDoubleIncomeActive() const;

    /// It outstays a presentation by some seconds, for the flying pieces, and must not clear meanwhile.
    Ref<SceneObject> camera;
    Ref<Animator> animator;
    Ref<PowerGenerator> generator;
    Ref<WheelController> prizeWheel;
    Ref<SceneObject> jackpotRewardSetup;
    Ref<SceneObject> moneyRewardSetup;
    /// On an inactive object; each blast activates a copy, which must destroy itself.
    Ref<ParticleEmitter> explosionEffect;
    Ref<SpriteRenderer> crackSprite;
    /// In the order of `GlobalVars::bitcoinData`.
    std::vector<Ref<PrizeObject>> prizeObjects;
    float maxHealth = 100;
    Ref<Text> jackpotText;
    Ref<Text> moneyText;
    Ref<Text> jackpotMultiplierText;
    Ref<Text> moneyMultiplierText;

    /// The jackpot prize has become tappable.
    Event<> onRewardReady;
    Event<> onRewardClaimed;
    /// 1 is full health.
    Event<float> onHealthChanged;

    float currentHealth = 0;
    double rewardAmount = 0;
    bool isJackpot = false;
    bool isTappable = false;
    bool isExploded = false;
    /// From `Cancel` until the next result.
    bool isCancelled = false;

protected:
    void OnCreated() override;

private:
    void OnFrame() override;
    void ShowAmount();
    void ShowJackpot();
    void ShowMoney();
    void SetCracks(float share);
    void Blast();

    Ref<PrizeObject> activePrizeObject;
    bool hasExploded = false;
    KVT::SimpleTimer::Handle hideCameraTimer;
};

}  // namespace sw::Game
