#pragma once

#include <memory>
#include <string>

#include "base/task.h"

namespace sw::Platform {

enum class WalletKind { InApp, Ecosystem };
enum class WalletAuthProvider { Guest, AuthEndpoint };
enum class WalletExecutionMode { ExternallyOwnedAccount };

struct WalletOptions {
    WalletKind kind = WalletKind::InApp;
    int chainId = 0;
    WalletAuthProvider authProvider = WalletAuthProvider::Guest;
    WalletExecutionMode executionMode = WalletExecutionMode::ExternallyOwnedAccount;
    // An ecosystem wallet needs these three. The last two are secrets.
    std::string ecosystemId;
    std::string partnerId;
    /// JSON text: {"token": ..., "method": ...}
    std::string authPayload;
};

class Wallet {
public:
    virtual ~Wallet() = default;

    virtual Task<std::string> GetAddress() = 0;
    /// Fails once the wallet is disconnected.
    virtual Task<std::string> PersonalSign(std::string message) = 0;
    virtual Task<> Disconnect() = 0;
};

/// The client of the wallet service. Main thread only.
///
/// It keeps a connected ecosystem wallet in <persistent folder>/Thirdweb/EcosystemWallet/<client id>.txt, and while
/// that file exists it connects that wallet again, whoever signs in.
class WalletService {
public:
    virtual ~WalletService() = default;

    /// May be called again.
    virtual void Initialize(std::string clientId) = 0;
    virtual bool IsInitialized() const = 0;
    virtual std::string ClientId() const = 0;

    /// Gives null when the service refuses or cannot be reached. Fails before `Initialize` and for bad options.
    virtual Task<std::shared_ptr<Wallet>> Connect(WalletOptions options) = 0;

    /// May be null.
    std::shared_ptr<Wallet> activeWallet;
};

}  // namespace sw::Platform
