/*
 * Answers the two device checks a frame after each call, with made-up data or with the failure
 * that one shared switch selects. A failed check comes back as a result with a text, not as an
 * exception.
 */
#include "sandbox/payment/device_check_stand_in.h"

#include <nlohmann/json.hpp>

#include "base/crypto.h"
#include "base/json_record.h"
#include "sandbox/core/ids.h"
#include "sandbox/sandbox.h"

namespace sw::Sandbox {
namespace {

constexpr auto switchName = "device_check";

}  // namespace

DeviceCheckStandIn::DeviceCheckStandIn(Sandbox& itsSandbox) : StandIn(itsSandbox, "deviceCheck") {
    sandbox.switches.DeclareChoice(switchName, {"ok", "unidentified", "unattested"},
                                   "Which of the payment service's two checks of the device fails.");
}

Task<Platform::DeviceIdentity> DeviceCheckStandIn::Identify(std::string supportId) {
    Record("identify", supportId);
    co_await NextFrame();
    if (sandbox.switches.Text(switchName) == "unidentified") co_return {.error = "The device is not recognised."};
    // Both values are made anew for each call, so no two answers should match.
    co_return {.success = true, .requestId = NewSecret(), .sealedResults = NewSecret()};
}

Task<Platform::AttestedKey> DeviceCheckStandIn::Attest(std::string challenge) {
    Record("attest");
    co_await NextFrame();
    if (sandbox.switches.Text(switchName) == "unattested") co_return {.message = "The device has no hardware key."};
    // Derived from the challenge alone: the same challenge gives the same attestation, another one
    // a different hash.
    co_return {.success = true, .hardwareKeyData = JsonText({{"attestation", ToHex(Sha256(challenge))}})};
}

}  // namespace sw::Sandbox
