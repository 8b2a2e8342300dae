#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game_framework/core/data/references.h"
#include "game_framework/model/economy/currency.h"

namespace sw {
class Sprite;
class Texture;
}  // namespace sw

namespace sw::KVT {

/// A kind of reward: how it is given and worded. The base gives nothing.
///
/// A kind pays in only one of its two `Receive` operations, since a caller may use both.
class BaseReward : public BaseScriptableType {
public:
    static void Describe(TypeBuilder<BaseReward>& builder);

    virtual void ReceiveReward(double amount, std::function<void()> onComplete = {});
    /// Without any presentation.
    virtual void ReceiveRewardInstantly(double /*amount*/) {}
    virtual std::string GetFormattedTitleString(double amount) const;
    virtual std::string GetFormattedAmountString(double amount) const;

    /// "(s)" stands for the plural ending.
    std::string title = "Reward(s)";
    std::shared_ptr<Sprite> icon;
    /// "{a}" stands for the amount.
    std::string amountDisplayFormat = "{a}";
    std::shared_ptr<Texture> uiParticleTexture;
};

/// Pays the local player, in `ReceiveReward`.
class CurrencyReward : public BaseReward {
public:
    static void Describe(TypeBuilder<CurrencyReward>& builder);

    void ReceiveReward(double amount, std::function<void()> onComplete = {}) override;
    std::string GetFormattedAmountString(double amount) const override { return currency.Format(amount); }

    CurrencyReference currency;
};

class RewardDatabase : public BaseScriptableTypeDatabase<BaseReward> {};

struct RewardReference : BaseScriptableTypeReference<BaseReward> {
    using BaseScriptableTypeReference::BaseScriptableTypeReference;
};

/// All but `RewardData` throw `AbsentError` when the reward is not registered.
struct RewardQuantity {
    static void Describe(TypeBuilder<RewardQuantity>& type);

    std::shared_ptr<BaseReward> RewardData() const { return rewardType.Data(); }
    void ReceiveReward(std::function<void()> onComplete = {}) const;
    void ReceiveRewardInstantly() const;
    std::string FormattedTitle() const;
    std::string FormattedAmount() const;

    RewardReference rewardType;
    double amount = 0;
};

}  // namespace sw::KVT
