/*
 * Registers the scene references of the referral display under their names, so that one set of
 * fields can serve more than one window. It only describes the fields: nothing here checks that a
 * reference is set or changes what is shown. Each string equals its member's name, and stored data
 * that uses such a name depends on it staying the same.
 */
#include "rewards/home/referral/referral_section_fields.h"

#include "base/type_builder.h"

namespace sw::TindraWeb3SDK {

void ReferralSectionFields::Describe(TypeBuilder<ReferralSectionFields>& type) {
    type.Field("scrollRect", &ReferralSectionFields::scrollRect);
    type.Field("termsAndConditionsButton", &ReferralSectionFields::termsAndConditionsButton);
    type.Field("learnMoreButton", &ReferralSectionFields::learnMoreButton);
    // The five sections are separate scene objects, so each can be shown or hidden without the
    // others.
    type.Field("eligibilitySection", &ReferralSectionFields::eligibilitySection);
    type.Field("inviteSection", &ReferralSectionFields::inviteSection);
    type.Field("receivedCodeSection", &ReferralSectionFields::receivedCodeSection);
    type.Field("rewardsSection", &ReferralSectionFields::rewardsSection);
    type.Field("activeReferralsSection", &ReferralSectionFields::activeReferralsSection);
    type.Field("eligibilitySlider", &ReferralSectionFields::eligibilitySlider);
    type.Field("sliderLabel", &ReferralSectionFields::sliderLabel);
    type.Field("infoLabel", &ReferralSectionFields::infoLabel);
    type.Field("referrerImage", &ReferralSectionFields::referrerImage);
    // A shared sprite rather than a reference into the scene, unlike the image registered before
    // it.
    type.Field("noReferrerSprite", &ReferralSectionFields::noReferrerSprite);
    type.Field("receivedCodeInput", &ReferralSectionFields::receivedCodeInput);
    type.Field("tick", &ReferralSectionFields::tick);
    type.Field("receivedCodeHeader", &ReferralSectionFields::receivedCodeHeader);
    type.Field("receivedCodeDescription", &ReferralSectionFields::receivedCodeDescription);
    type.Field("receivedCodeInstructions", &ReferralSectionFields::receivedCodeInstructions);
    type.Field("inviteCode", &ReferralSectionFields::inviteCode);
    type.Field("copyButton", &ReferralSectionFields::copyButton);
    type.Field("rewardsParent", &ReferralSectionFields::rewardsParent);
    type.Field("noRewardsLabel", &ReferralSectionFields::noRewardsLabel);
    type.Field("rewardsScrollView", &ReferralSectionFields::rewardsScrollView);
    type.Field("activeReferralsParent", &ReferralSectionFields::activeReferralsParent);
    // This one is typed as a component, while the parent before it is a plain scene object.
    type.Field("activeReferral", &ReferralSectionFields::activeReferral);
    // The one list among these fields: it may hold several objects, or none.
    type.Field("noActiveReferralsElements", &ReferralSectionFields::noActiveReferralsElements);
    type.Field("referralsScrollView", &ReferralSectionFields::referralsScrollView);
}

}  // namespace sw::TindraWeb3SDK
