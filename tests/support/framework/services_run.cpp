/*
 * Runs the framework's services over the sandbox, from start through consent to restart.
 * `BeginServices` returns without waiting, which leaves a consent dialog for `AcceptConsent` or
 * `DenyConsent` to answer.
 */
#include "support/framework/services_run.h"

#include "framework/services/register_services.h"
#include "support/engine/ui.h"

namespace sw::test {
namespace {

constexpr int framesToSettle = 10;

void AnswerConsent(std::string_view button) {
    if (!RunUntil([&] { return CanTap(button); }, 2)) throw Error("No consent dialog opened.\n" + ScreenText());
    Tap(button);
    SettleServices();
}

}  // namespace

void BeginServices(std::string_view configOverrides) {
    StartSandbox();
    Halvex::RegisterServiceTypes(TypeRegistry::Global());
    StartRegisteredFramework(configOverrides);
}

void SettleServices() {
    Frames(framesToSettle);
}

void StartServices(std::string_view configOverrides) {
    // Set before the services begin, so that no dialog holds them up. An answer that the test
    // chose earlier stays.
    if (StartSandbox().switches.Text("consent") == "ask") SetSwitch("consent accept");
    BeginServices(configOverrides);
    SettleServices();
}

void AcceptConsent() {
    AnswerConsent("Accept");
}

void DenyConsent() {
    AnswerConsent("Deny");
}

void RestartServices() {
    Halvex::Core::Deinitialize();
    // Stopping can take several frames, and the new start must not overlap it.
    if (!RunUntil([] { return !Halvex::Core::IsDeinitializing(); })) throw Error("The services did not stop.");
    Halvex::Core::Initialize();
    SettleServices();
}

}  // namespace sw::test
