#pragma once

#include <optional>

#include "sandbox/core/stand_in.h"

namespace sw::Sandbox {

/// The phone itself: its activity with the link that opened it, its locale, its advertising id and its screen's
/// safe area.
/// Another stand-in can add methods to `Platform::CurrentActivity()`.
class PhoneStandIn final : public StandIn {
public:
    explicit PhoneStandIn(Sandbox& itsSandbox);

private:
    void DefineActivity();
    void DefineAppLinks();
    void DefineAdvertisingId();
    void OnLink(const std::string& link);

    /// None until one arrives after the launch.
    std::optional<std::string> latestLink;
    Platform::PluginObject linkListener;
};

}  // namespace sw::Sandbox
