#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "rewards/core/api/campaign_api.h"
#include "rewards/core/ui/base_window.h"
#include "rewards/core/ui/ui_nav_bar.h"
#include "rewards/home/overview/overview_records.h"
#include "rewards/home/overview/overview_sections.h"
#include "rewards/home/overview/ui_sats_marker.h"

namespace sw::TindraWeb3SDK::Offerwall {
class OfferwallOffer;
}

namespace sw::TindraWeb3SDK {

class OverviewWindow;

/// One score task.
class UITrackedQuest final : public Component {
public:
    static void Describe(TypeBuilder<UITrackedQuest>& type);

    void Init(const Requirement& requirement);

    Ref<Text> questText;
    Ref<SceneObject> completedCheck;
};

/// One task of a campaign, with its sats.
class UICampaignQuest final : public Component {
public:
    static void Describe(TypeBuilder<UICampaignQuest>& type);

    /// `rewardType` is not shown.
    void Init(const CampaignTask& task, std::string_view rewardType, bool showDottedLine, bool showStrikeThrough);

    Ref<Text> questText;
    Ref<SceneObject> completedCheck;
    Ref<SceneObject> dottedLine;
    /// Taken off the reward for the struck-through amount.
    float fakeDiscountPercent = 0.15f;
};

struct OverviewWindowData {
    static void Describe(TypeBuilder<OverviewWindowData>& type);

    NavbarItem<OverviewWindow> navBarItem;
    Ref<ScrollView> scrollRect;
    Ref<SceneObject> playerProfileSection;
    /// Its parent is the row that it shares with the score.
    Ref<SceneObject> currenciesSection;
    Ref<SceneObject> consumerScoreSection;
    Ref<SceneObject> freeChestSection;
    Ref<SceneObject> dailyRewardsSection;
    Ref<SceneObject> spinWheelSection;
    Ref<SceneObject> arcadeCentreSection;
    Ref<SceneObject> cashOutSection;
    Ref<SceneObject> learnSection;
    Ref<SceneObject> campaignSection;
    /// Filled from 0 to 1.
    Ref<Image> gaugeFillImage;
    /// Turned from 135 degrees for a score of 0 to -40 for 100.
    Ref<Image> gaugeNeedle;
    Ref<Text> scoreValue;
    Ref<Text> tier;
    Ref<Image> tierBackground;
    Ref<Text> consumerScoreText;
    Ref<Text> taskMedalLevel;
    Ref<UITrackedQuest> trackedQuestTemplate;
    Ref<SceneObject> trackedQuestParent;
    Ref<Slider> questSlider;
    Ref<Text> leftSideQuestSlider;
    Ref<Text> rightSideQuestSlider;
    Ref<Text> consumerScoreTextAlt;
    Ref<Text> progressionText;
    Ref<Game::UISatsMarker> satsMarker;
    Ref<Image> leftSideQuestImage;
    Ref<Image> rightSideQuestImage;
    Ref<SceneObject> satsMarkerParent;
    Color bronzeRankColor{0.80f, 0.50f, 0.20f, 1};
    Color silverRankColor{0.75f, 0.75f, 0.80f, 1};
    Color goldRankColor{1, 0.80f, 0.20f, 1};
    Ref<Image> rankBGBox;
    Ref<Button> rvButton;
    Ref<SceneObject> consumerPointsSection;
    Ref<Button> orvelleAppButton;
    Ref<Text> consumerPointsText;
    Ref<SceneObject> featuredOffersSection;
    Ref<SceneObject> offersList;
    Ref<Offerwall::OfferwallOffer> offerTemplate;
    Ref<Button> discordButton;
    Ref<SceneObject> campaginParent;
    Ref<UICampaignQuest> UICampaignQuest;
    Ref<Button> campaginButton;
};

/// The rewards client's home: the profile, the balances, the score's gauge, tasks and tier band, the daily streak,
/// the campaigns, and the ways into the other features. It draws from the overview manager's caches each time it is
/// shown, and again while it is shown when the balances change. A section whose feature the build lacks stays hidden.
class OverviewWindow final : public BaseWindow<OverviewWindowData> {
public:
    struct RVResponse {
        static void Describe(TypeBuilder<RVResponse>& type);

        /// Absent in an answer that does not say.
        std::optional<bool> success;
        std::string message;
    };

    static void Describe(TypeBuilder<OverviewWindow>& type);

    void ShowSpinWheelWindow();
    /// The featured games.
    void ShowArcadeCentreWindow();
    void ShowPayOutWindow();
    void ShowExchangeWindow();
    void ShowEarnMoreWindow();
    void ShowAboutScoreWindow();
    void OnClickOpenWalletHistory();
    void OnDiscordButtonClick();
    void OnOrvelleAppButtonClick();
    void RebuildLayout();

    void UpdateRVButton();
    Task<> OnRVButtonClick();
    Task<> RequestLink(std::string activityId);

    int ConsumerScoreVal() const { return consumerScoreVal; }

    /// May name settings, as "${files.url}".
    std::string discordLink = "${files.url}community/invite.txt";
    std::string consumerAppLink = "${files.url}consumer-app/install.txt";
    std::string campaignSiteUrl = "${servers.url}/campaign";
    /// The share of a turn that the gauge's arc spans: a full gauge fills that much of its image.
    float gaugeSweep = 175.0f / 360;
    /// Hidden while their windows are absent.
    Ref<SceneObject> earnMoreButton;
    Ref<SceneObject> aboutScoreButton;

protected:
    void Initialize() override;
    void OnEnabled() override;
    void OnFocus(bool focused) override;

private:
    void ShowFeatureWindow(std::string_view id);
    void OnAvailabilityChanged(OverviewSection section, bool available);
    /// Draws again what the manager fetched again after money moved.
    void OnRefreshed(OverviewSection fetched);
    void ApplyCurrenciesRow();
    void HideWaysToAbsentWindows();
    void UpdateConsumerScore();
    void UpdateTaskSection();
    void UpdateTaskProgressSection();
    void UpdateConsumerPoints();
    /// With the remote flag that `UpdateConsumerPoints` read last.
    void DrawConsumerPoints();
    void UpdateFeaturedOffers();
    Task<> ShowFeaturedOffers();
    void UpdateCampaignSection();
    void DisplayConsumerScore();
    void DisplayConsumerTasks();
    void DisplayTaskSectionProgress();
    void DisplayCampaignSection();
    void ProcessDisplayConsumerScore(const std::optional<ConsumerScoreData>& score);
    void ProcessTaskData(const std::optional<TaskProgressData>& tasks);
    void ProcessTierProgress(const std::optional<TierResponse>& tiers);
    void ProcessMilestones(const std::optional<std::vector<MilestoneData>>& milestones);
    void ProcessCampaginData(const std::optional<CampaignProgressResponse>& response);
    void AskForMilestones();
    Task<> RefreshLayoutRoutine();
    void ShowRVFailure();
    void OnRVCredited();

    std::map<OverviewSection, Ref<SceneObject>> sectionObjects;
    std::vector<Ref<Offerwall::OfferwallOffer>> featuredOffers;
    Ref<SceneObject> currenciesAndScoreParent;
    AnyTask rebuildLayoutRoutine;
    Tween gaugeSequence;
    int consumerScoreVal = -1;
    int leftConsumerScoreVal = 0;
    int rightConsumerScoreVal = 0;
    /// The score that the band was drawn with, -1 before any; another score draws it again.
    std::optional<int> bandScore;
    /// Since the last show, a refresh has drawn over what the player sees: it keeps the scroll position.
    bool isRedrawnInPlace = false;
    bool showsConsumerPoints = true;
    /// A campaign's page is open, which may pay the player.
    bool isAwayAtCampaign = false;
    bool rvInFlight = false;
    bool rvRecheckPending = false;
};

}  // namespace sw::TindraWeb3SDK
