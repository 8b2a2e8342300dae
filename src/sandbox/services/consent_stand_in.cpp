/*
 * Answers consent requests as the switch "consent" says: with a failure, broken text, the stored
 * decisions, a screen or a decision made without one. Each request first adds its listener to a
 * waiting list; one that comes while a screen is open shares that screen's answer. Decisions pass
 * through Decide, which stores them and closes the screen. Every outcome ends in Answer, which
 * empties the list.
 */
#include "sandbox/services/consent_stand_in.h"

#include <algorithm>
#include <array>

#include <nlohmann/json.hpp>

#include "base/json_record.h"
#include "base/text.h"
#include "engine/ui/toggle.h"
#include "sandbox/sandbox.h"

namespace sw::Sandbox {
namespace {

using Platform::PluginObject;

// Services may share a purpose, and one toggle then decides for all of them, as "Ads" does for
// three.
struct Service {
    const char* templateId;
    /// What the player decides on. It names a row of the screens.
    const char* purpose;
};

constexpr std::array services{
    Service{"42vRvlulK96R-F", "Statistics"},  // Firebase
    Service{"GqhZxB-iiydzEk", "Ads"},         // its analytics for personalized ads
    Service{"ocv9HNX_g", "Social"},           // Facebook
    Service{"uSzhOKhS3", "Ads"},              // ad mediation
    Service{"jg3Oewks1gmD_a", "Ads"},         // the audience network
};

// Kept apart from the grants because a player who denies everything stores an empty list, which
// looks the same as never having been asked.
constexpr const char* decidedKey = "consent.decided";
constexpr const char* grantedKey = "consent.granted";

}  // namespace

ConsentStandIn::ConsentStandIn(Sandbox& itsSandbox) : StandIn(itsSandbox, "consent") {
    sandbox.switches.DeclareChoice("consent", {"ask", "accept", "deny", "fail", "garbage"},
                                   "what the consent platform does in place of showing a screen");

    const PluginObject plugin("com.halvex.privacy.usercentrics.CoreUsercentrics");
    Platform::PluginClass::Register(plugin.ClassName()).Define("getInstance", [plugin] { return plugin; });
    Define(plugin, "showFirstLayerIfNeeded", [this](PluginObject listener, bool, int, bool force) {
        Record("showFirstLayerIfNeeded");
        Request(listener, Layer::First, force);
    });
    Define(plugin, "showSecondLayer", [this](PluginObject listener, bool) {
        Record("showSecondLayer");
        // Always forced, so the settings open even after a decision.
        Request(listener, Layer::Second, true);
    });
    Define(plugin, "reinitialize", [this](std::string ruleSetId) {
        Record("reinitialize", ruleSetId);
        // The grants stay stored, so the settings screen still shows the earlier choices until the
        // next decision.
        sandbox.state.Remove(decidedKey);
    });
}

void ConsentStandIn::Request(PluginObject listener, Layer layer, bool force) {
    Later([=, this] {
        // Added before Serve, which may answer at once and would otherwise miss this listener.
        listeners.push_back(listener);
        if (!screen) Serve(layer, force);
    });
}

void ConsentStandIn::Serve(Layer layer, bool force) {
    const std::string mode = sandbox.switches.Text("consent");
    // The two failures come first, so they apply even when a decision is stored.
    if (mode == "fail") {
        Answer("ResponseFailed", "The consent platform could not be reached.");
    } else if (mode == "garbage") {
        // The JSON breaks off inside a string, so parsing it fails.
        Answer("ResponseReceived", R"({"consents":[{"templateId":")");
    } else if (!force && !sandbox.state.Get(decidedKey).empty()) {
        Answer("ResponseReceived", Decisions(false));
    } else if (mode == "ask") {
        Open(layer);
    } else {
        DecideAll(mode == "accept");
    }
}

void ConsentStandIn::Open(Layer layer) {
    screen.emplace(layer == Layer::First ? "sandbox/consent" : "sandbox/consent_settings");
    screen->OnClick("Accept", [this] { DecideAll(true); });
    screen->OnClick("Deny", [this] { DecideAll(false); });
    // The toggles and "Save" are used only on the settings screen.
    if (layer == Layer::First) return;
    for (const Service& service : services) screen->Find<Toggle>(service.purpose).SetIsOn(IsGranted(service.purpose));
    screen->OnClick("Save",
                    [this] { Decide([this](const char* purpose) { return screen->Find<Toggle>(purpose).IsOn(); }); });
}

void ConsentStandIn::DecideAll(bool granted) {
    Decide([&](const char*) { return granted; });
}

void ConsentStandIn::Decide(FunctionRef<bool(const char*)> grants) {
    std::vector<std::string> granted;
    for (const Service& service : services) {
        // Each purpose is stored once: granting everything gives "Statistics,Ads,Social", although
        // three services are for "Ads".
        if (grants(service.purpose) && std::ranges::count(granted, service.purpose) == 0) {
            granted.emplace_back(service.purpose);
        }
    }
    sandbox.state.Set(grantedKey, Join(granted, ","));
    sandbox.state.Set(decidedKey, "yes");
    // The screen may close only now, as grants can read its toggles in the loop above. The state
    // must already be set, since Decisions reads the grants back from it.
    screen.reset();
    Answer("ResponseReceived", Decisions(true));
}

bool ConsentStandIn::IsGranted(const char* purpose) const {
    return std::ranges::count(Split(sandbox.state.Get(grantedKey), ','), purpose) > 0;
}

std::string ConsentStandIn::Decisions(bool didAsk) const {
    Json consents = Json::array();
    for (const Service& service : services) {
        consents.push_back({{"templateId", service.templateId}, {"status", IsGranted(service.purpose)}});
    }
    return JsonText({{"consents", consents}, {"shouldCollectConsent", didAsk}});
}

void ConsentStandIn::Answer(const char* callback, const std::string& text) {
    // The list is emptied before the first call, so each listener is answered once and one added
    // meanwhile waits for the next answer.
    for (const PluginObject& listener : std::exchange(listeners, {})) listener.Call(callback, text);
}

}  // namespace sw::Sandbox
