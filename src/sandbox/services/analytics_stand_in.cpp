/*
 * Registers classes under the names of the Android and Java ones, so that calls for analytics and
 * crash reports end in the journal. A bundle collects values through its put methods, and logEvent
 * appends them to the event's name before LogEvent checks the stored consent. For crashes, a chain
 * of objects leads from the main looper through its thread to a handler, which records the
 * exception and asks the engine to quit.
 */
#include "sandbox/services/analytics_stand_in.h"

#include "base/format.h"
#include "engine/engine.h"
#include "sandbox/sandbox.h"

namespace sw::Sandbox {
namespace {

using Platform::PluginClass;
using Platform::PluginObject;
using Platform::ValueMap;
using SharedValues = std::shared_ptr<ValueMap>;

constexpr const char* analyticsClass = "com.vantor.sdk.firebase.core.Analytics";
constexpr const char* consentKey = "analytics.consent";

template <class Value>
void DefinePut(const PluginObject& bundle, const char* method) {
    // The method holds the shared map, so it writes to the same values that logEvent later reads
    // through State. A key that is put twice keeps its last value.
    bundle.Define(method, [values = bundle.State<SharedValues>()](std::string key, Value value) {
        (*values)[key] = Platform::detail::ToValue(value);
    });
}

// Each bundle gets a map of its own. Only putString takes an optional, since a null string is a
// legal value there.
PluginObject NewBundle() {
    const PluginObject bundle("android.os.Bundle", std::make_shared<ValueMap>());
    DefinePut<std::optional<std::string>>(bundle, "putString");
    DefinePut<bool>(bundle, "putBoolean");
    DefinePut<std::int32_t>(bundle, "putInt");
    DefinePut<std::int64_t>(bundle, "putLong");
    DefinePut<float>(bundle, "putFloat");
    DefinePut<double>(bundle, "putDouble");
    return bundle;
}

}  // namespace

AnalyticsStandIn::AnalyticsStandIn(Sandbox& itsSandbox) : StandIn(itsSandbox, "analytics") {
    PluginClass::Register("android.os.Bundle").Define(PluginClass::constructor, NewBundle);

    const PluginClass analytics = PluginClass::Register(analyticsClass);
    // MakeInstance runs once, here, so every getInstance returns the same object.
    analytics.Define("getInstance", [instance = MakeInstance()] { return instance; });
    Define(analytics, "logEvent", [this](std::string name) { LogEvent(name); });
    // The overload with parameters. It needs a bundle made by NewBundle, whose state is a
    // SharedValues.
    Define(analytics, "logEvent",
           [this](std::string name, PluginObject bundle) { LogEvent(name + Pairs(*bundle.State<SharedValues>())); });
    Define(analytics, "setConsent", [this](bool consent) {
        Record("setConsent", OnOff(consent));
        // Stored as the same text that LogEvent compares with, so both must keep using OnOff.
        sandbox.state.Set(consentKey, OnOff(consent));
    });
    Define(analytics, "setUserId", [this](std::string id) { Record("setUserId", id); });
    Define(analytics, "setUserProperty", [this](std::string name, std::optional<std::string> value) {
        // A null value leaves just the name: "level" with "3" is recorded as "level=3", with null
        // as "level".
        Record("setUserProperty", value ? name + "=" + *value : name);
    });
    Define(analytics, "setSessionTimeoutDuration",
           [this](std::int64_t milliseconds) { Record("setSessionTimeoutDuration", ToText(milliseconds)); });
}

PluginObject AnalyticsStandIn::MakeInstance() {
    const PluginObject instance(analyticsClass);
    Define(instance, "setEngineProxyListener", [this](PluginObject given) { listener = given; });
    Define(instance, "getAppInstanceId", [this] {
        // The id goes to the listener later instead of being returned. The listener is read when
        // the callback runs, so one set in the meantime still gets it.
        Later([this] { listener.Call("AppInstanceIdReceived", sandbox.state.StableId("analytics.instance_id")); });
    });
    return instance;
}

void AnalyticsStandIn::LogEvent(const std::string& details) const {
    // Anything but a stored "on" drops the event, and that includes a player who hasn't decided
    // yet.
    Record(sandbox.state.Get(consentKey) == OnOff(true) ? "logEvent" : "dropped", details);
}

CrashReportingStandIn::CrashReportingStandIn(Sandbox& itsSandbox) : StandIn(itsSandbox, "crashes") {
    const PluginClass crashlytics = PluginClass::Register("com.vantor.sdk.firebase.FCrashlytics");
    Define(crashlytics, "setCustomKey", [this](std::string key, Platform::PluginValue value) {
        Record("setCustomKey", key + "=" + Platform::ValueText(value));
    });
    for (const char* method : {"logMessage", "setUserId", "reportException"}) {
        // The name is captured by value. It points to a literal, so it stays valid after the loop.
        Define(crashlytics, method, [this, method](std::string text) { Record(method, text); });
    }
    Define(crashlytics, "setCrashlyticsCollectionEnabled",
           [this](bool enabled) { Record("setCrashlyticsCollectionEnabled", OnOff(enabled)); });
    DefineMainThread();
}

void CrashReportingStandIn::DefineMainThread() {
    PluginClass::Register("java.lang.String").Define(PluginClass::constructor, [](std::string text) {
        return PluginObject("java.lang.String", text);
    });
    // The message arrives as a String object. Its text is copied into the exception, where
    // uncaughtException reads it as std::string; the two state types must stay the same.
    PluginClass::Register("java.lang.Exception").Define(PluginClass::constructor, [](PluginObject message) {
        return PluginObject("java.lang.Exception", message.State<std::string>());
    });
    const PluginObject handler("java.lang.Thread$UncaughtExceptionHandler");
    // The first argument is the thread, which isn't needed. The crash is recorded before the quit
    // is requested.
    Define(handler, "uncaughtException", [this](PluginObject, PluginObject exception) {
        Record("crash", exception.State<std::string>());
        Engine::RequestQuit();
    });
    // Built from the inside out, because each object's method captures the next one: getMainLooper
    // gives the looper, getThread the thread and getUncaughtExceptionHandler the handler.
    const PluginObject thread("java.lang.Thread");
    thread.Define("getUncaughtExceptionHandler", [handler] { return handler; });
    const PluginObject looper("android.os.Looper");
    looper.Define("getThread", [thread] { return thread; });
    PluginClass::Register(looper.ClassName()).Define("getMainLooper", [looper] { return looper; });
}

}  // namespace sw::Sandbox
