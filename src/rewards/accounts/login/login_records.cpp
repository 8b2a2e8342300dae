/*
 * Ties the members of the sign-in bodies to their field names, so that generic code can write the
 * payloads and read the answers. The answers nest: what stands under `data` is a record with a
 * description of its own.
 */
#include "rewards/accounts/login/login_records.h"

#include "base/type_builder.h"

namespace sw::TindraWeb3SDK {

void ThirdWebLoginPayload::Describe(TypeBuilder<ThirdWebLoginPayload>& type) {
    // The string is the name in the body and the pointer is the member, so a member can be renamed
    // freely, but a changed string no longer matches the platform's field.
    type.Field("thirdWebToken", &ThirdWebLoginPayload::thirdWebToken);
    type.Field("gameId", &ThirdWebLoginPayload::gameId);
}

void ZBDLoginPayload::Describe(TypeBuilder<ZBDLoginPayload>& type) {
    type.Field("zbdName", &ZBDLoginPayload::zbdName);
    type.Field("zbdRewardId", &ZBDLoginPayload::zbdRewardId);
    type.Field("gameId", &ZBDLoginPayload::gameId);
}

void PlayGamesLoginPayload::Describe(TypeBuilder<PlayGamesLoginPayload>& type) {
    type.Field("authCode", &PlayGamesLoginPayload::authCode);
    type.Field("gameId", &PlayGamesLoginPayload::gameId);
}

void LoginResponseData::Describe(TypeBuilder<LoginResponseData>& type) {
    type.Field("user", &LoginResponseData::user);
    type.Field("token", &LoginResponseData::token);
}

void LoginResponse::Describe(TypeBuilder<LoginResponse>& type) {
    type.Field("success", &LoginResponse::success);
    type.Field("data", &LoginResponse::data);
}

void UserResponse::Describe(TypeBuilder<UserResponse>& type) {
    type.Field("success", &UserResponse::success);
    type.Field("data", &UserResponse::data);
}

void AuthenticateBackendResponse::Describe(TypeBuilder<AuthenticateBackendResponse>& type) {
    type.Field("success", &AuthenticateBackendResponse::success);
    type.Field("error", &AuthenticateBackendResponse::error);
    // The same record as in a login answer, through an alias, so a field added there reaches both.
    type.Field("data", &AuthenticateBackendResponse::data);
}

}  // namespace sw::TindraWeb3SDK
