/*
 * Maps the user record's fields by name and works out the role from `authType` on each call, so no
 * stored role can go stale.
 */
#include "rewards/core/session/user.h"

#include "base/type_builder.h"

namespace sw::TindraWeb3SDK {

void User::Describe(TypeBuilder<User>& type) {
    type.Field("id", &User::id);
    type.Field("authType", &User::authType);
    type.Field("username", &User::username);
    type.Field("profileImage", &User::profileImage);
    type.Field("walletAddress", &User::walletAddress);
    type.Field("zbdRewardId", &User::zbdRewardId);
}

Role User::GetRole() const {
    // The match is case-sensitive: "guest" gives `USER`. An unset optional equals no string and
    // gives `USER` as well.
    return authType == "GUEST" ? Role::GUEST : Role::USER;
}

bool User::IsGuest() const {
    return GetRole() == Role::GUEST || id.empty();
}

}  // namespace sw::TindraWeb3SDK
