/*
 * Fills the tester sections for Facebook, Firebase and the application metadata. The buttons look
 * their service up in `Core` when pressed, not when the section is built, so they follow a service
 * that starts or stops while the panel is open. Results go to the log rather than into the panel.
 * The metadata section is the exception: it has no buttons of its own and reads its values once
 * per filling, so they stay as they were until the panel is shown again.
 */
#include "framework/tester/service_foldouts.h"

#include "base/type_builder.h"
#include "engine/system/app_info.h"
#include "framework/core/core.h"
#include "framework/firebase/analytics.h"
#include "framework/firebase/remote_config.h"
#include "framework/logging/log.h"
#include "framework/services/facebook/facebook.h"
#include "framework/services/metadata/application_metadata_service.h"
#include "framework/tester/element_factory_extensions.h"
#include "framework/tester/test_crash.h"

namespace sw::Halvex {
namespace {

/// Does nothing while the service is not running.
IElementFactory::Action WithFacebook(void (*action)(IFacebookService&)) {
    // Captures just a plain function pointer, which is why the lambdas passed in below must not
    // capture anything.
    return [action] {
        if (const Ref facebook = Core::GetService<IFacebookService>()) action(*facebook);
    };
}

void LogLoginState(IFacebookService& facebook) {
    Log::InfoFormat("FACEBOOK LOGGED IN? :: {0}", facebook.IsLoggedIn());
}

// The outcome arrives later through the callback, so the log line appears when the login has
// finished, not at the press.
void LogInToFacebook(IFacebookService& facebook) {
    facebook.FacebookLogin({}, [](Facebook::ILoginResult& result) {
        Log::InfoFormat("FACEBOOK LOGGED IN? :: {0}\n{1}", result.isLoggedIn, result);
    });
}

// Writes a heading and then one line per entry, such as `key=value`. An empty configuration leaves
// the heading alone in the log.
void LogRemoteConfig(const RemoteConfigValues& values) {
    Log::Info("FirebaseRemoteConfigFoldout :: Config Received :\n");
    for (const auto& [key, value] : values) Log::InfoFormat("FirebaseRemoteConfigFoldout :: {0}={1}", key, value);
}

void FetchRemoteConfig() {
    Log::Info("FirebaseRemoteConfigFoldout :: Fetch Remote Config");
    const Ref service = Core::GetService<IFirebaseRemoteConfigService>();
    if (!service) return Log::Info("FirebaseRemoteConfigFoldout :: No FirebaseRemoteConfig");
    // The first callback takes the received values, the second reports a failure.
    service->FetchRemoteConfig(LogRemoteConfig, [] { Log::Info("FirebaseRemoteConfigFoldout :: Fetch failed"); });
}

void SendTestEvent() {
    // Logged before the lookup, so this line shows that the button was pressed, not that an event
    // was sent.
    Log::Info("FirebaseSDKFoldout :: Test Event");
    if (const Ref firebase = Core::GetService<IFirebaseService>()) {
        // Covers three kinds of parameter value in one event: a float, a string and an integer.
        firebase->LogEvent("testEvent", {{"keyA", 1.0f}, {"keyB", "val2"}, {"keyC", 15}});
    }
}

void CrashTest() {
    // Must come before the crash, which ends the application.
    Log::Info("FirebaseCrashlyticsFoldout :: CrashTest");
    RaiseTestCrash();
}

}  // namespace

void FacebookFoldout::Describe(TypeBuilder<FacebookFoldout>& type) {
    type.Base<ITesterGUIFoldout>();
}

void FacebookFoldout::FillContent(IElementFactory& factory) {
    AddButton(AddSubFactory(factory, "Initialize"), "Initialize",
              WithFacebook([](IFacebookService& facebook) { facebook.InitializeSdk(); }));

    IElementFactory& login = AddSubFactory(factory, "Login");
    AddButton(login, "Is Login In", WithFacebook(LogLoginState));
    AddButton(login, "Login", WithFacebook(LogInToFacebook));
    AddButton(login, "Logout", WithFacebook([](IFacebookService& facebook) { facebook.FacebookLogout(); }));

    AddButton(AddSubFactory(factory, "Events"), "Send test event",
              WithFacebook([](IFacebookService& facebook) { facebook.LogEvent("Test event"); }));
}

void FirebaseRemoteConfigFoldout::Describe(TypeBuilder<FirebaseRemoteConfigFoldout>& type) {
    type.Base<ITesterGUIFoldout>();
}

void FirebaseRemoteConfigFoldout::FillContent(IElementFactory& factory) {
    AddButton(factory, "Fetch Remote Config", FetchRemoteConfig);
}

void ApplicationMetadataFoldout::Describe(TypeBuilder<ApplicationMetadataFoldout>& type) {
    type.Base<ITesterGUIFoldout>();
}

void ApplicationMetadataFoldout::FillContent(IElementFactory& factory) {
    AddCopiableValue(factory, "App identifier", AppInfo::PackageId());
    const Ref service = Core::GetService<IApplicationMetadataService>();
    // A stopped service and an empty identifier lead to the same label, and the check of `service`
    // first keeps the second test from using an absent one.
    if (service && !service->StoreApplicationIdentifier().empty()) {
        AddCopiableValue(factory, "StoreApplicationIdentifier", service->StoreApplicationIdentifier());
    } else {
        AddLabel(factory, "StoreApplicationIdentifier: No metadata service or value not set");
    }
    // Comes from the configuration, so it can be shown even when the service is not running.
    if (const auto node = Core::GetConfigNode<ApplicationMetadataConfigNode>()) {
        AddCopiableValue(factory, "AppStore Id (meta)", node->appStoreId);
    }
}

void FirebaseSDKFoldout::Describe(TypeBuilder<FirebaseSDKFoldout>& type) {
    type.Base<ITesterGUIFoldout>();
}

void FirebaseSDKFoldout::FillContent(IElementFactory& factory) {
    AddButton(factory, "Test Event", SendTestEvent);
}

void FirebaseCrashlyticsFoldout::Describe(TypeBuilder<FirebaseCrashlyticsFoldout>& type) {
    type.Base<ITesterGUIFoldout>();
}

void FirebaseCrashlyticsFoldout::FillContent(IElementFactory& factory) {
    AddButton(factory, "Crash", CrashTest);
}

}  // namespace sw::Halvex
