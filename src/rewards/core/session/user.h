#pragma once

#include <optional>
#include <string>

#include "base/enum.h"
#include "base/type.h"

namespace sw::TindraWeb3SDK {

enum class Role { GUEST = 0, USER = 1 };
SW_DESCRIBE_ENUM(Role, GUEST, USER)

/// The platform's user record.
struct User {
    static void Describe(TypeBuilder<User>& type);

    /// `USER` for any `authType` but exactly "GUEST", null included.
    Role GetRole() const;
    /// Also true without an id, whatever the role.
    bool IsGuest() const;

    std::string id;
    std::optional<std::string> authType = "GUEST";
    std::string username;
    std::string profileImage;
    std::string walletAddress;
    /// The player's id at the payment service; empty when not linked. A secret: it buys a platform token.
    std::string zbdRewardId;
};

}  // namespace sw::TindraWeb3SDK
