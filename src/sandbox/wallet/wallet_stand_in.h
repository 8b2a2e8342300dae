#pragma once

#include <filesystem>
#include <optional>

#include "base/ref.h"
#include "platform/wallet_service.h"
#include "sandbox/wallet/wallet_key.h"

namespace sw::Sandbox {

class Sandbox;

/// Makes a new wallet for every guest, and gets a social account's from the wallet server.
class WalletStandIn final : public Platform::WalletService, public Tracked {
public:
    explicit WalletStandIn(Sandbox& sandbox);

    void Initialize(std::string itsClientId) override;
    bool IsInitialized() const override { return !clientId.empty(); }
    std::string ClientId() const override { return clientId; }
    Task<std::shared_ptr<Platform::Wallet>> Connect(Platform::WalletOptions options) override;

private:
    Task<std::optional<WalletKey>> EcosystemKey(Platform::WalletOptions options);
    std::filesystem::path StoredWallet() const;

    Sandbox& sandbox;
    std::string clientId;
};

}  // namespace sw::Sandbox
