#pragma once

#include <optional>
#include <string>

#include "base/date_time.h"
#include "base/type.h"

namespace sw::TindraWeb3SDK {

/// What a wallet signs. It goes back to the server as it came, so an absent text stays absent.
struct PayloadResponse {
    static void Describe(TypeBuilder<PayloadResponse>& type);

    std::optional<std::string> address;
    std::optional<std::string> chain_id;
    std::optional<std::string> domain;
    std::optional<std::string> expiration_time;
    std::optional<std::string> invalid_before;
    std::optional<std::string> issued_at;
    std::optional<std::string> nonce;
    std::optional<std::string> statement;
    std::optional<std::string> version;
    std::optional<std::string> uri;
};

struct AuthResponse {
    static void Describe(TypeBuilder<AuthResponse>& type);

    /// Only an explicit false is a refusal.
    std::optional<bool> success;
    std::string error;
    std::string token;
};

/// The one-time code of a browser login. Whoever holds it gets the account that signs in with it.
struct CodeResponse {
    static void Describe(TypeBuilder<CodeResponse>& type);

    /// In UTC. Throws `FormatError` when `expiresAt` is no date.
    DateTime ExpiresAt() const;
    /// Also true when `expiresAt` is no date.
    bool IsExpired() const;

    std::string code;
    std::string expiresAt;
};

struct VerifyResponse {
    static void Describe(TypeBuilder<VerifyResponse>& type);

    std::string status;
    std::string method;
    std::string token;
    std::string error;
};

}  // namespace sw::TindraWeb3SDK
