/*
 * Holds what the game sends to sign a player in and what comes back, as plain data without checks.
 * Each payload carries the game's id beside the details of one way to sign in. The answers wrap
 * their content in an optional `data`, which a reader must test before use, as it must the user
 * inside a login's data.
 */
#pragma once

#include <optional>
#include <string>

#include "base/type.h"
#include "rewards/core/session/user.h"

// The bodies of the platform's sign-in endpoints. In the answers, only an explicit false in `success` is a refusal.
namespace sw::TindraWeb3SDK {

struct ThirdWebLoginPayload {
    static void Describe(TypeBuilder<ThirdWebLoginPayload>& type);

    std::string thirdWebToken;
    std::string gameId;
};

struct ZBDLoginPayload {
    static void Describe(TypeBuilder<ZBDLoginPayload>& type);

    std::string zbdName;
    std::string zbdRewardId;
    std::string gameId;
};

struct PlayGamesLoginPayload {
    static void Describe(TypeBuilder<PlayGamesLoginPayload>& type);

    std::string authCode;
    std::string gameId;
};

struct LoginResponseData {
    static void Describe(TypeBuilder<LoginResponseData>& type);

    std::optional<User> user;
    std::string token;
};

struct LoginResponse {
    static void Describe(TypeBuilder<LoginResponse>& type);

    // An empty optional does not equal false, so `success == false` does not hold for an answer
    // that lacks the field.
    std::optional<bool> success;
    std::optional<LoginResponseData> data;
};

struct UserResponse {
    static void Describe(TypeBuilder<UserResponse>& type);

    std::optional<bool> success;
    std::optional<User> data;
};

using LoginTokenResponseData = LoginResponseData;

struct AuthenticateBackendResponse {
    static void Describe(TypeBuilder<AuthenticateBackendResponse>& type);

    std::optional<bool> success;
    std::string error;
    std::optional<LoginTokenResponseData> data;
};

}  // namespace sw::TindraWeb3SDK
