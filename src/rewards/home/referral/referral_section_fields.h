#pragma once

#include <memory>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/text_input.h"
#include "rewards/home/referral/ui_referral_reward.h"

namespace sw::TindraWeb3SDK {

/// What the referral window and the referral part of the profile window both show, each field in the same role: the
/// sections that appear one by one, progress towards inviting, the player's code, the field for a friend's code, and
/// the players referred.
struct ReferralSectionFields {
    static void Describe(TypeBuilder<ReferralSectionFields>& type);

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
};

}  // namespace sw::TindraWeb3SDK
