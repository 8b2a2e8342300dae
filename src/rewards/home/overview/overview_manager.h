#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/event.h"
#include "engine/scene/component.h"
#include "rewards/core/api/campaign_api.h"
#include "rewards/core/api/currency_records.h"
#include "rewards/core/session/user.h"
#include "rewards/core/ui/custom_button.h"
#include "rewards/home/overview/overview_records.h"
#include "rewards/home/overview/overview_sections.h"

namespace sw::TindraWeb3SDK {

/// The home's data keeper. After a sign-in it loads the score, the tasks, the tiers and the campaigns once, and hands
/// them to whoever asks; it also decides which of the home's sections may show, and watches those whose service is
/// not there yet. Callbacks come at once from the cache, or later from the server with nothing after a failure.
/// Money that moves may move the score, its tasks and the campaigns: after a change of the balances it fetches them
/// again, and `Refreshed` tells whoever shows them.
class OverviewManager final : public Component {
public:
    template <class T>
    using Callback = std::function<void(const std::optional<T>&)>;

    static void Describe(TypeBuilder<OverviewManager>& type);
    static Ref<OverviewManager> Instance() { return instance; }
    static inline Event<> InstanceCreated;
    /// A loading signal; nothing in the client listens.
    static inline Event<OverviewSection, bool> onContentLoadedUpdate;

    Event<OverviewSection, bool> AvailabilityChanged;
    Event<const ConsumerScoreData&> ConsumerScoreUpdated;
    /// After a change of the balances, with what was fetched again: `ConsumerScore` for the score, `Score` for its
    /// tasks, `Campaign` for the campaigns.
    Event<OverviewSection> Refreshed;

    bool IsInitialized() const { return isInitialized; }
    void Initialize();
    void Deinitialize();

    void GetConsumerScore(bool force, Callback<ConsumerScoreData> callback = {});
    void GetLatestTaskData(bool force, Callback<TaskProgressData> callback = {});
    void GetLatestTierData(bool force, Callback<TierResponse> callback = {});
    void GetCampaignData(bool force, Callback<CampaignProgressResponse> callback = {});
    void GetMilestones(bool force, Callback<std::vector<MilestoneData>> callback = {});
    void GetScoreHistory(Callback<ScoreHistoryData> callback = {});

    bool CanDisplaySection(OverviewSection section);
    bool CanDisplaySubsection(OverviewSubsection subsection);
    bool ExternalLinkAvailable(LearnExternalLinkType linkType) const;
    bool AnyLearnLinkAvailable() const;
    void ShowExternalLink(LearnExternalLinkType linkType) const;

    void CheckAvailabilityChanges();
    void MonitorSection(OverviewSection section);
    void UpdateAvailability(OverviewSection section, bool isAvailable);

    const std::optional<ConsumerScoreData>& CachedScore() const { return consumerScoreData; }

    // Each may name settings, as "${files.url}"; one that does not lead to an http address is not offered.
    std::string satoshisYouTubeLink = "${files.url}learn/satoshis.txt";
    std::string orvWebsite = "${files.url}learn/orv.txt";
    std::string contactLink = "${files.url}learn/contact.txt";
    OverviewSectionFlags allowedSections;
    OverviewSectionFlags allowedSubsections;

protected:
    void OnCreated() override;
    void OnDestroyed() override { Deinitialize(); }
    void OnQuit() override { Deinitialize(); }

private:
    std::string LinkOf(LearnExternalLinkType linkType) const;
    const OverviewSectionEntry* EntryOf(OverviewSection section) const;
    void OnUserLoggedIn(const std::optional<User>& user);
    void OnBalancesUpdated(const std::map<std::string, CurrencyResponse>& balances);
    /// A score that differs from the one before may have paid a milestone.
    void OnScoreFetched(std::optional<int> before);
    Task<> MonitorCurrencyAvailability();
    /// Queues a fetch whose result, when there is one, replaces `cache`.
    template <class T>
    void Fetch(std::optional<T>& cache, std::function<Task<std::optional<T>>()> fetch, Callback<T> callback,
               std::function<void()> afterStore = {});

    static inline Ref<OverviewManager> instance;
    bool isInitialized = false;
    /// Once started, never cleared.
    AnyTask currencyAvailabilityRoutine;
    std::map<OverviewSection, bool> cachedAvailability;
    std::map<OverviewSubsection, bool> cachedSubsectionAvailability;
    std::optional<ConsumerScoreData> consumerScoreData;
    std::optional<ScoreHistoryData> scoreHistoryData;
    std::optional<TaskProgressData> taskProgressResponseData;
    std::optional<TierResponse> tierResponseData;
    std::optional<CampaignProgressResponse> campaignProgressData;
    std::optional<std::vector<MilestoneData>> milestoneData;
    /// By currency, as last seen.
    std::map<std::string, double> seenBalances;
};

/// Opens one of the manager's learn links, and hides itself when that link is unusable.
class OverviewLearnButton final : public CustomButton {
public:
    static void Describe(TypeBuilder<OverviewLearnButton>& type);

    LearnExternalLinkType linkType = LearnExternalLinkType::OrvWebsite;

protected:
    void OnEnabled() override;
    void OnDestroyed() override;

private:
    void UpdateAvailability();
};

}  // namespace sw::TindraWeb3SDK
