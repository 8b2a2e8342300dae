/*
 * Checks the life cycle of the framework core: the order in which services start and stop, what
 * fails a start, and how delayed calls behave. Small services declare their dependencies and write
 * their names to a shared list, and the fixture adds the core's own events to it, so one
 * comparison shows the whole sequence. Services or handlers that should finish late keep their
 * callback for the test to call.
 */
#include <gmock/gmock.h>

#include "base/clock.h"
#include "engine/ui/event_system.h"
#include "framework/config/remote_config_handler.h"
#include "framework/core/component_host.h"
#include "framework/core/service_declaration.h"
#include "framework/json/json.h"
#include "framework/utility/thread_utility.h"
#include "support/framework/framework_run.h"

namespace sw::Halvex {
namespace {

using testing::ElementsAre;

std::vector<std::string> steps;

// Self is the derived type, which lets one base write each service's own reflected name, with "~"
// in front when it stops.
template <class Self>
struct Recording : CoreService {
    void OnInitialize() override { steps.push_back(TypeOf<Self>().Name()); }
    void OnDeinitialize() override { steps.push_back("~" + TypeOf<Self>().Name()); }
};

// The base is virtual because implementations also derive from a service class; a plain base would
// give IWallet an ICoreService of its own.
struct IWallet : virtual ICoreService {
    static void Describe(TypeBuilder<IWallet>& type) { DescribeService(type).Identifying().FailsTheStart(); }
};

struct Wallet : Recording<Wallet>, IWallet {
    static void Describe(TypeBuilder<Wallet>& type) { DescribeService<IWallet>(type).Requires<>(); }
};

struct SlowWallet : AsyncCoreService, IWallet {
    static void Describe(TypeBuilder<SlowWallet>& type) { DescribeService<IWallet>(type).Requires<>(); }
    // Keeps the callback and returns, so the start stays open until a test calls report.
    void OnInitialize(std::function<void(bool)> callback) override { report = callback; }
    void OnDeinitialize(std::function<void()> callback) override { callback(); }
    std::function<void(bool)> report;
};

struct BrokenWallet : CoreService, IWallet {
    static void Describe(TypeBuilder<BrokenWallet>& type) { DescribeService<IWallet>(type); }
    void OnInitialize() override { throw Error("no coins"); }
    void OnDeinitialize() override {}
};

struct Shop : Recording<Shop> {
    static void Describe(TypeBuilder<Shop>& type) { DescribeService(type).Requires<IWallet>(); }
};

// Has no Describe and therefore states no dependencies. It still starts, and by then the component
// host must be ready.
struct Undeclared : Recording<Undeclared> {
    void OnInitialize() override {
        EXPECT_TRUE(Core::componentHost->IsInitialized());
        Recording::OnInitialize();
    }
};

// Egg names Hen before Hen is defined. Each asks to come after the other, which no order can
// satisfy.
struct Hen;
struct Egg : Recording<Egg> {
    static void Describe(TypeBuilder<Egg>& type) { DescribeService(type).After<Hen>(); }
};
struct Hen : Recording<Hen> {
    static void Describe(TypeBuilder<Hen>& type) { DescribeService(type).After<Egg>(); }
};

struct WaitingHandler : Tracked, IRemoteConfigHandler {
    static void Describe(TypeBuilder<WaitingHandler>& type) { type.Base<IRemoteConfigHandler>(); }
    bool IsAwaitable() const override { return true; }
    void Initialize(std::function<void()> callback) override { downloaded = callback; }
    void Deinitialize(std::function<void()> callback) override { callback(); }
    std::function<void()> downloaded;
};

struct CoreTest : testing::Test {
    // The subscriptions are made before the test body starts the framework, so the first event is
    // already recorded.
    CoreTest() {
        Core::willInitialize.Subscribe([] {
            steps.push_back("will start");
            // Starting again from inside a start must be ignored, and its callback must not run.
            Core::Initialize([](bool) { ADD_FAILURE() << "A nested start called back."; });
        });
        Core::initializationSucceeded.Subscribe([] { steps.push_back("started"); });
        Core::initializationFailed.Subscribe([] { steps.push_back("failed"); });
        Core::willDeinitialize.Subscribe([] { steps.push_back("will stop"); });
        Core::deinitialized.Subscribe([] { steps.push_back("stopped"); });
    }
};

TEST_F(CoreTest, StartsInDependencyOrderAndStopsInReverseAgainAndAgain) {
    // Listed with Shop first, but Shop requires the wallet, so Wallet has to start before it.
    test::StartFramework<Shop, Undeclared, Wallet>();
    for (int round = 0; round < 3; ++round) {
        const Ref<IWallet> wallet = Core::GetService<IWallet>();
        const Ref<SceneObject> own = SceneObject::Create("Own");
        own->MoveToScene(Core::GetScene());
        EXPECT_TRUE(wallet->IsInitialized());
        EXPECT_EQ(Scenes::FindComponents<EventSystem>().size(), 1u);

        Core::Deinitialize();
        // The first round sees the start made by StartFramework, the later ones that of
        // Core::Initialize at the end of the previous round. Stopping mirrors the starting order
        // exactly.
        EXPECT_THAT(std::exchange(steps, {}), ElementsAre("will start", "Wallet", "Shop", "Undeclared", "started",
                                                          "will stop", "~Undeclared", "~Shop", "~Wallet", "stopped"));
        // The reference is still held, yet it reads as empty once the service is gone, and so do
        // the core's own slot and lookup.
        EXPECT_FALSE(wallet || Core::componentHost || Core::GetService<IWallet>());
        Core::Initialize();
        test::Frames();
        // The object was moved into the core's scene and disappears with it. The check comes after
        // some frames, as destruction need not be immediate.
        EXPECT_FALSE(own);
    }
}

TEST_F(CoreTest, DoesNotStartByItselfWithoutTheFacadeNode) {
    test::UseConfig("{}");
    test::StartFramework<>();
    EXPECT_THAT(steps, testing::IsEmpty());
    Core::Initialize();
    EXPECT_TRUE(Core::IsInitialized());
}

TEST_F(CoreTest, WaitsForAnAsynchronousService) {
    test::StartFramework<Shop, SlowWallet>();
    test::Frames(3);
    EXPECT_TRUE(Core::IsInitializing());
    // Shop already exists at this point but is not initialised, because the wallet it requires has
    // not reported.
    EXPECT_FALSE(Core::GetService<Shop>()->IsInitialized());
    Core::GetService<SlowWallet>()->report(true);
    EXPECT_THAT(steps, ElementsAre("will start", "Shop", "started"));
}

TEST_F(CoreTest, AServiceThatThrowsFailsTheStartUnlessItsFailureIsIgnored) {
    test::StartFramework<BrokenWallet>();
    EXPECT_THAT(steps, ElementsAre("will start", "failed"));
    EXPECT_FALSE(Core::IsInitializing());
    EXPECT_EQ(test::TakeErrors("Service that failed to initialize is 'Halvex.BrokenWallet'"), 1);

    // Changes the loaded configuration between two starts. With the type on the ignore list, the
    // same exception no longer fails the start.
    Core::config->Update(*Serialization::Json::GetPropertyTreeFromJson(
        R"({"servicesFacade": {"ignoredInitializationFailureTypes": ["Halvex.BrokenWallet"]}})"));
    Core::Initialize();
    EXPECT_TRUE(Core::IsInitialized());
    EXPECT_EQ(Scenes::FindComponents<EventSystem>().size(), 1u);
    // Ignoring the failure does not silence it: each of the two starts logs the exception once.
    EXPECT_EQ(test::TakeErrors("no coins"), 2);
}

TEST_F(CoreTest, FaultyDependenciesFailTheStartBeforeAnyServiceExists) {
    // The cases are a missing implementation, two candidates for one interface, and a cycle. A
    // function pointer carries no default arguments, so start is given its argument explicitly.
    const std::pair<void (*)(std::string_view), const char*> cases[] = {
        {test::StartFramework<Shop>, "Missing required services: 'Halvex.IWallet'."},
        {test::StartFramework<Shop, Wallet, SlowWallet>, "'Halvex.IWallet': 'Halvex.Wallet', 'Halvex.SlowWallet', "},
        {test::StartFramework<Egg, Hen>, "Cyclic dependency found on item 'Halvex.Egg - "}};
    for (const auto& [start, message] : cases) {
        // steps is not cleared between cases, so each one needs a launch that begins with an empty
        // list.
        test::Launch([&] {
            start({});
            EXPECT_THAT(steps, ElementsAre("will start", "failed"));
            // No component host means that the dependencies were checked before any service was
            // created.
            EXPECT_FALSE(Core::componentHost);
            EXPECT_EQ(test::TakeErrors(message), 1);
        });
    }
}

TEST_F(CoreTest, AnUnknownImplementationLeavesItsSlotEmpty) {
    test::StartFramework<>(R"({"servicesFacade": {"servicesConfig": {"inputServiceType": "Nope"}}})");
    EXPECT_TRUE(Core::IsInitialized());
    EXPECT_FALSE(Core::input);
    EXPECT_EQ(test::TakeErrors("The reflected type Nope was not found"), 1);
}

TEST_F(CoreTest, CanWaitForTheRemoteConfigurationWhichMayAnswerFromAnotherThread) {
    test::StartFramework<WaitingHandler>(
        R"({"servicesFacade": {"remoteConfigHandlerTypeName": "Halvex.WaitingHandler", "waitForRemoteConfig": true}})");
    EXPECT_FALSE(Core::componentHost);
    // The callback is handed over from another thread, which is joined first. The call is
    // therefore already queued when the next frames let the main thread run it.
    std::jthread(ThreadUtility::ExecuteOnMainThread, Core::remoteConfigHandler.As<WaitingHandler>()->downloaded).join();
    test::Frames();
    EXPECT_TRUE(Core::IsInitialized());
}

TEST(ComponentHost, DelayedCallsFollowTheirClockAndCanBeCancelled) {
    test::StartFramework<>();
    IComponentHostService& host = *Core::componentHost;
    const auto record = [](const char* step) { return HostCallback([step] { steps.push_back(step); }); };
    // With scaled time standing still, the two clocks can be told apart: a scaled delay cannot run
    // out, a realtime one can.
    Clock::SetTimeScale(0);
    test::Frames();

    const HostCallback cancelled = record("cancelled");
    host.InvokeAfter(record("scaled"), 0.5f);
    host.InvokeAfterRealtime(record("real"), 0.5f);
    host.InvokeAfter(record("zero"), 0);
    host.InvokeAfter(record("negative"), -1);
    host.InvokeAfter(cancelled, 0);
    host.InvokeAfterRealtime(cancelled, 0.1f);
    // One cancellation removes both pending calls of this callback, the scaled one and the
    // realtime one.
    host.CancelInvokeAfter(cancelled);
    host.StopRoutine(host.StartRoutine(Delay(0.1), record("stopped")));
    // A delay of zero or less does not run inside the call. It waits for the next frame, and such
    // calls keep their order.
    EXPECT_THAT(steps, testing::IsEmpty());
    test::Frames();
    EXPECT_THAT(steps, ElementsAre("zero", "negative"));
    test::Seconds(1);
    EXPECT_THAT(steps, ElementsAre("zero", "negative", "real"));
    Clock::SetTimeScale(1);
    test::Seconds(1);
    // The scaled half second passes only after the time scale is back at 1, so "scaled" comes last
    // although it was asked for first.
    EXPECT_THAT(steps, ElementsAre("zero", "negative", "real", "scaled"));

    // Nothing is pending for this callback any more, so cancelling it is reported in the log.
    host.CancelInvokeAfter(cancelled);
    EXPECT_EQ(test::CountLogged("Impossible to cancel invokation."), 1);
    host.InvokeAfter(record("too late"), 0);
    // Stopping the core drops the pending call, and the count stays at four. host refers to a
    // service that ends here and must not be used afterwards.
    Core::Deinitialize();
    test::Frames(2);
    EXPECT_EQ(steps.size(), 4u);
}

}  // namespace
}  // namespace sw::Halvex
