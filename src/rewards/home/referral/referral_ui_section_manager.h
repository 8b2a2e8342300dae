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
#include "rewards/home/referral/ui_referral_reward.h"

namespace sw::TindraWeb3SDK {

/// The referral part of the profile window, refreshed with it: progress towards inviting, or the player's code to copy;
/// a field for a code from a friend; and the players referred. Its areas appear one by one as the answers come.
class ReferralUISectionManager final : public Component, public IReferralSection {
public:
    static void Describe(TypeBuilder<ReferralUISectionManager>& type);

    void UpdateData() override;
    void EnableUnknownSetup(const std::optional<ReferralEligibilityData>& eligibility);
    void CopyCode();
    void GenerateReferralCode();
    void SetUpExternalLinksButtons(bool subscribe);
    void OnReceivedCodeSubmitted(const std::string& text);

    Ref<ScrollView> scrollRect;
    Ref<Button> termsAndConditionsButton;
    Ref<Button> learnMoreButton;
    Ref<SceneObject> eligibilitySection;
    Ref<SceneObject> inviteSection;
    Ref<SceneObject> receivedCodeSection;
    Ref<SceneObject> rewardsSection;
    Ref<SceneObject> activeReferralsSection;
    Ref<Slider> eligibilitySlider;
    Ref<Text> sliderLabel;
    Ref<Text> infoLabel;
    Ref<RawImage> referrerImage;
    std::shared_ptr<Sprite> noReferrerSprite;
    Ref<TextInput> receivedCodeInput;
    Ref<Image> tick;
    Ref<Text> receivedCodeHeader;
    Ref<Text> receivedCodeDescription;
    Ref<Text> receivedCodeInstructions;
    /// Exactly the player's code, or "", so that a share button finds the plain code.
    Ref<Text> inviteCode;
    Ref<Button> copyButton;
    Ref<SceneObject> rewardsParent;
    Ref<SceneObject> noRewardsLabel;
    Ref<SceneObject> rewardsScrollView;
    Ref<SceneObject> activeReferralsParent;
    Ref<UIReferralReward> activeReferral;
    std::vector<Ref<SceneObject>> noActiveReferralsElements;
    Ref<SceneObject> referralsScrollView;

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
