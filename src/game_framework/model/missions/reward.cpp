/*
 * Gives rewards and words them for display. A RewardQuantity pairs a reference with an amount;
 * each call looks the reward up through Registered and forwards the amount to its virtual methods,
 * so the kind of reward decides what happens. Only CurrencyReward changes a balance here, and only
 * in ReceiveReward.
 */
#include "game_framework/model/missions/reward.h"

#include "base/format.h"
#include "base/text.h"
#include "engine/log/engine_log.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "game_framework/model/missions/goal_text.h"

namespace sw::KVT {
namespace {

// Turns a missing reward into an AbsentError that names the id, so the callers below can use the
// result without a null check.
std::shared_ptr<BaseReward> Registered(const RewardReference& reference) {
    const auto reward = reference.Data();
    if (!reward) throw AbsentError(Format("There is no reward with the id \"{0}\".", reference.type));
    return reward;
}

}  // namespace

void BaseReward::Describe(TypeBuilder<BaseReward>& builder) {
    builder.Base<BaseScriptableType>();
    builder.Field("title", &BaseReward::title);
    builder.Field("icon", &BaseReward::icon);
    builder.Field("amountDisplayFormat", &BaseReward::amountDisplayFormat);
    builder.Field("uiParticleTexture", &BaseReward::uiParticleTexture);
}

void BaseReward::ReceiveReward(double, std::function<void()> onComplete) {
    // The base has nothing to present, so it reports completion at once. Calling an empty
    // std::function would throw, hence the test.
    if (onComplete) onComplete();
}

std::string BaseReward::GetFormattedTitleString(double amount) const {
    return WithPluralEndings(title, amount);
}

std::string BaseReward::GetFormattedAmountString(double amount) const {
    return Replace(amountDisplayFormat, "{a}", ToText(amount, "n0"));
}

void CurrencyReward::Describe(TypeBuilder<CurrencyReward>& builder) {
    builder.Base<BaseReward>();
    builder.Field("currency", &CurrencyReward::currency);
}

void CurrencyReward::ReceiveReward(double amount, std::function<void()> onComplete) {
    EngineLog::Error("receiving currency");
    const auto balance = currency.OnLocalPlayer();
    if (!balance) throw AbsentError(Format("The local player has no balance of \"{0}\".", currency.type));
    balance->Add(amount);
    // Runs after the amount is added, so the callback finds the new balance. If the balance is
    // missing, the throw above means that nothing is added and the callback never runs.
    if (onComplete) onComplete();
}

void RewardQuantity::Describe(TypeBuilder<RewardQuantity>& type) {
    type.Field("rewardType", &RewardQuantity::rewardType);
    type.Field("amount", &RewardQuantity::amount);
}

void RewardQuantity::ReceiveReward(std::function<void()> onComplete) const {
    // The returned pointer keeps the reward alive until the call ends. The callback is handed on,
    // not called here, so the reward decides when it runs.
    Registered(rewardType)->ReceiveReward(amount, std::move(onComplete));
}

void RewardQuantity::ReceiveRewardInstantly() const {
    Registered(rewardType)->ReceiveRewardInstantly(amount);
}

std::string RewardQuantity::FormattedTitle() const {
    return Registered(rewardType)->GetFormattedTitleString(amount);
}

std::string RewardQuantity::FormattedAmount() const {
    return Registered(rewardType)->GetFormattedAmountString(amount);
}

}  // namespace sw::KVT
