#pragma once

#include <string_view>

#include "base/type_registry.h"
#include "framework/core/core.h"
#include "support/engine_run.h"

// The framework as a test runs it. The facade's own five services always start; any other only if it is registered,
// through `StartFramework<...>` or a module's `RegisterTypes`.
namespace sw::test {

/// The packaged configuration, or the one from `UseConfig`, with this JSON merged over it. Like the next three, call
/// it before anything logs through the framework or reads the configuration.
void OverrideConfig(std::string_view json);
/// In place of the packaged configuration.
void UseConfig(std::string_view json);
/// Lets the framework's information lines through to `LogLines`.
void ShowInfoLines();

/// Starts the engine and loads an empty first scene, which starts the framework if the configuration says so. Does not
/// wait for services that start over several frames. Unless a scene was loaded before: then it calls `Initialize`.
void StartRegisteredFramework(std::string_view configOverrides = {});

template <class... Services>
void StartFramework(std::string_view configOverrides = {}) {
    TypeRegistry::Global().Add<Services...>();
    StartRegisteredFramework(configOverrides);
}

}  // namespace sw::test
