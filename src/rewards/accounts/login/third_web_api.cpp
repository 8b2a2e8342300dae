/*
 * Talks to two servers for a wallet login. To get a wallet token, a payload is fetched for an
 * address, the wallet signs the text made from it, and payload and signature are traded for the
 * token. A login in the browser comes before that: a code is created and stored encrypted, and its
 * status is asked for until the credentials arrive. The wallet token and the code are registered
 * as secrets on arrival, so that later log lines can mask them.
 */
#include "rewards/accounts/login/third_web_api.h"

#include <nlohmann/json.hpp>

#include "base/format.h"
#include "base/url.h"
#include "engine/log/engine_log.h"
#include "engine/settings.h"
#include "engine/storage/preferences.h"
#include "rewards/accounts/login/login_dialogs.h"
#include "rewards/core/network/request_handler.h"
#include "rewards/core/util/encryption.h"
#include "rewards/core/util/secret_mask.h"

namespace sw::TindraWeb3SDK {
namespace {

constexpr auto lastVerifierKey = "lastTWVerifier";

std::string BaseUrl() {
    // The setting has to end in a slash, because paths are appended to it directly; those given to
    // VerifierUrl bring their own.
    return Settings::Get("wallet.auth_url");
}

std::string VerifierUrl(std::string_view path) {
    return Settings::Get("wallet.verifier_url").append(path);
}

std::string LineIfSet(std::string_view label, const std::optional<std::string>& value) {
    // The line brings its own leading line break, so an unset value leaves no empty line behind.
    return value.value_or("").empty() ? "" : Format("\n{0}: {1}", label, value);
}

}  // namespace

Task<std::optional<PayloadResponse>> ThirdWebAPI::GetPayload(std::string address) {
    const auto response = co_await RequestHandler::DoGet<PayloadResponse>(Format(
        "{0}api/v1/auth/payload?address={1}&chainId={2}", BaseUrl(), PercentEncode(address), ThirdWebHelper::CHAIN_ID));
    // The nonce goes into the signed message, so an answer without one counts as a failure.
    if (response.data && response.data->nonce) co_return response.data;
    LoginDialogs::Tell("Error", "Error during login, if you are using a vpn, try disabling it and then try again");
    co_return std::nullopt;
}

Task<std::optional<std::string>> ThirdWebAPI::AuthUser(PayloadResponse payload, std::string signature) {
    const auto response = co_await RequestHandler::DoPost<AuthResponse>(
        BaseUrl() + "api/v1/auth/login", {{"payload", ToJson(payload)}, {"signature", signature}});
    if (!response.data || response.data->success == false || response.data->token.empty()) co_return std::nullopt;
    RememberSecret(response.data->token);
    co_return response.data->token;
}

std::string ThirdWebAPI::CreateLoginMessage(const PayloadResponse& payload) {
    // The signature covers this exact text, so every space and line break matters. With the
    // statement "Hi" and the URI "u", "Hi" is followed by an empty line, "URI: u" and the version;
    // without a URI the empty line stays and the version follows it.
    return Format("{0} wants you to sign in with your Ethereum account:\n{1}\n\n{2}\n", payload.domain, payload.address,
                  payload.statement) +
           LineIfSet("URI", payload.uri) +
           Format("\nVersion: {0}\nChain ID: {1}\nNonce: {2}\nIssued At: {3}\nExpiration Time: {4}", payload.version,
                  payload.chain_id, payload.nonce, payload.issued_at, payload.expiration_time) +
           LineIfSet("Not Before", payload.invalid_before);
}

Task<std::optional<CodeResponse>> ThirdWebAPI::CreateVerifier() {
    const auto response =
        co_await RequestHandler::DoPost<CodeResponse>(VerifierUrl("/api/v1/users/code"), Json::object());
    if (!response.data || response.data->code.empty()) co_return std::nullopt;
    RememberSecret(response.data->code);
    // If logging or storing throws, the code is given up, because a login that was not stored
    // could not be resumed.
    const bool stored = Guarded([&] {
        EngineLog::Info("Verifier created: " + MaskSecrets(ToJsonText(response.data)));
        SetLastVerifier(response.data);
    });
    co_return stored ? response.data : std::nullopt;
}

Task<ThirdWebAPI::CodeStatus> ThirdWebAPI::GetCodeStatus(std::string code) {
    const auto response =
        co_await RequestHandler::DoPost<VerifyResponse>(VerifierUrl("/api/v1/users/code/verify"), {{"code", code}});
    const VerifyResponse answer = response.data.value_or(VerifyResponse());
    if (answer.status == "expired")
        co_return {.response = {.status = "expired", .error = "Verifier expired or invalid"}};
    if (answer.status == "completed") co_return {true, answer};
    co_return {.response = {.status = "error", .error = answer.error}};
}

std::optional<CodeResponse> ThirdWebAPI::LastVerifier() {
    try {
        // The default text "null" parses to an empty optional, so nothing stored gives an empty
        // result without an exception.
        return FromJsonText<std::optional<CodeResponse>>(Encryption::GetString(lastVerifierKey, "null"));
    } catch (const FormatError&) {
        // The message would quote the code, which is a secret.
        EngineLog::Warning("The stored browser login cannot be read, and counts as none.");
        return std::nullopt;
    }
}

void ThirdWebAPI::SetLastVerifier(const std::optional<CodeResponse>& code) {
    // Preferences takes the key as it is, while the encrypted store keeps its entries under hashed
    // ones, so the name is hashed here to hit the same entry.
    code ? Encryption::SetString(lastVerifierKey, ToJsonText(code))
         : Preferences::DeleteKey(Encryption::HashString(lastVerifierKey));
}

}  // namespace sw::TindraWeb3SDK
