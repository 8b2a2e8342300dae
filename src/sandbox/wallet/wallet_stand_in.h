#pragma once

#include <filesystem>
#include <optional>

#include "base/ref.h"
#include "platform/wallet_service.h"
#include "sandbox/wallet/wallet_key.h"

namespace sw::Sandbox {

class Sandbox;

/// Keeps one guest wallet for the device, as an in-app wallet does, and gets a social account's from the wallet server.
/// Both keys lie in owner-only files in owner-only folders.
class WalletStandIn final : public Platform::WalletService, public Tracked {
public:
    explicit WalletStandIn(Sandbox& sandbox);

    void Initialize(std::string itsClientId) override;
    bool IsInitialized() const override { return !clientId.empty(); }
    std::string ClientId() const override { return clientId; }
    Task<std::shared_ptr<Platform::Wallet>> Connect(Platform::WalletOptions options) override;

private:
    Task<std::optional<WalletKey>> EcosystemKey(Platform::WalletOptions options);
    WalletKey GuestKey() const;
    std::filesystem::path StoredWallet() const;
    std::filesystem::path StoredGuest() const;

    Sandbox& sandbox;
    std::string clientId;
};

}  // namespace sw::Sandbox
