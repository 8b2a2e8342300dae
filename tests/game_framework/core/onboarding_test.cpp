/*
 * Checks that onboarding steps start in order, show their message after a delay and resume from
 * saved progress. LoadSteps builds two steps, A leading to B, each with a Counter that records how
 * often its step was started. Progress is kept as JSON text under onboarding.steps, which tests
 * compare directly or fill in before loading.
 */
#include "engine/storage/preferences.h"
#include "game_framework/core/onboarding/onboarding_helper.h"
#include "game_framework/core/onboarding/onboarding_message.h"
#include "support/engine/ui.h"
#include "support/game_framework/core/core_test.h"

namespace sw::KVT {
namespace {

using namespace test;

struct Counter : BaseOnboardingHelper {
    void OnStarted(Ref<SceneObject> location) override {
        ++starts;
        BaseOnboardingHelper::OnStarted(location);
    }
    float GetPercentage() override { return 0.5f; }

    int starts = 0;
};

void LoadSteps() {
    StartEngine();
    RegisterCoreTypes(TypeRegistry::Global());
    // Counter exists only in these tests, so it is registered here before the markup that names it
    // is loaded.
    TypeRegistry::Global().Add<Counter>();
    LoadCanvas(R"(
        <Object><OnboardingDatabase list="@A, @B" automaticallyBeginOnboarding="true" firstStep="A"/></Object>
        <Object name="A"><OnboardingStep type="A" uiMessage="Tap it" automaticNextStep="true" nextStep="B"/><Counter/></Object>
        <Object name="B"><OnboardingStep type="B"/><Counter/></Object>
        <Ui><UIOnboardingMessage panel="@Panel" message="@Label" progressBar="@Bar" progressBarBacking="@Panel"/>
          <Ui name="Panel"><Image/><Ui name="Bar" size="400 20"><Image/></Ui><Ui name="Label"><Text/></Ui></Ui></Ui>)");
}

TEST(Onboarding, ProgressIsSavedAndResumed) {
    Launch([] {
        LoadSteps();
        // The message is due about one second after the step starts: still absent at 0.9 s,
        // present at 1.1 s.
        Seconds(0.9);
        EXPECT_FALSE(IsShown("Tap it"));
        Seconds(0.2);
        EXPECT_TRUE(IsShown("Tap it"));
        EXPECT_FALSE(Find<Image>("Bar").IsEnabled());
        // The bar stays disabled until a helper reports progress; its fill then comes from
        // GetPercentage, here 0.5.
        Find<Counter>("A").UpdateUI("1 of 2");
        EXPECT_TRUE(IsShown("1 of 2") && Find<Image>("Bar").IsEnabled());
        EXPECT_EQ(Find<Image>("Bar").fillAmount, 0.5f);

        // B has not started yet, so completing it has no effect. Completing A then starts B, which
        // is saved as started but not completed.
        Find<OnboardingStep>("B").Complete();
        Find<OnboardingStep>("A").Complete();
        EXPECT_FALSE(UIOnboardingMessage::instance->IsVisible());
        EXPECT_EQ(Preferences::GetString("onboarding.steps"), R"([{"type":"A","isStarted":true,"isCompleted":true},)"
                                                              R"({"type":"B","isStarted":true,"isCompleted":false}])");
    });
    Launch([] {
        LoadSteps();
        // A is already completed in the saved text, so this launch goes straight to B.
        EXPECT_EQ(Find<Counter>("A").starts, 0);
        EXPECT_EQ(Find<Counter>("B").starts, 1);
        EXPECT_FALSE(OnboardingDatabase::IsAllOnboardingCompleted());
        Find<OnboardingStep>("B").Complete();
        EXPECT_TRUE(OnboardingDatabase::IsAllOnboardingCompleted());
    });
}

TEST(Onboarding, AStepCompletedAtOnceShowsNoMessage) {
    LoadSteps();
    Find<OnboardingStep>("A").Complete();
    // The wait outlasts the message delay, so a message still pending for A would show up by now.
    Seconds(2);
    EXPECT_FALSE(UIOnboardingMessage::instance->IsVisible());
}

TEST(Onboarding, ADamagedStepDoesNotCostTheOthers) {
    StartEngine();
    // The entry 7 is no object and A has a text where a boolean belongs; together they log one
    // error. B is still restored as completed, and A starts afresh as the first step.
    Preferences::SetString("onboarding.steps",
                           R"([7,{"type":"A","isStarted":"?"},{"type":"B","isStarted":true,"isCompleted":true}])");
    LoadSteps();
    EXPECT_EQ(TakeErrors("\"onboarding.steps\" cannot be read"), 1);
    EXPECT_TRUE(Find<OnboardingStep>("A").isStarted && Find<OnboardingStep>("B").isCompleted);
}

}  // namespace
}  // namespace sw::KVT
