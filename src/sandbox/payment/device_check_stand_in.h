#pragma once

#include "platform/payment_plugin.h"
#include "sandbox/core/stand_in.h"

namespace sw::Sandbox {

/// The two checks of the device before a sign-up at the payment service.
class DeviceCheckStandIn final : public StandIn,
                                 public Platform::DeviceIdentification,
                                 public Platform::KeyAttestation {
public:
    explicit DeviceCheckStandIn(Sandbox& itsSandbox);

    Task<Platform::DeviceIdentity> Identify(std::string supportId) override;
    void SignedUp() override { Record("signedUp"); }
    Task<Platform::AttestedKey> Attest(std::string challenge) override;
};

}  // namespace sw::Sandbox
