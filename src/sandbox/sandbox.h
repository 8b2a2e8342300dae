#pragma once

#include <memory>
#include <typeindex>
#include <vector>

#include "platform/sdk.h"
#include "sandbox/core/faults.h"
#include "sandbox/core/journal.h"
#include "sandbox/core/stand_in_state.h"
#include "sandbox/core/switches.h"

namespace sw::Sandbox {

class Servers;

/// The outside world of one run: the local servers and the stand-ins for the SDKs. Its files lie in `sandbox/` in the
/// data folder, so make it after `Folders::Use` and `Settings::Load`, and start it before the product reads a host.
class Sandbox {
public:
    /// Where servers in a process of their own listen unless told otherwise.
    static constexpr int separatePort = 3000;

    Sandbox();
    /// Removes the stand-ins, the last first, and stops the servers without waiting for their clients.
    ~Sandbox();

    /// Starts the servers unless "servers.in_process" is false, installs the stand-ins, and sets the switches that the
    /// settings name as "sandbox.<switch>".
    void Start();
    /// For a process that is nothing but the servers.
    void StartServersOnly();

    /// Throws `InvalidOperationError` when they run in another process.
    Servers& GetServers();
    /// For `Http::WaitForTransfers`.
    std::size_t HeldRequests() const;

    /// Makes `StandIn(*this)`, keeps it, and provides it as each of the SDK `Interfaces`, if it has any.
    template <class StandIn, class... Interfaces>
    void Install() {
        const auto standIn = std::make_shared<StandIn>(*this);
        (Platform::Provide<Interfaces>(standIn), ...);
        standIns.push_back({typeid(StandIn), standIn, [] { (Platform::Provide<Interfaces>(nullptr), ...); }});
    }
    /// An installed stand-in.
    template <class StandIn>
    StandIn& Get() const {
        return *static_cast<StandIn*>(Find(typeid(StandIn)));
    }

    Switches switches;
    Faults faults{switches};
    Journal journal;
    StandInState state;

private:
    struct Installed {
        std::type_index type;
        std::shared_ptr<void> standIn;
        void (*withdraw)();
    };

    void StartServers(int port);
    void InstallStandIns();
    void ApplySettings();
    void* Find(std::type_index type) const;

    std::unique_ptr<Servers> servers;
    std::vector<Installed> standIns;
};

}  // namespace sw::Sandbox
