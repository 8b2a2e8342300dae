#pragma once

#include <vector>

#include "engine/particles/particle_emitter.h"
#include "engine/ui/slider.h"
#include "game_framework/core/ui/base_ui_list.h"
#include "game_framework/core/ui/ui_base_screen.h"
#include "game_framework/model/missions/mission_collection.h"
#include "game_framework/model/missions/ui_reward_display.h"

namespace sw::KVT {

/// A row with one look while its mission is in progress, and one while it waits to be collected.
class UIMissionListItem : public BaseUIListItem<MissionPtr> {
public:
    static void Describe(TypeBuilder<UIMissionListItem>& type);

    /// Each of its elements is optional.
    struct MissionStateSetup {
        static void Describe(TypeBuilder<MissionStateSetup>& type);

        void Refresh(const Mission& mission) const;

        Ref<SceneObject> baseObject;
        Ref<Image> icon;
        Ref<Text> title;
        Ref<Text> progressDescription;
        Ref<Slider> progressSlider;
        Ref<Text> progressSliderText;
        Ref<UIRewardDisplay> rewardDisplay;
    };

    struct MissionStateSetupComplete : MissionStateSetup {
        static void Describe(TypeBuilder<MissionStateSetupComplete>& type);

        void Refresh(const Mission& mission) const;
        /// Returns whether the mission is ready, and then disables the button.
        bool OnClickCollect(const Mission& mission) const;

        /// Bind its click in the scene file: a refresh drops the handlers that code added.
        Ref<Button> completeButton;
        Ref<ParticleEmitter> collectParticles;
    };

    void Refresh() override;
    /// Disables the button until the next refresh.
    void OnClickCollect();

    MissionStateSetup inProgressState;
    MissionStateSetupComplete completedState;
    /// Its listener pays and completes the mission, or refreshes the list when the player backs out.
    Event<MissionPtr> onBeginCollect;
};

/// Follows a provider's active missions. No event announces the first, so the provider must start before the list.
class UIMissionList : public BaseUIList<UIMissionListItem, MissionPtr> {
public:
    static void Describe(TypeBuilder<UIMissionList>& type);

    using BaseUIList::BuildList;
    void BuildList(const std::vector<MissionPtr>& missions);

    Ref<IMissionProvider> missionProvider;

protected:
    void OnStarted() override;
};

/// The mark that tells of a mission that waits to be collected.
class UIMissionNotification : public SafeInstancedComponent<UIMissionNotification> {
public:
    static void Describe(TypeBuilder<UIMissionNotification>& type);

    void CheckNotificationStatus() { SetNotificationActive(missionManager->HasCompletedMissions()); }
    void SetNotificationActive(bool on) { exclamationMark->SetActive(on); }

    Ref<MissionCollection> missionManager;
    Ref<SceneObject> exclamationMark;

protected:
    void OnStarted() override { CheckNotificationStatus(); }
};

class UIMissionScreen : public UIBaseScreen {
public:
    static void Describe(TypeBuilder<UIMissionScreen>& type);

    static inline Ref<UIMissionScreen> instance;

    using UIBaseScreen::Hide;
    using UIBaseScreen::Show;
    void Show() override;
    void Hide() override;

    Ref<MissionCollection> missionManager;
    Ref<UIMissionList> list;

protected:
    void OnCreated() override;
};

}  // namespace sw::KVT
