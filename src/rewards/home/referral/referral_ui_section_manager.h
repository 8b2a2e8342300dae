#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/text_input.h"
#include "rewards/accounts/profile/referrals.h"
#include "rewards/home/referral/referral_records.h"
#include "rewards/home/referral/referral_section_fields.h"
#include "rewards/home/referral/ui_referral_reward.h"

namespace sw::TindraWeb3SDK {

/// The referral part of the profile window, refreshed with it: progress towards inviting, or the player's code to copy;
/// a field for a code from a friend; and the players referred. Its areas appear one by one as the answers come.
class ReferralUISectionManager final : public Component, public IReferralSection, public ReferralSectionFields {
public:
    static void Describe(TypeBuilder<ReferralUISectionManager>& type);

    void UpdateData() override;
    void EnableUnknownSetup(const std::optional<ReferralEligibilityData>& eligibility);
    void CopyCode();
    void GenerateReferralCode();
    void SetUpExternalLinksButtons(bool subscribe);
    void OnReceivedCodeSubmitted(const std::string& text);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void SetupInviteSection();
    void SetupEligibilitySection(int total, int required);
    void SetupReceivedCodeSection();
    void SetupRewardsSection();
    void SetupActiveReferralsSection();
    Task<> SetReferrerImage(ReferrerData referrer);
    void OnReferralUserCodeFetched(bool ok, const std::string& code);
    void OnReferralUserCodeGenerated(bool ok, const std::string& code);
    void OnReferralCodeVerified(bool ok, const std::string& info);
    void OnReferralsFetched(bool ok, const std::optional<std::vector<UserReferralData>>& list);
    void ShowNoReferrer();
    Task<> ScrollToTopAtFrameEnd();

    std::vector<Ref<UIReferralReward>> cachedActiveReferrals;
};

}  // namespace sw::TindraWeb3SDK
