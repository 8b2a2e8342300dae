/*
 * Fetches and caches the home's score data and decides which sections may show. The first instance
 * registers itself and listens for sign-ins and balance changes; a sign-in runs Initialize, which
 * starts the availability watchers and then queues the fetches. The getters answer from their
 * cache or go through Fetch, which stores a result before it answers. Availability is worked out
 * once per section, cached, and later replaced by UpdateAvailability, which also tells listeners.
 * OverviewLearnButton relies on the manager's link checks and waits for a manager that does not
 * exist yet.
 */
#include "rewards/home/overview/overview_manager.h"

#include "engine/log/engine_log.h"
#include "engine/settings.h"
#include "engine/system/address_opener.h"
#include "rewards/accounts/currency/currency_manager.h"
#include "rewards/accounts/profile/player_profile_manager.h"
#include "rewards/core/network/api_request_queue.h"
#include "rewards/core/network/request_handler.h"
#include "rewards/core/session/global_data.h"
#include "rewards/home/daily_streak/daily_streak_manager.h"
#include "rewards/home/overview/overview_api.h"

namespace sw::TindraWeb3SDK {
namespace {

constexpr int currencyChecks = 5;
constexpr double secondsBetweenCurrencyChecks = 0.5;

// Callbacks default to an empty std::function, and calling one of those throws, so it is tested
// first.
template <class T>
void Answer(const OverviewManager::Callback<T>& callback, const std::optional<T>& value) {
    if (callback) callback(value);
}

Task<std::optional<CampaignProgressResponse>> FetchCampaigns() {
    CampaignProgressResponse response = co_await CampaignAPI::GetCampaignProgressAsync();
    // Raised before the success check, so the loading signal ends after a failed answer too.
    OverviewManager::onContentLoadedUpdate.Raise(OverviewSection::Campaign, true);
    if (!response.success) {
        EngineLog::Error("failed to get campaign data");
        co_return std::nullopt;
    }
    co_return response;
}

}  // namespace

void OverviewManager::Describe(TypeBuilder<OverviewManager>& type) {
    type.Base<Component>();
    type.Field("satoshisYouTubeLink", &OverviewManager::satoshisYouTubeLink);
    type.Field("orvWebsite", &OverviewManager::orvWebsite);
    type.Field("contactLink", &OverviewManager::contactLink);
    type.Field("allowedSections", &OverviewManager::allowedSections);
    type.Field("allowedSubsections", &OverviewManager::allowedSubsections);
}

void OverviewManager::OnCreated() {
    // A second manager destroys its object before it subscribes to anything, so events reach one
    // instance.
    if (instance) return Object().Destroy();
    // Set before InstanceCreated is raised, because a waiting learn button looks the manager up
    // through Instance() inside its handler.
    instance = this;
    InstanceCreated.Raise();
    GlobalData::OnUserLoggedIn.Subscribe(this, &OverviewManager::OnUserLoggedIn);
    CurrencyManager::OnBalanceCacheUpdated.Subscribe(this, &OverviewManager::OnBalancesUpdated);
}

void OverviewManager::OnBalancesUpdated(const std::map<std::string, CurrencyResponse>& balances) {
    // A currency read for the first time is no change.
    bool changed = false;
    for (const auto& [id, record] : balances) {
        // try_emplace leaves an existing entry alone, so `seen` still holds the old balance for
        // the comparison and is overwritten after it. For a currency last seen at 10, a new 12
        // sets `changed`.
        const auto [seen, isNew] = seenBalances.try_emplace(id, record.balance);
        changed = changed || (!isNew && seen->second != record.balance);
        seen->second = record.balance;
    }
    // Balances are recorded above even while not initialized, so a move from before the sign-in
    // does not set off a fetch later.
    if (!changed || !isInitialized) return;
    // Money that moves may move the score, its tasks and the campaigns; an answer kept from before the move is of no
    // use.
    RequestHandler::ClearCache();
    GetConsumerScore(true, [this](const auto& score) {
        if (score) Refreshed.Raise(OverviewSection::ConsumerScore);
    });
    GetLatestTaskData(true, [this](const auto& tasks) {
        if (tasks) Refreshed.Raise(OverviewSection::Score);
    });
    GetCampaignData(true, [this](const auto& campaigns) {
        if (campaigns) Refreshed.Raise(OverviewSection::Campaign);
    });
}

// Closes a loop: moved balances fetch the score, and a moved score asks for the SATS balance
// again. It ends when a fetch returns the same score. Going from 120 to 150 reads the balance
// again; 120 to 120, or a first load, where `before` is empty, does not.
void OverviewManager::OnScoreFetched(std::optional<int> before) {
    if (!before || !consumerScoreData || *before == consumerScoreData->score) return;
    if (const auto currencies = CurrencyManager::Instance()) currencies->ReadAgain(CurrencyId::SATS);
}

void OverviewManager::OnUserLoggedIn(const std::optional<User>&) {
    Initialize();
}

// Does nothing while already initialized. The flag means that the fetches were queued, not that
// their results are in; milestones and history are left until asked for.
void OverviewManager::Initialize() {
    if (isInitialized) return;
    // Runs ahead of the fetches so that the Score watcher is subscribed before the first score
    // arrives.
    CheckAvailabilityChanges();
    GetConsumerScore(true);
    GetLatestTaskData(true);
    GetLatestTierData(true);
    GetCampaignData(true);
    isInitialized = true;
}

void OverviewManager::Deinitialize() {
    isInitialized = false;
}

// `cache` is captured by reference and used when the queued job runs, so it must be a member and
// not a local. A failed fetch leaves the cache as it was but answers with nothing: with a cached
// score of 120, the callback gets an empty value while CachedScore() still gives 120. An optional
// that was moved from still counts as holding a value, so the later tests of `result` stay valid.
template <class T>
void OverviewManager::Fetch(std::optional<T>& cache, std::function<Task<std::optional<T>>()> fetch,
                            Callback<T> callback, std::function<void()> afterStore) {
    ApiRequestQueue::Enqueue(this, [&cache, fetch, callback, afterStore] -> Task<> {
        std::optional<T> result = co_await fetch();
        if (result) cache = std::move(result);
        Answer(callback, result ? cache : result);
        if (result && afterStore) afterStore();
    });
}

void OverviewManager::GetConsumerScore(bool force, Callback<ConsumerScoreData> callback) {
    if (!force && consumerScoreData) return Answer(callback, consumerScoreData);
    // Taken before the fetch is queued, since the cache holds the new score by the time
    // OnScoreFetched runs.
    const std::optional<int> before = consumerScoreData ? std::optional(consumerScoreData->score) : std::nullopt;
    Fetch<ConsumerScoreData>(consumerScoreData, &OverviewAPI::GetConsumerScoreAsync, callback, [this, before] {
        ConsumerScoreUpdated.Raise(*consumerScoreData);
        OnScoreFetched(before);
    });
}

void OverviewManager::GetLatestTaskData(bool force, Callback<TaskProgressData> callback) {
    if (!force && taskProgressResponseData) return Answer(callback, taskProgressResponseData);
    Fetch<TaskProgressData>(taskProgressResponseData, &OverviewAPI::GetConsumerScoreTasksAsync, callback);
}

void OverviewManager::GetCampaignData(bool force, Callback<CampaignProgressResponse> callback) {
    if (!force && campaignProgressData) return Answer(callback, campaignProgressData);
    Fetch<CampaignProgressResponse>(campaignProgressData, &FetchCampaigns, callback);
}

void OverviewManager::GetMilestones(bool force, Callback<std::vector<MilestoneData>> callback) {
    if (!force && milestoneData) return Answer(callback, milestoneData);
    Fetch<std::vector<MilestoneData>>(milestoneData, &OverviewAPI::GetMilestoneAsync, callback);
}

void OverviewManager::GetScoreHistory(Callback<ScoreHistoryData> callback) {
    if (scoreHistoryData) return Answer(callback, scoreHistoryData);
    Fetch<ScoreHistoryData>(scoreHistoryData, &OverviewAPI::GetConsumerScoreHistoryAsync, callback);
}

// Signals false at the start and true at the end, on the cached path and after a failed answer
// too.
void OverviewManager::GetLatestTierData(bool force, Callback<TierResponse> callback) {
    onContentLoadedUpdate.Raise(OverviewSection::ConsumerScore, false);
    if (!force && tierResponseData) {
        onContentLoadedUpdate.Raise(OverviewSection::ConsumerScore, true);
        return Answer(callback, tierResponseData);
    }
    Fetch<TierResponse>(
        tierResponseData,
        [] -> Task<std::optional<TierResponse>> {
            std::optional<TierResponse> tiers = co_await OverviewAPI::GetConsumerScoreTiersAsync();
            onContentLoadedUpdate.Raise(OverviewSection::ConsumerScore, true);
            co_return tiers;
        },
        callback);
}

const OverviewSectionEntry* OverviewManager::EntryOf(OverviewSection section) const {
    for (const OverviewSectionEntry& entry : allowedSections.entries) {
        if (entry.section == section) return &entry;
    }
    return nullptr;
}

// The first answer is cached, so a later change in a service shows up here once UpdateAvailability
// replaces the entry. Score, asked for before a score is stored, gives false, and that false stays
// until its watcher writes true. A section with no entry is refused without being cached.
bool OverviewManager::CanDisplaySection(OverviewSection section) {
    const OverviewSectionEntry* entry = EntryOf(section);
    if (!entry) return false;
    if (const auto stored = cachedAvailability.find(section); stored != cachedAvailability.end()) {
        return stored->second;
    }
    bool available = entry->enabled;
    switch (section) {
        case OverviewSection::PlayerProfile: available = available && PlayerProfileManager::Instance(); break;
        case OverviewSection::Currencies: available = available && CurrencyManager::Instance(); break;
        case OverviewSection::DailyRewards: {
            const auto streak = DailyStreakManager::Instance();
            available = available && streak && streak->IsInitialized();
            break;
        }
        case OverviewSection::Learn: available = available && AnyLearnLinkAvailable(); break;
        case OverviewSection::Score: available = available && consumerScoreData.has_value(); break;
        case OverviewSection::ConsumerScore: available = false; break;
        default: break;
    }
    cachedAvailability[section] = available;
    return available;
}

bool OverviewManager::CanDisplaySubsection(OverviewSubsection subsection) {
    const auto& entries = allowedSubsections.subsectionEntries;
    const auto entry = std::ranges::find(entries, subsection, &OverviewSubsectionEntry::subsection);
    if (entry == entries.end()) return false;
    // try_emplace keeps the first answer, so a flag changed later has no effect here.
    const auto [stored, added] = cachedSubsectionAvailability.try_emplace(subsection, entry->enabled);
    return stored->second;
}

std::string OverviewManager::LinkOf(LearnExternalLinkType linkType) const {
    switch (linkType) {
        case LearnExternalLinkType::OrvWebsite: return Settings::Expand(orvWebsite);
        case LearnExternalLinkType::ContactLink: return Settings::Expand(contactLink);
        case LearnExternalLinkType::SatoshisYouTubeLink: return Settings::Expand(satoshisYouTubeLink);
    }
    return "";
}

// "http" anywhere would let a script through, as in javascript:alert('http'): a link that the opener refuses hides
// its button.
bool OverviewManager::ExternalLinkAvailable(LearnExternalLinkType linkType) const {
    const std::string link = LinkOf(linkType);
    return link.contains("http") && AddressOpener::IsWebOrStore(link);
}

bool OverviewManager::AnyLearnLinkAvailable() const {
    return ExternalLinkAvailable(LearnExternalLinkType::SatoshisYouTubeLink) ||
           ExternalLinkAvailable(LearnExternalLinkType::OrvWebsite) ||
           ExternalLinkAvailable(LearnExternalLinkType::ContactLink);
}

void OverviewManager::ShowExternalLink(LearnExternalLinkType linkType) const {
    if (ExternalLinkAvailable(linkType)) AddressOpener::Open(LinkOf(linkType));
}

void OverviewManager::CheckAvailabilityChanges() {
    // A copy: a watcher may answer at once.
    const std::vector<OverviewSectionEntry> entries = allowedSections.entries;
    for (const OverviewSectionEntry& entry : entries) {
        // A disabled section is not watched, since UpdateAvailability would turn any answer into
        // false.
        if (entry.enabled && !CanDisplaySection(entry.section)) MonitorSection(entry.section);
    }
}

// Services that announce themselves are awaited through their event, the currencies are polled,
// and the score waits for a fetch to store it. Other sections fall to the default and keep their
// cached answer.
void OverviewManager::MonitorSection(OverviewSection section) {
    switch (section) {
        case OverviewSection::PlayerProfile:
            if (PlayerProfileManager::Instance()) return UpdateAvailability(section, true);
            PlayerProfileManager::InstanceCreated.Subscribe(this, [this] {
                UpdateAvailability(OverviewSection::PlayerProfile, PlayerProfileManager::Instance() != nullptr);
            });
            break;
        case OverviewSection::Currencies:
            // One polling run per manager; a repeated call must not start a second.
            if (currencyAvailabilityRoutine) return;
            currencyAvailabilityRoutine = StartRoutine(MonitorCurrencyAvailability());
            break;
        case OverviewSection::DailyRewards:
            if (DailyStreakManager::Instance()) return UpdateAvailability(section, true);
            DailyStreakManager::InstanceCreated.Subscribe(this, [this] {
                UpdateAvailability(OverviewSection::DailyRewards, DailyStreakManager::Instance() != nullptr);
            });
            break;
        case OverviewSection::Score:
            ConsumerScoreUpdated.Subscribe(this, [this](const ConsumerScoreData&) {
                UpdateAvailability(OverviewSection::Score, consumerScoreData.has_value());
            });
            break;
        default: break;
    }
}

// Checks at about 0, 0.5, 1.0, 1.5 and 2.0 seconds, then one last time at 2.5. That last result is
// published even when it is false, and polling stops.
Task<> OverviewManager::MonitorCurrencyAvailability() {
    for (int attempt = 0; attempt < currencyChecks; ++attempt) {
        if (CurrencyManager::Instance()) co_return UpdateAvailability(OverviewSection::Currencies, true);
        co_await Delay(secondsBetweenCurrencyChecks);
    }
    UpdateAvailability(OverviewSection::Currencies, CurrencyManager::Instance() != nullptr);
}

void OverviewManager::UpdateAvailability(OverviewSection section, bool isAvailable) {
    const OverviewSectionEntry* entry = EntryOf(section);
    if (!entry) return;
    const bool available = isAvailable && entry->enabled;
    // Stored before the event is raised, so a listener that calls CanDisplaySection gets the new
    // value. The event is raised even if the value did not change.
    cachedAvailability[section] = available;
    AvailabilityChanged.Raise(section, available);
}

void OverviewLearnButton::Describe(TypeBuilder<OverviewLearnButton>& type) {
    type.Base<CustomButton>();
    type.Field("linkType", &OverviewLearnButton::linkType);
}

void OverviewLearnButton::OnEnabled() {
    CustomButton::OnEnabled();
    UpdateAvailability();
}

void OverviewLearnButton::UpdateAvailability() {
    // Dropped first, whether or not it was subscribed, so that repeated enabling leaves at most
    // one subscription waiting.
    OverviewManager::InstanceCreated.Unsubscribe(this, &OverviewLearnButton::UpdateAvailability);
    const auto manager = OverviewManager::Instance();
    if (!manager) {
        OverviewManager::InstanceCreated.Subscribe(this, &OverviewLearnButton::UpdateAvailability);
        return;
    }
    if (!manager->ExternalLinkAvailable(linkType)) return Object().SetActive(false);
    // OnEnabled can run many times; clearing first keeps one click from opening the link more than
    // once. It also removes handlers that others added to onClick.
    onClick.Clear();
    onClick.Subscribe(this, [this] {
        if (const auto current = OverviewManager::Instance()) current->ShowExternalLink(linkType);
    });
}

void OverviewLearnButton::OnDestroyed() {
    CustomButton::OnDestroyed();
    onClick.Clear();
}

}  // namespace sw::TindraWeb3SDK
