#pragma once

#include <optional>
#include <string>

#include "base/task.h"
#include "rewards/accounts/login/third_web_records.h"

namespace sw::TindraWeb3SDK {

struct ThirdWebHelper {
    static constexpr int CHAIN_ID = 1124;
};

/// The wallet-authentication server, and the platform's verifier service for logins in the browser.
/// An empty result is a failure.
class ThirdWebAPI {
public:
    struct CodeStatus {
        /// The player has signed in, and `response` holds the credentials.
        bool ok = false;
        /// Its status is "completed", "expired", or "error" for everything else, "not yet" included.
        VerifyResponse response;
    };

    /// A failure also shows an error dialog.
    static Task<std::optional<PayloadResponse>> GetPayload(std::string address);
    /// Gives the wallet token.
    static Task<std::optional<std::string>> AuthUser(PayloadResponse payload, std::string signature);
    /// What the wallet signs, in the layout of EIP-4361.
    static std::string CreateLoginMessage(const PayloadResponse& payload);

    /// Also stores it as the last verifier.
    static Task<std::optional<CodeResponse>> CreateVerifier();
    static Task<CodeStatus> GetCodeStatus(std::string code);
    /// Kept across restarts, expired or not, so that an interrupted login can be resumed.
    static std::optional<CodeResponse> LastVerifier();
    static void SetLastVerifier(const std::optional<CodeResponse>& code);
};

}  // namespace sw::TindraWeb3SDK
