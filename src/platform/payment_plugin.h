#pragma once

#include <string>
#include <string_view>

#include "base/task.h"

// What the payment service's plug-in gives its client.
namespace sw::Platform {

// Reached through the plug-in bridge.
inline constexpr std::string_view paymentWebViewClassName = "com.sparkwheel.payments.ZBDWebView";
inline constexpr std::string_view paymentUtilsClassName = "com.sparkwheel.payments.ZBDUtils";
inline constexpr std::string_view paymentListenerClassName = "com.sparkwheel.payments.WebViewMessage";

struct DeviceIdentity {
    bool success = false;
    // These two are secrets that only the service can read.
    std::string requestId;
    std::string sealedResults;
    std::string error;
};

/// The first of the two checks that the service wants of a device before a sign-up.
class DeviceIdentification {
public:
    virtual ~DeviceIdentification() = default;

    virtual Task<DeviceIdentity> Identify(std::string supportId) = 0;
    /// Called after each successful sign-up.
    virtual void SignedUp() = 0;
};

struct AttestedKey {
    bool success = false;
    std::string message;
    /// The text of a JSON object. A secret.
    std::string hardwareKeyData;
};

/// The second: proof that the device's hardware answered the service's challenge.
class KeyAttestation {
public:
    virtual ~KeyAttestation() = default;

    virtual Task<AttestedKey> Attest(std::string challenge) = 0;
};

}  // namespace sw::Platform
