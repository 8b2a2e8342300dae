#pragma once

#include "base/task.h"
#include "sandbox/core/stand_in.h"

namespace sw::Sandbox {

/// Serves the settings named "remote.<key>", as they are when it is installed, with what the switches change.
/// It ignores the minimum fetch interval unless it is switched to "cached".
class RemoteConfigStandIn final : public StandIn {
public:
    explicit RemoteConfigStandIn(Sandbox& itsSandbox);

    Platform::TextMap values;

private:
    void DeclareSwitches();
    Task<> Fetch();
    void Push();

    /// What the game was last given.
    Platform::TextMap delivered;
    Platform::PluginObject listener;
};

}  // namespace sw::Sandbox
