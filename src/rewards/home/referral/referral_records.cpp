/*
 * Registers the members of the referral records under their names, so that generic code can reach
 * them by text. Each record lists its own members, and a nested record is described by its own
 * function. The names match the members exactly, and renaming a string changes the key without any
 * error from the compiler.
 */
#include "rewards/home/referral/referral_records.h"

#include "base/type_builder.h"

namespace sw::TindraWeb3SDK {

void UserReferralCodeData::Describe(TypeBuilder<UserReferralCodeData>& type) {
    type.Field("id", &UserReferralCodeData::id);
    type.Field("code", &UserReferralCodeData::code);
    type.Field("userId", &UserReferralCodeData::userId);
    type.Field("createdAt", &UserReferralCodeData::createdAt);
    type.Field("updatedAt", &UserReferralCodeData::updatedAt);
}

void ReferrerCodeData::Describe(TypeBuilder<ReferrerCodeData>& type) {
    type.Field("id", &ReferrerCodeData::id);
    type.Field("code", &ReferrerCodeData::code);
}

// The nested code is optional, so a referrer may come without one.
void ReferrerData::Describe(TypeBuilder<ReferrerData>& type) {
    type.Field("id", &ReferrerData::id);
    type.Field("username", &ReferrerData::username);
    type.Field("profileImage", &ReferrerData::profileImage);
    type.Field("referralCode", &ReferrerData::referralCode);
}

// Nesting goes from here to the referrer and on to the referrer's code, and ends there, so a
// description never leads back to itself.
void ReferralCodeData::Describe(TypeBuilder<ReferralCodeData>& type) {
    type.Field("id", &ReferralCodeData::id);
    type.Field("code", &ReferralCodeData::code);
    type.Field("username", &ReferralCodeData::username);
    type.Field("referrerId", &ReferralCodeData::referrerId);
    type.Field("referrer", &ReferralCodeData::referrer);
}

void UserReferralData::Describe(TypeBuilder<UserReferralData>& type) {
    type.Field("id", &UserReferralData::id);
    type.Field("username", &UserReferralData::username);
    type.Field("profileImage", &UserReferralData::profileImage);
    type.Field("totalSatsEarned", &UserReferralData::totalSatsEarned);
}

void ReferralCurrencyData::Describe(TypeBuilder<ReferralCurrencyData>& type) {
    type.Field("id", &ReferralCurrencyData::id);
    type.Field("name", &ReferralCurrencyData::name);
    type.Field("symbol", &ReferralCurrencyData::symbol);
}

// The currency's id stands beside the optional currency record, so it is still known when that
// record is absent.
void ReferralRewardData::Describe(TypeBuilder<ReferralRewardData>& type) {
    type.Field("id", &ReferralRewardData::id);
    type.Field("currencyId", &ReferralRewardData::currencyId);
    type.Field("amount", &ReferralRewardData::amount);
    type.Field("createdAt", &ReferralRewardData::createdAt);
    type.Field("currency", &ReferralRewardData::currency);
}

// Nothing here ties the total to the length of the list; they are two separate values.
void RewardsData::Describe(TypeBuilder<RewardsData>& type) {
    type.Field("totalRewards", &RewardsData::totalRewards);
    type.Field("rewards", &RewardsData::rewards);
}

// Members that are not filled in keep their defaults: not eligible, and zero for each number.
void ReferralEligibilityData::Describe(TypeBuilder<ReferralEligibilityData>& type) {
    type.Field("isEligible", &ReferralEligibilityData::isEligible);
    type.Field("totalSatsEarned", &ReferralEligibilityData::totalSatsEarned);
    type.Field("requiredSats", &ReferralEligibilityData::requiredSats);
    type.Field("progress", &ReferralEligibilityData::progress);
    type.Field("progressPercentage", &ReferralEligibilityData::progressPercentage);
}

void SatsAddedData::Describe(TypeBuilder<SatsAddedData>& type) {
    type.Field("totalSatsEarned", &SatsAddedData::totalSatsEarned);
}

// Every entry is optional, which keeps a missing list apart from an empty one. The same record
// types also serve as the data of the single endpoints, so a change to one of them affects both
// the full refresh and its own request.
void ReferralMetadata::Describe(TypeBuilder<ReferralMetadata>& type) {
    type.Field("referralCode", &ReferralMetadata::referralCode);
    type.Field("referrer", &ReferralMetadata::referrer);
    type.Field("referrals", &ReferralMetadata::referrals);
    type.Field("rewards", &ReferralMetadata::rewards);
    type.Field("eligibility", &ReferralMetadata::eligibility);
}

}  // namespace sw::TindraWeb3SDK
