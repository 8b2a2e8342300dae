#pragma once

#include "engine/animation/animator.h"
#include "game_framework/model/purchasables/multi_stat_upgrade.h"
#include "game_framework/model/purchasables/stat_upgrade.h"
#include "game_framework/model/purchasables/ui_purchaseable_button.h"

namespace sw::KVT {

/// Writes an upgrade's effect to a label, and follows its level while enabled.
class UIStatUpgradeDisplay : public Component {
public:
    static void Describe(TypeBuilder<UIStatUpgradeDisplay>& type);

    void SetUpgrade(std::shared_ptr<StatUpgradeScriptable> shown);
    void Refresh();

    Ref<Text> affect;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    std::shared_ptr<StatUpgradeScriptable> upgrade;
};

/// Presents an upgrade by its first stat. Only `buyButton` is required.
class UIUpgrade : public Component {
public:
    static void Describe(TypeBuilder<UIUpgrade>& type);

    virtual void SetUpgrade(std::shared_ptr<MultiStatUpgradeScriptable> shown);
    virtual void Refresh();
    virtual void CompletePurchase();

    // These need an upgrade with at least one stat.
    const MultiStatUpgradeScriptable::StatAffect& UpgradeEffect() const;
    Ref<Stat> UpgradeStat() const { return UpgradeEffect().statToModify.Data(); }

    /// Whether it starts with `presetUpgrade`.
    bool setUpgrade = false;
    std::shared_ptr<MultiStatUpgradeScriptable> presetUpgrade;
    bool useAnimations = false;
    Ref<UIPurchaseableButton> buyButton;
    Ref<Text> upgradeName;
    Ref<Text> upgradeAffect;
    std::string nextLevelAffectPrefix = "(+";
    std::string nextLevelAffectSuffix = ")";
    Ref<Text> upgradeAffectNextLevel;
    std::string levelPrefix = "Level ";
    std::string levelSuffix;
    Ref<Text> level;
    Ref<Image> icon;
    /// Gets the trigger "Buy".
    Ref<Animator> animator;

protected:
    void OnStarted() override;
    void OnEnabled() override { Refresh(); }

private:
    std::string AffectText(int atLevel) const;

    std::shared_ptr<MultiStatUpgradeScriptable> upgrade;
};

}  // namespace sw::KVT
