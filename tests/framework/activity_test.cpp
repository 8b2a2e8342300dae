/*
 * Drives the activity service with fake state, window and plugin services and checks the order of
 * its answers. Callbacks and fakes append to one shared list, so a single comparison covers both
 * what happened and in which order. The state fake leaves a switch open until the test ends it,
 * which lets a test act in the middle of a transition. The window fake finishes at once, so its
 * flag can be read straight after a call.
 */
#include <gmock/gmock.h>

#include "framework/core/activity_service.h"
#include "framework/core/service_declaration.h"
#include "support/framework/framework_run.h"

namespace sw::Halvex {
namespace {

using testing::ElementsAre;

// Nothing here clears the list at the start of a test, so the expectations need it to begin empty.
// Within a test, std::exchange hands over the entries and leaves an empty list for the next stage.
std::vector<std::string> steps;

// The returned callback owns its copy of the name, so it may run long after the call that made it.
// A result is written as a capitalised word: "exit" answered with true becomes "exit True".
IActivityService::Callback Record(std::string step) {
    return [step](bool result) { steps.push_back(Format("{0} {1}", step, result)); };
}

template <class Interface>
struct Fake : CoreService, Interface {
    void OnInitialize() override {}
    void OnDeinitialize() override {}
};

struct State : Tracked, IState {
    std::string Identifier() const override { return "activity"; }
};

struct States : Fake<IStateService> {
    static void Describe(TypeBuilder<States>& type) {
        DescribeService<IStateService>(type.Name("Halvex.States.StateService")).Requires<>();
    }
    void StartUp() override {}
    void ShutDown(std::function<void()> callback) override { callback(); }
    void ProcessBackRequest() override { steps.push_back("back"); }
    bool IsStarted() const override { return true; }
    bool IsShuttingDown() const override { return false; }
    bool IsSwitchingState() const override { return isSwitching; }
    // The switch stays open until FinishSwitch, whatever state is asked for.
    void EnterState(const std::string&) override { isSwitching = true; }
    void ExitState(Ref<IState> left) override {
        steps.push_back("state left");
        // Raised inside the call, so an exit is answered before ExitState returns. That is why
        // "state left" comes directly before "exit True" below.
        left->exited.Raise(left);
    }
    void FinishSwitch() {
        // Cleared before the event, so a listener that asks IsSwitchingState is told that the
        // switch is over.
        isSwitching = false;
        activeStateChanged.Raise({}, &state);
    }

    State state;
    bool isSwitching = false;
};

struct Window : Tracked, IActivityWindow {
    bool IsVisible() const override { return isVisible; }
    void Show(Callback succeeded, Callback) override { Set(true, succeeded); }
    void ShowWithoutTransition(Callback succeeded, Callback) override { Set(true, succeeded); }
    void Hide(Callback succeeded, Callback) override { Set(false, succeeded); }
    void HideWithoutTransition(Callback succeeded, Callback) override { Set(false, succeeded); }
    // The flag changes before the callback runs, so a listener already sees the new visibility.
    // The callback may be empty, and the failure callback of the four public methods is dropped
    // because this window cannot fail.
    void Set(bool visible, Callback succeeded) {
        isVisible = visible;
        if (succeeded) succeeded();
    }

    bool isVisible = false;
};

struct Ui : Fake<IUIService> {
    static void Describe(TypeBuilder<Ui>& type) {
        DescribeService<IUIService>(type.Name("Halvex.UI.UIService")).Requires<>();
    }
    Ref<IWindow> GetCurrentFocusedWindow() const override { return window; }
    void HideCurrentFocusedWindow() override {}
    std::vector<Ref<IWindow>> Windows() const override { return {window}; }

    std::shared_ptr<Window> window = std::make_shared<Window>();
};

// One object plays the service, its tracking and its configuration, so the pointers it hands out
// live as long as the service itself.
struct Plugins : Fake<IPluginsService>, ITracking, IConfig {
    static void Describe(TypeBuilder<Plugins>& type) {
        DescribeService<IPluginsService>(type.Name("Halvex.TestPlugins.TestPluginsService")).Requires<>();
    }
    ITracking* Tracking() override { return this; }
    IConfig& GetConfig() override { return *this; }
    void LogEvent(std::string_view name) override { steps.emplace_back(name); }
    // Both arguments are ignored: every parameter asked for gets the same document.
    std::string GetParameter(std::string_view, std::string_view) const override {
        return R"({"activityConfig": {"activityStateKey": "remote"}})";
    }
};

TEST(Activity, CountsEntriesAndAnswersExitsAtTheLastOne) {
    test::StartFramework<>();
    Core::activity->Exit(Record("stray"));
    EXPECT_EQ(test::TakeErrors("Trying to exit Activity when it was not entered."), 1);
    Core::activity->Enter(Record("first"));
    Core::activity->Enter(Record("second"));
    Core::activity->Exit(Record("inner"));
    // Two entries and one exit leave the count at one, so "inner" has no answer yet. The stray
    // exit was refused without taking the count below zero, or the entries would not add up.
    EXPECT_THAT(std::exchange(steps, {}), ElementsAre("stray False", "first True", "second True"));
    // The count reaches zero here, and both exits are answered in the order they were made.
    Core::activity->Exit(Record("outer"));
    EXPECT_THAT(steps, ElementsAre("inner True", "outer True"));
}

TEST(Activity, FollowsTheStateServiceThroughSwitchesAndInterruptions) {
    test::StartFramework<States, Ui>();
    States& states = *Core::GetService<States>();
    const Window& window = *Core::GetService<Ui>()->window;

    Core::activity->Enter(Record("enter"));
    Core::activity->Exit(Record("cancelled exit"));
    // The switch begun by the first entry is still open, so the exit is waiting. Entering again
    // calls it off with False and succeeds at once, while the first entry is answered when the
    // switch finishes.
    Core::activity->Enter(Record("again"));
    states.FinishSwitch();
    EXPECT_THAT(std::exchange(steps, {}), ElementsAre("cancelled exit False", "again True", "enter True"));
    EXPECT_TRUE(window.isVisible);
    Core::activity->Exit(Record("exit"));
    EXPECT_THAT(std::exchange(steps, {}), ElementsAre("state left", "exit True"));
    EXPECT_FALSE(window.isVisible);

    // An exit that had to wait is over once it has finished, and must not swallow the next entry.
    Core::activity->Enter();
    Core::activity->Exit(Record("late exit"));
    states.FinishSwitch();
    EXPECT_THAT(std::exchange(steps, {}), ElementsAre("state left", "late exit True"));
    Core::activity->Enter();
    states.FinishSwitch();
    EXPECT_TRUE(window.isVisible);

    // The state is left without an Exit call, so the activity remains entered. Its window hides,
    // and comes back once the state is reported active again.
    states.ExitState(&states.state);
    EXPECT_FALSE(window.isVisible);
    states.FinishSwitch();
    EXPECT_TRUE(window.isVisible);
    Core::RequestBack();
    EXPECT_EQ(steps.back(), "back");
}

TEST(Plugins, GiveTheDiffBlockTouchesAndHearOfAChangedConfiguration) {
    test::UseConfig(R"({"servicesFacade": {}, "activityConfig": {}})");
    test::StartFramework<Plugins>();
    // The replaced document no longer matches the hash of the packaged one, and the mismatch is
    // reported as a tracking event.
    EXPECT_THAT(steps, ElementsAre("core_config_hash_mismatch"));
    EXPECT_EQ(Core::GetConfigNode<ActivityConfig>()->activityStateKey, "remote");
    Core::plugins->system.disableAllTouches.Raise();
    EXPECT_TRUE(Core::activity->IsEntered());
}

}  // namespace
}  // namespace sw::Halvex
