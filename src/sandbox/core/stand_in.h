#pragma once

#include <functional>
#include <string>

#include "base/ref.h"
#include "platform/value_map.h"

namespace sw::Sandbox {

class Sandbox;

/// What most stand-ins need. Main thread only.
class StandIn : public Tracked {
protected:
    /// `sdkName` names its calls in the journal.
    StandIn(Sandbox& itsSandbox, std::string sdkName);

    void Record(std::string operation, std::string details = {}) const;
    /// In the next frame, unless the stand-in is gone by then.
    void Later(std::function<void()> answer) const;
    bool IsOffline() const;

    /// Adds a plug-in's method that may capture `this`: the bridge outlives the stand-in, and a later call throws.
    template <class Function>
    void Define(const Platform::PluginObject& object, std::string_view method, Function function) const {
        object.Define(method, WhileInstalled(std::function(std::move(function))));
    }

    Sandbox& sandbox;

private:
    template <class Result, class... Params>
    auto WhileInstalled(std::function<Result(Params...)> function) const {
        return [life = Life(), function = std::move(function)](Params... params) {
            if (!life.IsAlive()) throw Platform::PluginError("The sandbox has ended.");
            return function(params...);
        };
    }

    std::string sdk;
};

// For the journal.
std::string OnOff(bool value);
/// " key=value key=value", to follow a name.
std::string Pairs(const Platform::ValueMap& values);
std::string Pairs(const Platform::TextMap& values);

}  // namespace sw::Sandbox
