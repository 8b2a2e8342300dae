/*
 * Covers the Firebase services: how remote config fetches are shared, judged, pushed and
 * cancelled, and what analytics hands to the SDK. StartRemoteConfig seeds the sandbox and starts
 * the services, after which tests change the answers with SetSwitch and count calls in the
 * journal. Work started by a test completes when it is awaited or when SettleServices runs.
 */
#include "framework/core/component_host.h"
#include "framework/firebase/analytics.h"
#include "framework/firebase/fetch_operation.h"
#include "sandbox/services/remote_config_stand_in.h"
#include "support/framework/services_run.h"

namespace sw::Halvex {
namespace {

using namespace test;
using testing::ElementsAre;

Ref<IFirebaseRemoteConfigService> StartRemoteConfig(Platform::TextMap values) {
    // The values must be in place before the services start, because they are loaded during
    // startup. Clearing the journal afterwards hides that first fetch from the tests.
    StartSandbox().Get<Sandbox::RemoteConfigStandIn>().values = std::move(values);
    StartServices();
    TheJournal().Clear();
    return Core::GetService<IFirebaseRemoteConfigService>();
}

TEST(RemoteConfig, AllFormsOfFetchJoinTheRunningOneAndOnlyThePlainFormRaisesEvents) {
    const Ref service = StartRemoteConfig({{"a", "1"}});
    int successes = 0;
    int events = 0;
    service->remoteConfigLoadingSucceeded.Subscribe([&] { ++events; });
    // Adds 1 only if the answer holds "a", so a total of 2 means that both callbacks got the real
    // values.
    const auto count = [&](const RemoteConfigValues& values) { successes += values.contains("a"); };
    service->FetchRemoteConfig(count, {});
    service->FetchRemoteConfig(count, {});
    service->FetchRemoteConfig();
    // The fourth request before anything has settled; awaiting it completes the shared fetch for
    // all of them.
    EXPECT_TRUE(Await(service->FetchRemoteConfigAsync()));
    EXPECT_EQ(successes, 2);
    EXPECT_EQ(events, 1);
    EXPECT_FALSE(service->IsFetching());
    EXPECT_THAT(TheJournal().CallLines(), ElementsAre("remoteConfig.fetch"));
}

TEST(RemoteConfig, OnlyAFreshAnswerReplacesTheValues) {
    const Ref service = StartRemoteConfig({{"a", "1"}});
    // With its one key gone remotely, a fresh answer is empty, so IsRemoteConfigLoaded turns false
    // exactly when the values are replaced.
    SetSwitch("remote_remove a");
    struct Case {
        std::string mode;
        bool succeeds;
        bool keepsValues;
    };
    // The fresh answer must come last, since it discards the values that the other modes are shown
    // to keep. A cached answer counts as success but replaces nothing.
    for (const Case& c :
         {Case{"cached", true, true}, {"fail", false, true}, {"garbage", false, true}, {"fresh", false, false}}) {
        SetSwitch("remote_config " + c.mode);
        EXPECT_EQ(Await(service->FetchRemoteConfigAsync()).has_value(), c.succeeds) << c.mode;
        EXPECT_EQ(service->IsRemoteConfigLoaded(), c.keepsValues) << c.mode;
    }
    EXPECT_EQ(TakeErrors("OnFetchFailed"), 1);
}

TEST(RemoteConfig, APushedUpdateNamesTheChangedKeysThenTheRemoved) {
    const Ref service = StartRemoteConfig({{"gone", "1"}, {"same", "2"}, {"changed", "3"}});
    std::vector<std::string> updated;
    service->remoteConfigUpdated.Subscribe([&](const auto&, const auto& keys) { updated = keys; });
    // The first two lines alter the remote side, and remote_push then announces it. The text after
    // the key is the value, spaces included.
    for (const char* line : {"remote_remove gone", "remote changed four more", "remote_push"}) SetSwitch(line);
    SettleServices();
    EXPECT_THAT(updated, ElementsAre("changed", "gone"));
    EXPECT_EQ(service->RemoteConfig(), (RemoteConfigValues{{"same", "2"}, {"changed", "four more"}}));
}

TEST(RemoteConfig, QuittingCancelsTheFetchWithoutCallingBack) {
    const Ref service = StartRemoteConfig({{"a", "1"}});
    int callbacks = 0;
    // Success and failure share the counter, so 0 proves that neither was called.
    service->FetchRemoteConfig([&](const auto&) { ++callbacks; }, [&] { ++callbacks; });
    const auto awaited = service->FetchRemoteConfigAsync();
    Core::componentHost->applicationQuit.Raise();
    SettleServices();
    // The awaiting caller is still released, with an empty result, instead of waiting forever.
    EXPECT_FALSE(awaited.Result());
    EXPECT_EQ(callbacks, 0);
}

TEST(RemoteConfig, TheFirstCompletionOfAnOperationIsFinal) {
    StartEngine();
    const auto operation = std::make_shared<FirebaseAsyncFetchOperation>([] {});
    // Cancelling before the start has no effect: the operation stays Ready and can still be
    // started.
    operation->Cancel();
    EXPECT_EQ(operation->Status(), FetchStatus::Ready);
    operation->Start();
    operation->SignalFail();
    // Arrives after the failure and must not overturn it.
    operation->SignalSuccess({{"a", "1"}});
    EXPECT_EQ(operation->Status(), FetchStatus::Fail);
}

TEST(Analytics, SendsWhatABundleTakesAndCutsPropertiesByCharacters) {
    StartServices();
    TheJournal().Clear();
    const Ref firebase = Core::GetService<IFirebaseService>();
    // The string list has no place in a bundle and is left out, while the null keeps its key with
    // an empty value. 1 << 40 is 1099511627776, which needs the 64-bit form.
    firebase->LogEvent("e", {{"null", {}},
                             {"b", true},
                             {"list", std::vector<std::string>{"x"}},
                             {"i", 1},
                             {"l", std::int64_t{1} << 40},
                             {"f", 0.5f},
                             {"d", 0.25},
                             {"s", "text"}});
    // 35 dots and é are 36 characters but 37 bytes in UTF-8. The added z is cut off; cutting at 36
    // bytes would split the é.
    const std::string longest = std::string(35, '.') + "é";
    firebase->SetUserPropertyString("p", longest + "z");
    // No value clears the property, so the journal line ends after the name.
    firebase->SetUserPropertyString("p", std::nullopt);
    EXPECT_THAT(TheJournal().CallLines(),
                ElementsAre("analytics.logEvent e null= b=True i=1 l=1099511627776 f=0.5 d=0.25 s=text",
                            "analytics.setUserProperty p=" + longest, "analytics.setUserProperty p"));
}

TEST(Analytics, AOnceOnlyEventIsSentOnceForTheInstallation) {
    // The first launch sends the event for one of its two calls; the second sends none, because
    // the record outlasts the launch.
    for (const std::size_t sent : {1u, 0u}) {
        Launch([&] {
            StartServices();
            Core::GetService<IFirebaseService>()->LogEventOnce("hello");
            Core::GetService<IFirebaseService>()->LogEventOnce("hello");
            EXPECT_EQ(TheJournal().Calls("analytics", "logEvent").size(), sent);
        });
    }
}

}  // namespace
}  // namespace sw::Halvex
