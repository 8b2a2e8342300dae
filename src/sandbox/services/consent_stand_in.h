#pragma once

#include <optional>
#include <vector>

#include "base/function_ref.h"
#include "sandbox/core/stand_in.h"
#include "sandbox/ui/overlay.h"

namespace sw::Sandbox {

/// The consent platform: asks once, remembers the decisions, and tells them silently from then on.
class ConsentStandIn final : public StandIn {
public:
    explicit ConsentStandIn(Sandbox& itsSandbox);

private:
    enum class Layer { First, Second };

    void Request(Platform::PluginObject listener, Layer layer, bool force);
    void Serve(Layer layer, bool force);
    void Open(Layer layer);
    /// `grants` is asked for each purpose, by name.
    void Decide(FunctionRef<bool(const char*)> grants);
    void DecideAll(bool granted);
    bool IsGranted(const char* purpose) const;
    std::string Decisions(bool didAsk) const;
    void Answer(const char* callback, const std::string& text);

    /// All get the one answer: a restart of the framework asks again while the screen is open.
    std::vector<Platform::PluginObject> listeners;
    std::optional<Overlay> screen;
};

}  // namespace sw::Sandbox
