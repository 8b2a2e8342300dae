#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "rewards/accounts/currency/currency_manager.h"
#include "rewards/accounts/profile/referrals.h"
#include "rewards/core/session/user.h"
#include "rewards/home/referral/referral_records.h"

namespace sw::TindraWeb3SDK {

/// The scene's one keeper of the referral programme's data. Every call to the server goes through the request queue,
/// and every result comes to a callback, which may be empty. Answers from the cache come at once.
///
/// The cache is fresh for `cacheRefreshInterval` seconds after a full refresh that brought data; before the first such
/// refresh it is never fresh. A full refresh runs at the start and again at every sign-in, since the first one of a
/// fresh install runs before anybody is signed in.
class ReferralManager final : public Component, public IReferralManager {
public:
    using OkCallback = std::function<void(bool ok)>;
    using TextCallback = std::function<void(bool ok, const std::string& text)>;
    using EligibilityCallback = std::function<void(const std::optional<ReferralEligibilityData>&)>;
    using ReferrerCallback = std::function<void(const std::optional<ReferrerData>&)>;
    using ReferralsCallback = std::function<void(bool ok, const std::optional<std::vector<UserReferralData>>&)>;
    using RewardsCallback = std::function<void(const std::optional<std::vector<ReferralRewardData>>&)>;

    static void Describe(TypeBuilder<ReferralManager>& type);
    static Ref<ReferralManager> Instance() { return instance; }

    bool IsInitialized() const override { return isInitialized; }
    void Initialize();
    void PreInitialize();
    void Deinitialize();

    void UpdateCache(OkCallback callback = {});
    void CheckReferralEligibility(EligibilityCallback callback = {});
    /// Calls back with the answer's `success` and the code.
    void GenerateReferralCode(TextCallback callback = {});
    /// Calls back with the applied code, or with "Unable to add code".
    void ApplyReferralCode(std::string code, TextCallback callback = {});
    void GetUserReferralCode(TextCallback callback = {});
    void GetUserReferrer(ReferrerCallback callback = {});
    void GetUserReferrals(ReferralsCallback callback = {});
    void GetUserReferralRewards(RewardsCallback callback = {});

    // These ask the server whatever the cache holds.
    void GetUserReferralCodeFromServer(TextCallback callback = {});
    void GetUserReferrerFromServer(ReferrerCallback callback = {});
    void GetUserReferralsFromServer(ReferralsCallback callback = {});
    void GetUserReferralRewardsFromServer(RewardsCallback callback = {});

    void ShowMoreInfoExternally() const;
    void ShowTermsAndConditionsExternally() const;
    void DebugAddSatsToAccountAndRefereeAccount(int amount) override;

    const ReferralMetadata& CachedData() const { return cachedData; }
    bool IsCacheFresh() const;

    int cacheRefreshInterval = 30;
    /// Either may name settings ("${files.url}"); an empty one opens nothing.
    std::string learnMoreLink = "${files.url}referral/learn-more.txt";
    std::string termsAndConditionsLink = "${files.url}referral/terms.txt";

protected:
    void OnCreated() override;
    void OnStarted() override { Initialize(); }
    void OnDestroyed() override;
    void OnQuit() override;

private:
    void OnOnBalanceCacheUpdated(const CurrencyManager::Balances& balances);
    void OnUserLoggedIn(const std::optional<User>& user);
    void Enqueue(std::function<Task<>()> call);

    static inline Ref<ReferralManager> instance;
    bool isInitialized = false;
    bool preInitialized = false;
    ReferralMetadata cachedData;
    /// On the real clock, after the last full refresh that brought data.
    std::optional<double> lastRefreshTime;
};

}  // namespace sw::TindraWeb3SDK
