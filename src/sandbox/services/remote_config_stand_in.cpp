/*
 * Plays the remote configuration plugin from two maps: `values` is what the server would hold now,
 * `delivered` what the game was last given. Commands edit only `values`; the game learns of an
 * edit through a fresh fetch or a push. Fetch sends the whole map and Push only the differences,
 * and both then make `delivered` equal to `values`. The game must set its listener first, as the
 * answers go there.
 */
#include "sandbox/services/remote_config_stand_in.h"

#include "engine/settings.h"
#include "sandbox/sandbox.h"

namespace sw::Sandbox {
namespace {

using Platform::PluginObject;
using Platform::PluginValue;

constexpr const char* fetchDataClass = "com.halvex.firebase.remoteconfig.FetchData";

PluginObject ListOf(std::vector<PluginValue> items) {
    // The size and the items are copied into the lambdas, so the list does not depend on the
    // caller's vector. An index out of range makes `at` throw, and so does a negative one, which
    // the cast turns into a huge number.
    return PluginObject("java.util.List")
        .Define("size", [size = static_cast<int>(items.size())] { return size; })
        .Define("get", [items](int index) { return items.at(static_cast<std::size_t>(index)); });
}

// With nothing removed, getRemovedEntries returns a default PluginObject and not a list of size 0.
PluginObject FetchData(bool fetched, const Platform::TextMap& changed, std::vector<PluginValue> removed = {}) {
    std::vector<PluginValue> entries;
    for (const auto& [key, value] : changed) {
        entries.emplace_back(
            PluginObject("Entry").Define("key", [key] { return key; }).Define("value", [value] { return value; }));
    }
    return PluginObject(fetchDataClass)
        .Define("fetched", [fetched] { return fetched; })
        .Define("getChangedEntries", [list = ListOf(entries)] { return list; })
        .Define("getRemovedEntries", [list = removed.empty() ? PluginObject() : ListOf(removed)] { return list; });
}

}  // namespace

RemoteConfigStandIn::RemoteConfigStandIn(Sandbox& itsSandbox) : StandIn(itsSandbox, "remoteConfig") {
    constexpr std::string_view prefix = "remote.";
    for (const std::string& key : Settings::KeysStartingWith(prefix)) {
        // The setting "remote.color" becomes the key "color".
        values[key.substr(prefix.size())] = Settings::Get(key);
    }
    DeclareSwitches();

    const PluginObject plugin("com.halvex.firebase.remoteconfig.FirebaseRemoteConfigWrapper");
    Platform::PluginClass::Register(plugin.ClassName()).Define("getInstance", [plugin] { return plugin; });
    Define(plugin, "setEngineProxyListener", [this](PluginObject given) { listener = given; });
    Define(plugin, "initialize", [this](std::int64_t) {
        Record("initialize");
        // The listener is captured when the game calls, so the answer goes to the one that asked
        // even if another is set meanwhile.
        Later([asker = listener] { asker.Call("InitializeSucceeded"); });
    });
    Define(plugin, "fetch", [this] { Fetch(); });
}

void RemoteConfigStandIn::DeclareSwitches() {
    Switches& switches = sandbox.switches;
    switches.DeclareChoice("remote_config", {"fresh", "cached", "fail", "garbage"}, "how a fetch is answered");
    switches.DeclareNumber("remote_delay", 0, "the seconds that a fetch takes");
    switches.DeclareCommand("remote", "KEY [VALUE]", "sets a value of the remote configuration", [this](Words& words) {
        // The key needs a statement of its own: in an assignment the right side is evaluated
        // first, so Rest would otherwise run before Next had taken the key.
        const std::string key = words.Next("a key");
        values[key] = words.Rest();
    });
    switches.DeclareCommand("remote_remove", "KEY", "removes a value of the remote configuration",
                            [this](Words& words) { values.erase(words.Next("a key")); });
    switches.DeclareCommand("remote_push", "", "sends the running game the values that have changed",
                            [this](Words&) { Later([this] { Push(); }); });
}

Task<> RemoteConfigStandIn::Fetch() {
    Record("fetch");
    // Copied before the first wait, since the member may change while the fetch is under way.
    // Waiting for a frame keeps the answer out of the game's own call even when the delay is 0.
    const PluginObject asker = listener;
    co_await NextFrame();
    co_await Delay(sandbox.switches.Number("remote_delay"));

    // Read after the delay, so a switch changed during the fetch still counts. "cached" is tested
    // before the network and therefore also answers offline, with what was last delivered.
    // "garbage" sends an object of the expected class on which no method is defined.
    const std::string mode = sandbox.switches.Text("remote_config");
    if (mode == "cached") {
        asker.Call("FetchSucceeded", FetchData(false, delivered));
    } else if (mode == "fail" || IsOffline()) {
        asker.Call("FetchFailed");
    } else if (mode == "garbage") {
        asker.Call("FetchSucceeded", PluginObject(fetchDataClass));
    } else {
        delivered = values;
        asker.Call("FetchSucceeded", FetchData(true, delivered));
    }
}

void RemoteConfigStandIn::Push() {
    // Leaves `delivered` alone when nothing can be sent, so the differences stay for the next
    // push.
    if (!listener || IsOffline()) return;
    Platform::TextMap changed;
    for (const auto& [key, value] : values) {
        // With a=1, b=2, d=5 delivered and a=1, b=3, c=4 now held, the changed entries are b=3 and
        // c=4, and the removed key is d.
        if (!delivered.contains(key) || delivered.at(key) != value) changed[key] = value;
    }
    std::vector<PluginValue> removed;
    for (const auto& [key, value] : delivered) {
        if (!values.contains(key)) removed.emplace_back(key);
    }
    delivered = values;
    listener.Call("UpdateValues", FetchData(true, changed, removed));
}

}  // namespace sw::Sandbox
