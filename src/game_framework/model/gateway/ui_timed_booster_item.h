/*
 * Declares the screen item that looks up its boost by id on start and follows its events.
 */
#pragma once

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game_framework/core/ui/ui_base_screen.h"
#include "game_framework/model/gateway/timed_upgrade.h"

namespace sw::KVT {

/// Shows one boost for as long as it runs.
class UITimedBoosterItem : public UIBaseScreen {
public:
    static void Describe(TypeBuilder<UITimedBoosterItem>& type);

    void Init(std::shared_ptr<TimedUpgrade> boost);
    virtual void RefreshTime();

    std::string timedUpgradeID;
    Ref<Image> icon;
    Ref<Text> time;
    /// Optional.
    Ref<Text> affect;
    // Null until Init has run; RefreshTime needs it.
    std::shared_ptr<TimedUpgrade> upgrade;

protected:
    // Throws for an unknown id, because Get gives null and Init refuses it.
    void OnStarted() override { Init(TimedUpgradeManager::Get(timedUpgradeID)); }
};

}  // namespace sw::KVT
