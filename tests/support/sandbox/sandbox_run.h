#pragma once

#include <string>
#include <string_view>

#include "sandbox/sandbox.h"
#include "sandbox/servers/servers.h"
#include "support/engine_run.h"

// The engine with the sandbox around it. Time stands still while a request is under way, so an answer arrives in the
// same frame on every run; only a fault's delay lets time pass.
namespace sw::test {

/// Starts the engine and the sandbox, the first time. It lives until the process ends.
Sandbox::Sandbox& StartSandbox();

// Each of these starts the sandbox if need be.
Sandbox::Servers& TheServers();
Sandbox::Journal& TheJournal();
/// `SetSwitch("fail status 500 path /login")`
void SetSwitch(std::string_view line);
/// Makes a user on the platform, without a request, and returns its bearer token. It is then `accounts.Player()`.
std::string NewUserToken(std::string_view authType = Sandbox::Accounts::guest);
/// Puts a file on the file server, and returns its address.
std::string ServeFile(const std::string& name, std::string_view bytes);

}  // namespace sw::test
