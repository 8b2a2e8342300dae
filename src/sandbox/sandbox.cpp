#include "sandbox/sandbox.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/settings.h"
#include "engine/storage/folders.h"
#include "sandbox/servers/servers.h"

namespace sw::Sandbox {
namespace {

constexpr int highestPort = 65535;

std::filesystem::path Folder() {
    return Folders::Data() / "sandbox";
}

int ConfiguredPort() {
    const int port = Settings::GetInt("servers.port");
    if (port < 0 || port > highestPort) {
        throw FormatError(fmt::format("The setting \"servers.port\" must be from 0 to {}, not {}.", highestPort, port));
    }
    return port;
}

}  // namespace

Sandbox::Sandbox() : state(Folder() / "stand_ins.json") {}

Sandbox::~Sandbox() {
    for (; !standIns.empty(); standIns.pop_back()) standIns.back().withdraw();
}

void Sandbox::Start() {
    const int port = ConfiguredPort();
    if (Settings::GetBool("servers.in_process")) {
        StartServers(port);
    } else if (port == 0) {
        // Servers in another process cannot report a port that they picked, so 0 becomes 3000
        // here, as it does in their own `main`.
        Settings::Set("servers.port", std::to_string(separatePort));
    }
    InstallStandIns();
    ApplySettings();
}

void Sandbox::StartServersOnly() {
    StartServers(ConfiguredPort());
    ApplySettings();
}

Servers& Sandbox::GetServers() {
    if (!servers) throw InvalidOperationError("The sandbox's servers do not run in this process.");
    return *servers;
}

std::size_t Sandbox::HeldRequests() const {
    return servers ? servers->HeldRequests() : 0;
}

void Sandbox::StartServers(int port) {
    servers = std::make_unique<Servers>(Folder(), port, switches, faults, journal);
    Settings::Set("servers.port", std::to_string(servers->Port()));
}

void Sandbox::ApplySettings() {
    constexpr std::string_view prefix = "sandbox.";
    for (const std::string& key : Settings::KeysStartingWith(prefix)) {
        // "sandbox.allowance" with the value 50 becomes the text "allowance 50".
        switches.Set(key.substr(prefix.size()) + " " + Settings::Get(key));
    }
}

// Matches the concrete type given to `Install`, which is what makes the cast in `Get` valid; a
// base class is not found.
void* Sandbox::Find(std::type_index type) const {
    const auto found = std::ranges::find(standIns, type, &Installed::type);
    if (found == standIns.end()) throw InvalidOperationError("That stand-in is not installed.");
    return found->standIn.get();
}

}  // namespace sw::Sandbox
