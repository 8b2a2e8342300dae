#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.h"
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
/// The sats history of `servers`' player, newest first, each line as the platform's activity writes it, with the
/// request's key only `withKeys`, as JSON text.
std::vector<std::string> ActivityEntries(Sandbox::Servers& servers, bool withKeys = false);
// Ways in which a platform writes an entry of the history a little otherwise than the payment service would.
/// Its request's key in capitals, as some databases hand a GUID back.
void KeyInCapitals(Json& entry);
/// Its request's key in braces.
void KeyInBraces(Json& entry);
/// Its amount less than a sat away.
void AmountAHairOff(Json& entry);
/// An answer of the activity that holds `entries`, with a pagination of 50 a page where `total` is given, for the
/// fault `fail status 200 ... body`.
std::string ActivityAnswer(const std::vector<std::string>& entries, std::optional<int> page = {},
                           std::optional<int> total = {});
/// Puts a file on the file server, and returns its address.
std::string ServeFile(const std::string& name, std::string_view bytes);

}  // namespace sw::test
