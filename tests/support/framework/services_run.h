#pragma once

#include <string_view>

#include "support/framework/framework_run.h"
#include "support/sandbox/sandbox_run.h"

// The packaged framework with all its services, inside the sandbox. Register a module's own types and set any switches
// first. `configOverrides` is as for `OverrideConfig`.
namespace sw::test {

/// Runs no frame: no SDK has answered yet.
void BeginServices(std::string_view configOverrides = {});
/// Runs frames until the stand-ins have given the answers that need no player.
void SettleServices();
/// Starts and settles without a dialog: consent is given, unless the "consent" switch or an earlier launch says else.
void StartServices(std::string_view configOverrides = {});

/// Each waits for the consent dialog, taps its button and settles.
void AcceptConsent();
void DenyConsent();

/// Stops the services and starts new ones, as the tester panel does, and settles.
void RestartServices();

}  // namespace sw::test
