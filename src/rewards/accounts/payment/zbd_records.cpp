/*
 * Ties the fields of the payment service's records to the names they go by outside the C++ code,
 * so that `Utils::Read` can fill a record from an answer and `Utils::Write` can turn one into
 * text. Each `Describe` pairs a name with a member, and records nest by naming a member whose type
 * is described here too. A string here is part of the exchange with the service or the page: a
 * member may be renamed freely, its string may not.
 */
#include "rewards/accounts/payment/zbd_records.h"

#include "base/type_builder.h"

namespace sw::ZBD {

void ZBDSupportedRegion::Describe(TypeBuilder<ZBDSupportedRegion>& type) {
    type.Field("ipAddress", &ZBDSupportedRegion::ipAddress);
    type.Field("isSupported", &ZBDSupportedRegion::isSupported);
}

void ZBDIPAddressResponse::Describe(TypeBuilder<ZBDIPAddressResponse>& type) {
    type.Field("success", &ZBDIPAddressResponse::success);
    type.Field("message", &ZBDIPAddressResponse::message);
    // `CheckRegionAsync` fills this itself when the request fails: 503 for maintenance, 0 for
    // other failures. After a readable answer it holds what the body said.
    type.Field("statusCode", &ZBDIPAddressResponse::statusCode);
    type.Field("data", &ZBDIPAddressResponse::data);
}

void ZBDTokenResponse::Describe(TypeBuilder<ZBDTokenResponse>& type) {
    type.Field("challenge", &ZBDTokenResponse::challenge);
}

void ZBDGetTokenResponse::Describe(TypeBuilder<ZBDGetTokenResponse>& type) {
    type.Field("success", &ZBDGetTokenResponse::success);
    type.Field("message", &ZBDGetTokenResponse::message);
    type.Field("data", &ZBDGetTokenResponse::data);
}

void ZBDSignUpData::Describe(TypeBuilder<ZBDSignUpData>& type) {
    type.Field("id", &ZBDSignUpData::id);
}

void ZBDSignUpResponse::Describe(TypeBuilder<ZBDSignUpResponse>& type) {
    // Optional, so testing it bare asks whether the field was there, not whether it was true.
    // `ReadAnswer` makes that bare test, so it does not suit this record.
    type.Field("success", &ZBDSignUpResponse::success);
    type.Field("message", &ZBDSignUpResponse::message);
    type.Field("requestId", &ZBDSignUpResponse::requestId);
    type.Field("data", &ZBDSignUpResponse::data);
}

void ZBDCustomerUserId::Describe(TypeBuilder<ZBDCustomerUserId>& type) {
    type.Field("customerUserId", &ZBDCustomerUserId::customerUserId);
}

void ZBDSendRewardPayload::Describe(TypeBuilder<ZBDSendRewardPayload>& type) {
    type.Field("rewardsUserId", &ZBDSendRewardPayload::rewardsUserId);
    // A different unit from the summary's amounts: a `rewardsBalance` of 25000 there is an
    // `amount` of 25 here, after dividing by `millisatsPerSat`.
    type.Field("amount", &ZBDSendRewardPayload::amount);
}

void ZBDTransactionData::Describe(TypeBuilder<ZBDTransactionData>& type) {
    type.Field("transactionId", &ZBDTransactionData::transactionId);
}

void ZBDSendRewardResponse::Describe(TypeBuilder<ZBDSendRewardResponse>& type) {
    type.Field("success", &ZBDSendRewardResponse::success);
    type.Field("message", &ZBDSendRewardResponse::message);
    type.Field("needsAuthentication", &ZBDSendRewardResponse::needsAuthentication);
    type.Field("data", &ZBDSendRewardResponse::data);
}

void ZBDLimitedAchievementData::Describe(TypeBuilder<ZBDLimitedAchievementData>& type) {
    type.Field("withdrawalLimit", &ZBDLimitedAchievementData::withdrawalLimit);
    type.Field("rewardsBalance", &ZBDLimitedAchievementData::rewardsBalance);
    type.Field("allTimeEarnings", &ZBDLimitedAchievementData::allTimeEarnings);
    type.Field("unitRate", &ZBDLimitedAchievementData::unitRate);
    type.Field("unitCurrency", &ZBDLimitedAchievementData::unitCurrency);
    // Held as text, unlike the numbers above, so it must be parsed before any arithmetic.
    type.Field("currentPlaytimeMinutes", &ZBDLimitedAchievementData::currentPlaytimeMinutes);
    type.Field("username", &ZBDLimitedAchievementData::username);
}

void ZBDUser::Describe(TypeBuilder<ZBDUser>& type) {
    type.Field("username", &ZBDUser::username);
    type.Field("zbdUserId", &ZBDUser::zbdUserId);
    type.Field("countryCode", &ZBDUser::countryCode);
}

void ZBDUserSummaryData::Describe(TypeBuilder<ZBDUserSummaryData>& type) {
    // May be missing even in a successful summary, because `ReadAnswer` checks the outer `data`
    // alone. Test it before reading a balance.
    type.Field("limitedAchievement", &ZBDUserSummaryData::limitedAchievement);
    type.Field("user", &ZBDUserSummaryData::user);
}

void ZBDUserSummary::Describe(TypeBuilder<ZBDUserSummary>& type) {
    type.Field("success", &ZBDUserSummary::success);
    type.Field("message", &ZBDUserSummary::message);
    type.Field("data", &ZBDUserSummary::data);
}

void ZBDWebViewError::Describe(TypeBuilder<ZBDWebViewError>& type) {
    type.Field("success", &ZBDWebViewError::success);
    type.Field("message", &ZBDWebViewError::message);
    type.Field("errorCode", &ZBDWebViewError::errorCode);
}

void ZBDWebViewMessage::Describe(TypeBuilder<ZBDWebViewMessage>& type) {
    type.Field("type", &ZBDWebViewMessage::type);
    // Text rather than a nested record, so whoever handles the message must interpret it according
    // to `type`.
    type.Field("data", &ZBDWebViewMessage::data);
}

void ZBDWebViewResponse::Describe(TypeBuilder<ZBDWebViewResponse>& type) {
    type.Field("type", &ZBDWebViewResponse::type);
    type.Field("httpStatusCode", &ZBDWebViewResponse::httpStatusCode);
    // `Utils::HandleError` and `Utils::SendSignUpError` fill this record by position, so the
    // members must stay declared as type, status, response.
    type.Field("response", &ZBDWebViewResponse::response);
}

void ZBDSignUpWebViewResponse::Describe(TypeBuilder<ZBDSignUpWebViewResponse>& type) {
    type.Field("type", &ZBDSignUpWebViewResponse::type);
    type.Field("httpStatusCode", &ZBDSignUpWebViewResponse::httpStatusCode);
    type.Field("response", &ZBDSignUpWebViewResponse::response);
}

void ZBDUserStatus::Describe(TypeBuilder<ZBDUserStatus>& type) {
    // `GetUserStatusAsync` fills the three members by position. All are strings, so swapping two
    // in the declaration would still compile and mix up the ids.
    type.Field("status", &ZBDUserStatus::status);
    type.Field("rewardsUserId", &ZBDUserStatus::rewardsUserId);
    type.Field("zbdUserId", &ZBDUserStatus::zbdUserId);
}

void ZBDUserStatusResponse::Describe(TypeBuilder<ZBDUserStatusResponse>& type) {
    type.Field("success", &ZBDUserStatusResponse::success);
    type.Field("message", &ZBDUserStatusResponse::message);
    type.Field("data", &ZBDUserStatusResponse::data);
}

}  // namespace sw::ZBD
