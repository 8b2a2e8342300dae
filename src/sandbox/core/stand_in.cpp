#include "sandbox/core/stand_in.h"

#include "base/main_loop.h"
#include "sandbox/sandbox.h"

namespace sw::Sandbox {

StandIn::StandIn(Sandbox& itsSandbox, std::string sdkName) : sandbox(itsSandbox), sdk(std::move(sdkName)) {}

void StandIn::Record(std::string operation, std::string details) const {
    sandbox.journal.RecordCall(sdk, std::move(operation), std::move(details));
}

void StandIn::Later(std::function<void()> answer) const {
    MainLoop::Post(WhileAlive(this, std::move(answer)));
}

bool StandIn::IsOffline() const {
    return sandbox.switches.Flag("offline");
}

std::string OnOff(bool value) {
    return value ? "on" : "off";
}

std::string Pairs(const Platform::ValueMap& values) {
    std::string text;
    // Each pair brings its own leading space, so an empty map adds nothing to the name before it.
    for (const auto& [key, value] : values) text += " " + key + "=" + Platform::ValueText(value);
    return text;
}

std::string Pairs(const Platform::TextMap& values) {
    return Pairs(Platform::ValueMap(values.begin(), values.end()));
}

}  // namespace sw::Sandbox
