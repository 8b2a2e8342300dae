/*
 * Registers the fields of the wallet sign-in's records with the type system under their own names,
 * and reads the expiry of a browser login's code.
 */
#include "rewards/accounts/login/third_web_records.h"

#include "base/type_builder.h"

namespace sw::TindraWeb3SDK {

void PayloadResponse::Describe(TypeBuilder<PayloadResponse>& type) {
    type.Field("address", &PayloadResponse::address);
    type.Field("chain_id", &PayloadResponse::chain_id);
    type.Field("domain", &PayloadResponse::domain);
    type.Field("expiration_time", &PayloadResponse::expiration_time);
    type.Field("invalid_before", &PayloadResponse::invalid_before);
    type.Field("issued_at", &PayloadResponse::issued_at);
    type.Field("nonce", &PayloadResponse::nonce);
    type.Field("statement", &PayloadResponse::statement);
    type.Field("version", &PayloadResponse::version);
    type.Field("uri", &PayloadResponse::uri);
}

void AuthResponse::Describe(TypeBuilder<AuthResponse>& type) {
    type.Field("success", &AuthResponse::success);
    type.Field("error", &AuthResponse::error);
    type.Field("token", &AuthResponse::token);
}

void CodeResponse::Describe(TypeBuilder<CodeResponse>& type) {
    type.Field("code", &CodeResponse::code);
    type.Field("expiresAt", &CodeResponse::expiresAt);
}

DateTime CodeResponse::ExpiresAt() const {
    return DateTime::Parse(expiresAt, DateKind::Utc);
}

bool CodeResponse::IsExpired() const {
    // An empty or garbled date counts as expired instead of throwing as `ExpiresAt` does, so the
    // start-up passes over such a pending code without a question. The comparison is strict: a
    // code that ends at 12:00:00 UTC still holds at that very instant and is expired just after
    // it.
    const std::optional<DateTime> expiry = DateTime::TryParse(expiresAt, DateKind::Utc);
    return !expiry || DateTime::UtcNow() > *expiry;
}

void VerifyResponse::Describe(TypeBuilder<VerifyResponse>& type) {
    type.Field("status", &VerifyResponse::status);
    type.Field("method", &VerifyResponse::method);
    type.Field("token", &VerifyResponse::token);
    type.Field("error", &VerifyResponse::error);
}

}  // namespace sw::TindraWeb3SDK
