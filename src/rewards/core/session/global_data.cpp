/*
 * Stores the user before raising the event, so subscribers read the new one.
 */
#include "rewards/core/session/global_data.h"

namespace sw::TindraWeb3SDK {

void GlobalData::SetCurrentUser(std::optional<User> user) {
    currentUser = user;
    OnUserLoggedIn.Raise(user);
}

}  // namespace sw::TindraWeb3SDK
