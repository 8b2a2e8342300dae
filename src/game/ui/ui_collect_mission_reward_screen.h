#pragma once

#include <functional>

#include "game_framework/core/ui/ui_base_screen.h"
#include "game_framework/model/gateway/ad_variant.h"
#include "game_framework/model/missions/mission.h"

namespace sw::KVT {
class UIRewardDisplay;
}

namespace sw::Game {

/// Pays a finished mission: once, or twice for a video.
class UICollectMissionRewardScreen : public KVT::UIBaseScreen {
public:
    static void Describe(TypeBuilder<UICollectMissionRewardScreen>& type);

    static inline Ref<UICollectMissionRewardScreen> instance;

    using UIBaseScreen::Show;
    void Show(KVT::MissionPtr mission);
    /// Asks for an interstitial, and pays without waiting for it.
    void OnClickClaim();
    void OnClickClaimX2();
    /// The mission stays ready to collect.
    void OnClickClose();

    Ref<KVT::UIRewardDisplay> display;
    /// Shown only while a video can be watched.
    Ref<SceneObject> claimX2Button;
    KVT::AdVariantReference iAdType;
    KVT::AdVariantReference rvAdType;
    Event<> onCollect;

protected:
    void OnCreated() override;

private:
    void Collect(int payments);

    std::function<void()> giveReward;
    std::function<void()> callback;
};

}  // namespace sw::Game
