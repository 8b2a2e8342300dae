/*
 * Pairs a set of scene references with the window class that works on them. The data struct adds
 * four references to the shared section fields and goes to the base window as its template
 * argument. The window overrides three hooks of that base and keeps row components, loaded data
 * and progress flags as members, so they last from one call to the next.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/text_input.h"
#include "rewards/accounts/profile/profile_display.h"
#include "rewards/core/session/user.h"
#include "rewards/core/ui/base_window.h"
#include "rewards/core/ui/ui_nav_bar.h"
#include "rewards/home/referral/referral_records.h"
#include "rewards/home/referral/referral_section_fields.h"
#include "rewards/home/referral/ui_referral_reward.h"

namespace sw::TindraWeb3SDK {

// The data struct names the window as a template argument, and the window's base names the data
// struct, so one of the two has to be declared ahead.
class ReferralWindow;

struct ReferralWindowData : ReferralSectionFields {
    static void Describe(TypeBuilder<ReferralWindowData>& type);

    Ref<ProfileDisplay> profileDisplay;
    NavbarItem<ReferralWindow> navBarItem;
    Ref<UIReferralReward> referralReward;
    Ref<SceneObject> rewardsContent;
};

/// The referral programme's screen: the player's code, the referrer and a field for a received code, the players
/// referred, and the rewards earned through them. Every sign-in also has a code made for the player.
class ReferralWindow final : public BaseWindow<ReferralWindowData> {
public:
    static void Describe(TypeBuilder<ReferralWindow>& type);

    void LoadAllData();
    void CopyCode();
    void OnReceivedCodeSubmitted(const std::string& text);

protected:
    void OnCreated() override;
    void Initialize() override;
    void UpdateData() override;

private:
    void SetUpProfile();
    void EnableUnknownSetup(const std::optional<ReferralEligibilityData>& eligibility);
    void SetUpExternalLinksButtons(bool subscribe);
    void LoadCode();
    void LoadReferrer();
    void LoadReferrals();
    void LoadRewards();
    void FillReferrerTexts(const std::optional<ReferrerData>& referrer);
    // Takes its argument by value, unlike FillReferrerTexts: a coroutine's reference parameter
    // could dangle once the coroutine has been suspended.
    Task<> SetReferrerImage(ReferrerData referrer);
    void FillReferrals();
    void FillRewards(const std::vector<ReferralRewardData>& rewards);
    void RefreshUI();
    void OnloggedIn(const std::optional<User>& user);
    Task<> GenerateAfterSignIn();
    void OnReferralCodeVerified(bool ok, const std::string& info);
    static void ShowErrorDialog(const std::string& title, const std::string& message);
    static void ShowSuccessDialog(const std::string& title, const std::string& message);

    // The rows themselves, not their data: a row's Initialize may be called again to show someone
    // else.
    std::vector<Ref<UIReferralReward>> cachedActiveReferrals;
    std::vector<Ref<UIReferralReward>> cachedRewards;
    bool isLoading = false;
    std::optional<ReferrerData> cachedReferrer;
    std::string cachedReferralCode;
    // Without a value nothing is held; an empty list is a value of its own and means that there
    // are no entries.
    std::optional<std::vector<UserReferralData>> cachedReferrals;
    bool isLoadingRewards = false;
    bool isLoadingAllData = false;
    bool isRefreshing = false;
    bool hasRewards = false;
    bool submitHooked = false;
};

}  // namespace sw::TindraWeb3SDK
