/*
 * Plays the home's and the spin wheel's walkthroughs and the paged intro screens against the
 * sandbox, and checks when each one starts, how it ends and that it stays away afterwards. A
 * walkthrough depends on its task's status at the server, and the home's also on the ORV balance;
 * a paged screen keeps its completion in the phone's preferences. Tests of a restart put each run
 * into a Launch of its own, where the second run finds what the first one left. The journal of
 * requests shows how often the status was asked for and the completion sent.
 */
#include <gmock/gmock.h>

#include "base/type_registry.h"
#include "engine/particles/particle_emitter.h"
#include "engine/storage/preferences.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "rewards/accounts/currency/currency_manager.h"
#include "rewards/core/api/onboarding_api.h"
#include "rewards/core/ui/window_manager.h"
#include "rewards/features/register_types.h"
#include "rewards/home/onboarding/base_onboarding_screen.h"
#include "rewards/home/onboarding/window_walkthrough.h"
#include "support/engine/screenshot.h"
#include "support/engine/ui.h"
#include "support/rewards/home/home_run.h"

namespace sw::TindraWeb3SDK {
namespace {

using namespace test;

// The overview's tour ends by opening the wheel, and the wheel has a tour of its own, so both
// windows are loaded along with the walkthrough.
constexpr auto tourWindows = R"(<Include file="rewards/spin_wheel"/><Include file="rewards/home/overview"/>
                                <Include file="rewards/home/wheel_walkthrough"/>)";

/// Signed in with that much ORV, the home and the spin wheel with their tours.
void StartTours(int orv) {
    StartHome();
    // Has to come before the load, whose markup names SpinWheelManager as a type.
    RegisterFeatureTypes(TypeRegistry::Global());
    LoadHome(tourWindows, R"(<Object name="SpinWheelManager"><SpinWheelManager/></Object>)");
    AwaitHomeSignIn();
    const auto currencies = CurrencyManager::Instance();
    if (orv > 0) {
        // Currency "2" is ORV. The credit is made first and the client's cached balance is then
        // forced to refresh, because the home decides by that balance whether to start its tour.
        // With 0 both steps are skipped.
        Await(currencies->AddCurrencyFromOfferAsync("tour", "2", orv));
        Await(currencies->RefreshBalanceCacheAsync(true));
    }
}

std::size_t StatusQueries(std::string_view task) {
    return TheJournal().Requests("/onboarding/task/" + std::string(task)).size();
}

/// After a restart: the home asks for the task's status once and shows no tour.
void ExpectNoHomeTourAfterARestart() {
    // Credits nothing more, so the balance is the one that the launch before left. It matters
    // here: a home without ORV would not ask for the status at all, and the count below would be
    // 0.
    StartTours(0);
    OpenHome();
    EXPECT_EQ(StatusQueries("home-walkthrough"), 1u);
    EXPECT_FALSE(IsShown("HomeTour"));
    EXPECT_FALSE(IsShown("TourBlocker"));
}

TEST(OverviewSteppedOnboarding, CountsTheBalanceOpensTheWheelAndStaysAwayAfterARestart) {
    Launch([] {
        StartTours(5);
        OpenHome();
        ASSERT_TRUE(IsShown("TourGreeting"));
        EXPECT_EQ(Find<CanvasGroup>("HomeTour").alpha, 1);
        Screenshot(ShotPath("home_tour_greeting"));
        Tap("TourCollect");
        // No time has passed since the tap, so the counter still stands at its start; within the
        // next 3 s it runs up to the 5 ORV credited above.
        EXPECT_EQ(ShownText("TourOrv"), "0.00");
        Seconds(3);
        EXPECT_EQ(ShownText("TourOrv"), "5.00");
        Screenshot(ShotPath("home_tour_counter"));
        Tap("TourNext");
        ASSERT_TRUE(IsShown("TourWheel"));
        Screenshot(ShotPath("home_tour_wheel"));
        // The balance is lifted above the dimming.
        EXPECT_EQ(Find("OrvBalance").GetComponent<Canvas>()->sortingOrder, 22962);
        Tap("TourOpenWheel");
        Seconds(1.5);
        EXPECT_FALSE(IsShown("HomeWindow"));
        EXPECT_TRUE(IsShown("SpinWheelWindow"));
        EXPECT_EQ(TheJournal().Requests("/onboarding/complete").size(), 1u);
        // The canvas was added to the balance only to lift it, so it has to be gone once the tour
        // ends, or the balance would go on being drawn above other windows.
        EXPECT_FALSE(Find("OrvBalance").GetComponent<Canvas>());
    });
    // The server holds the completed task by now, so the one status query is enough to keep the
    // tour away.
    Launch([] { ExpectNoHomeTourAfterARestart(); });
}

/// Left by the back key's way out at the first or the last step: the home window stays in front and free, and the
/// tour has ended as at its last step.
void LeaveTheTour(bool atTheLastStep) {
    // With no tour shown there is nothing to leave, and the answer is false even before the home
    // is loaded. The back key can then do something else.
    EXPECT_FALSE(OverviewSteppedOnboarding::LeaveShownTour());
    StartTours(5);
    OpenHome();
    ASSERT_TRUE(IsShown("TourGreeting"));
    Tap("TourCollect");
    if (atTheLastStep) {
        // Waits for the coins to land, since Next does nothing while they fly. Without this branch
        // the tour is left in the middle of that animation.
        Seconds(3);
        Tap("TourNext");
        ASSERT_TRUE(IsShown("TourWheel"));
    }
    // The dimming lies over the title here. The same check after leaving shows that no invisible
    // blocker still takes the home's touches.
    EXPECT_TRUE(ItemOnScreen("ScoreTitle").covered);
    EXPECT_TRUE(OverviewSteppedOnboarding::LeaveShownTour());
    // Gives the fade-out time to finish before the tour's objects are checked.
    Seconds(1.5);
    EXPECT_FALSE(IsShown("HomeTour"));
    EXPECT_FALSE(IsShown("TourBlocker"));
    EXPECT_TRUE(IsShown("HomeWindow"));
    EXPECT_FALSE(IsShown("SpinWheelWindow"));
    EXPECT_FALSE(Find("OrvBalance").GetComponent<Canvas>());
    EXPECT_EQ(TheJournal().Requests("/onboarding/complete").size(), 1u);
    EXPECT_FALSE(ItemOnScreen("ScoreTitle").covered);
    // A tour can be left only once: the second call finds none and returns false.
    EXPECT_FALSE(OverviewSteppedOnboarding::LeaveShownTour());
}

TEST(OverviewSteppedOnboarding, LeftByTheBackKeyWhileCoinsFlyStaysOnTheHomeAndAwayAfterARestart) {
    // The two launches belong together: the first leaves the tour by the back key, and the second
    // shows that this counted as completing it.
    Launch([] { LeaveTheTour(false); });
    Launch([] { ExpectNoHomeTourAfterARestart(); });
}

TEST(OverviewSteppedOnboarding, LeftByTheBackKeyAtTheLastStepPutsTheBalanceBack) {
    LeaveTheTour(true);
}

// The server never hears of it, and the phone remembers both tours as seen all the same.
TEST(BaseOnboardingWindowWalkthrough, ToursLeftOfflineStayAwayAfterARestart) {
    Launch([] {
        StartTours(5);
        OpenHome();
        ASSERT_TRUE(IsShown("TourGreeting"));
        // Switched off only after the greeting is up, so the home's status query still got
        // through, while the completions of both tours cannot.
        SetSwitch("offline on");
        EXPECT_TRUE(OverviewSteppedOnboarding::LeaveShownTour());
        const auto wheel = WindowManager::Instance()->GetWindow("spinWheel");
        wheel->ShowInstant();
        Seconds(1.5);
        ASSERT_TRUE(IsShown("WheelTourCard"));
        // Hiding the wheel ends its tour too, which makes the second of the two completions
        // counted below.
        wheel->HideInstant();
        Seconds(1);
        const auto completions = TheJournal().Requests("/onboarding/complete");
        ASSERT_EQ(completions.size(), 2u);
        // A status of 0 marks a request that got no answer, so the server knows of neither
        // completion.
        for (const auto& completion : completions) EXPECT_EQ(completion.status, 0);
        TakeErrors("GetSpinWheelCost failed");
    });
    Launch([] {
        ExpectNoHomeTourAfterARestart();
        WindowManager::Instance()->GetWindow("spinWheel")->ShowInstant();
        Seconds(1.5);
        EXPECT_FALSE(IsShown("WheelTour"));
        // The free spin can be tapped, so no part of the tour still covers the wheel.
        EXPECT_TRUE(CanTap("FREE"));
    });
}

TEST(OverviewSteppedOnboarding, IsNotLeftByTheBackKeyUnderAnotherWindow) {
    StartTours(5);
    OpenHome();
    ASSERT_TRUE(IsShown("TourGreeting"));
    // Shows the wheel in place of the home, while the home's tour has not ended.
    WindowManager::Instance()->ShowWindow("spinWheel", true);
    ASSERT_FALSE(IsShown("HomeWindow"));
    // The tour is hidden along with its window, so the back key must not end it unseen: the call
    // returns false, and no completion is sent.
    EXPECT_FALSE(OverviewSteppedOnboarding::LeaveShownTour());
    EXPECT_TRUE(TheJournal().Requests("/onboarding/complete").empty());
}

TEST(OverviewSteppedOnboarding, StaysAwayWithoutOrvAndStartsOnceForTwoQuickShows) {
    StartTours(0);
    OpenHome();
    EXPECT_FALSE(IsShown("HomeTour"));
    // The balance is looked at first: without ORV the status is not even asked for.
    EXPECT_EQ(StatusQueries("home-walkthrough"), 0u);

    Await(CurrencyManager::Instance()->AddCurrencyFromOfferAsync("tour", "2", 3));
    Await(CurrencyManager::Instance()->RefreshBalanceCacheAsync(true));
    WindowManager::Instance()->GetWindow("OverviewWindow")->HideInstant();
    // Holds back the status answer for a second, so that the home is hidden and shown again while
    // the first query is still open. With an instant answer the two shows would not overlap.
    SetSwitch("fail delay 1 path /onboarding/task");
    const auto home = WindowManager::Instance()->GetWindow("OverviewWindow");
    home->ShowInstant();
    Frames(2);
    home->HideInstant();
    home->ShowInstant();
    Seconds(2);
    // The second show does not ask again while the first query is under way, and the tour still
    // starts once the answer is there.
    EXPECT_EQ(StatusQueries("home-walkthrough"), 1u);
    EXPECT_TRUE(IsShown("TourGreeting"));
    TakeErrors("from remote config");
}

// The steps wait until the coins have landed. A burst of no coins has no landing to wait for, so
// it must not count as an animation, or the tour would never get past this step.
TEST(OverviewSteppedOnboarding, ABalanceBelowOneCoinDoesNotBlockTheSteps) {
    StartTours(0);
    LoadCanvas(R"x(<Ui name="Tour"><OverviewSteppedOnboarding orvAttractorCoins="@Coins">
                      <steps><item>@A.SetActive(true)</item></steps></OverviewSteppedOnboarding>
                      <Ui name="A" active="false"/>
                      <Ui name="Coins"><ParticleEmitter playOnActivate="false"/></Ui></Ui>)x");
    auto& tour = Find<OverviewSteppedOnboarding>("Tour");
    Find<ParticleEmitter>("Coins").SetBurst(0, {.count = 0});
    // Called directly, as if the greeting had just been closed, so that no window or fade plays a
    // part.
    tour.OnCompletedInitialWindow();
    EXPECT_FALSE(tour.IsAnimating());
    Find<ParticleEmitter>("Coins").SetBurst(0, {.count = 2});
    tour.OnCompletedInitialWindow();
    EXPECT_TRUE(tour.IsAnimating());
    // Ignored while the two coins are flying, so the index stays at the first step.
    tour.NextStep();
    EXPECT_EQ(tour.CurrentStepIndex(), 0);
}

// Three cases: "Plain" has no canvas, "Own" has one with an order of 5, and "Nested" has one
// without an order. Lifting gives the first a canvas and the third an order, and clearing takes
// away just what was given.
TEST(BaseOnboardingWindowWalkthrough, LiftsElementsAndPutsBackWhatTheyHad) {
    StartHome();
    LoadCanvas(R"(<Ui name="Tour"><BaseOnboardingWindowWalkthrough canvas="@Tour:CanvasGroup"/><CanvasGroup/>
                    <Ui name="Plain"/><Ui name="Own"><Canvas sortingOrder="5"/></Ui>
                    <Ui name="Nested"><Canvas/></Ui></Ui>)");
    auto& tour = Find<BaseOnboardingWindowWalkthrough>("Tour");
    for (const char* name : {"Plain", "Own", "Nested"}) tour.ShowcaseUIElement(&Find(name));
    EXPECT_EQ(Find<Canvas>("Plain").sortingOrder, 22962);
    // An order that the element set itself is kept, so lifting does not change this one.
    EXPECT_EQ(Find<Canvas>("Own").sortingOrder, 5);
    EXPECT_EQ(Find<Canvas>("Nested").sortingOrder, 22962);
    tour.ClearShowcaseElements();
    // Lifted again in the same frame, while the old canvas is still there.
    tour.ShowcaseUIElement(&Find("Plain"));
    // The removal of a cleared canvas takes effect by the next frame. The element lifted again in
    // between must still have its canvas after that.
    Frames(1);
    EXPECT_EQ(Find<Canvas>("Plain").sortingOrder, 22962);
    tour.ClearShowcaseElements();
    Frames(1);
    EXPECT_FALSE(Find("Plain").GetComponent<Canvas>());
    EXPECT_EQ(Find<Canvas>("Own").sortingOrder, 5);
    // The canvas itself is still found and only its order is empty again, as it was in the markup.
    EXPECT_FALSE(Find<Canvas>("Nested").sortingOrder);

    tour.FadeCanvasIn();
    // Two frames are enough to be inside the fade, where alpha lies strictly between 0 and 1; the
    // 1.1 s below take it past its end.
    Frames(2);
    EXPECT_TRUE(tour.IsAnimating());
    EXPECT_GT(Find<CanvasGroup>("Tour").alpha, 0);
    EXPECT_LT(Find<CanvasGroup>("Tour").alpha, 1);
    Seconds(1.1);
    EXPECT_FALSE(tour.IsAnimating());
    EXPECT_EQ(Find<CanvasGroup>("Tour").alpha, 1);
}

TEST(WheelSteppedOnboarding, ShowsOnceWhileItsTaskIsOpen) {
    StartTours(0);
    const auto wheel = WindowManager::Instance()->GetWindow("spinWheel");
    wheel->ShowInstant();
    Seconds(1.5);
    ASSERT_TRUE(IsShown("WheelTourCard"));
    Screenshot(ShotPath("wheel_tour"));
    EXPECT_EQ(Find<Canvas>("Stage").sortingOrder, 22962);
    // This one button does two things: it ends the tour, which sends the completion, and it spins
    // the wheel, which the journal shows below.
    Tap("WheelTourSpin");
    Seconds(1);
    EXPECT_FALSE(IsShown("WheelTour"));
    EXPECT_EQ(TheJournal().Requests("/onboarding/complete").size(), 1u);
    EXPECT_FALSE(TheJournal().Requests("/spinwheel/spin").empty());

    wheel->HideInstant();
    wheel->ShowInstant();
    Seconds(1.5);
    EXPECT_FALSE(IsShown("WheelTour"));
    // Still the one query of the first show: once the tour has been seen, a later show in the same
    // run does not ask again.
    EXPECT_EQ(StatusQueries("wheel-walkthrough"), 1u);
}

TEST(WheelSteppedOnboarding, LeavingTheWheelCountsAsSeeingItsTour) {
    StartTours(0);
    const auto wheel = WindowManager::Instance()->GetWindow("spinWheel");
    wheel->ShowInstant();
    Seconds(1.5);
    ASSERT_TRUE(IsShown("WheelTourCard"));
    // During the tour the wheel's own button is not to be seen; it comes back when the tour is
    // over.
    EXPECT_FALSE(IsShown("FREE"));

    // The window is closed without a tap on the tour's button, and the completion is sent all the
    // same.
    wheel->HideInstant();
    Seconds(1);
    EXPECT_EQ(TheJournal().Requests("/onboarding/complete").size(), 1u);
    wheel->ShowInstant();
    Seconds(1.5);
    EXPECT_FALSE(IsShown("WheelTour"));
    EXPECT_TRUE(CanTap("FREE"));
}

TEST(WheelSteppedOnboarding, StaysAwayWhenItsTaskWasCompletedBefore) {
    StartTours(0);
    // As on another phone, or in an earlier run.
    ASSERT_TRUE(Await(OnboardingAPI::CompleteTaskAsync("wheel-walkthrough")).has_value());
    const auto wheel = WindowManager::Instance()->GetWindow("spinWheel");
    wheel->ShowInstant();
    Seconds(1.5);
    // Nothing in this run has shown the tour, so the wheel has to ask, and the server's answer
    // keeps the tour away.
    EXPECT_EQ(StatusQueries("wheel-walkthrough"), 1u);
    EXPECT_FALSE(IsShown("WheelTour"));
    EXPECT_TRUE(CanTap("FREE"));
}

constexpr auto referralWindow = R"(<Include file="rewards/home/referral"/>)";

void OpenReferrals() {
    WindowManager::Instance()->ShowWindow("referral", true);
    Seconds(1);
}

TEST(BaseOnboardingScreen, PagesThroughToTheEndOnceForGood) {
    Launch([] {
        SignInHomeGuest(referralWindow);
        OpenReferrals();
        ASSERT_TRUE(IsShown("IntroPanel"));
        Screenshot(ShotPath("referral_intro"));
        for (const char* marker : {"Page #1", "Page #2", "Page #3"}) EXPECT_TRUE(IsShown(marker)) << marker;
        auto& screen = Find<BaseOnboardingScreen>("ReferralIntro");
        // The screen can be found by its id, "Referral", which also begins the key of its
        // preference checked below.
        EXPECT_EQ(BaseOnboardingScreen::GetScreenById("Referral").Get(), &screen);
        const std::vector<std::string> labels{"Next", "Next", "Start inviting"};
        for (int page = 0; page < 3; ++page) {
            EXPECT_EQ(ShownText("IntroNext"), labels[page]);
            // The share button belongs to the first page alone.
            EXPECT_EQ(IsShown("IntroShare"), page == 0);
            EXPECT_EQ(Find<Image>(fmt::format("Page #{}", page + 1)).color, screen.pageMarkerSelected);
            Tap("IntroNext");
            // Gives the screen time to turn the page, or to close after the last one, before the
            // next checks.
            Frames(2);
        }
        EXPECT_FALSE(IsShown("IntroPanel"));
        EXPECT_EQ(Preferences::GetInt("Referral.Onboarding.Completed"), 1);
        // A later show in the same run starts nothing.
        WindowManager::Instance()->GetWindow("referral")->HideInstant();
        OpenReferrals();
        EXPECT_FALSE(IsShown("IntroPanel"));
    });
    Launch([] {
        SignInHomeGuest(referralWindow);
        // Checked before the window is opened: the intro reads its preference when it is made and
        // puts itself away at once.
        EXPECT_FALSE(Find("ReferralIntro").IsActiveSelf());
        OpenReferrals();
        EXPECT_FALSE(IsShown("IntroPanel"));
        EXPECT_TRUE(CanTap("Copy"));
    });
}

// Skipping on the first page counts as completing. A forced show ignores that, starts again at
// page 0 and calls its callback once when it is left.
TEST(BaseOnboardingScreen, SkipCompletesAndForceShowStartsAgain) {
    SignInHomeGuest(referralWindow);
    OpenReferrals();
    Tap("IntroSkip");
    Frames(2);
    EXPECT_FALSE(IsShown("IntroPanel"));
    auto& screen = Find<BaseOnboardingScreen>("ReferralIntro");
    EXPECT_TRUE(screen.CompletedOnboarding());
    int completions = 0;
    screen.ForceShow([&] { ++completions; });
    Frames(2);
    EXPECT_TRUE(IsShown("IntroPanel"));
    EXPECT_EQ(screen.CurrentPage(), 0);
    Tap("IntroSkip");
    Frames(2);
    EXPECT_EQ(completions, 1);
}

}  // namespace
}  // namespace sw::TindraWeb3SDK

namespace sw::TindraWeb3SDK {
namespace {

using namespace test;

/// A screen over a plain canvas, which starts it at once, with `pages` pages.
BaseOnboardingScreen& LoadIntro(std::string_view id, int pages) {
    std::string pageObjects;
    // The names count from 1, so 3 pages give "P1", "P2" and "P3", while the screen's own page
    // index counts from 0.
    for (int page = 1; page <= pages; ++page) pageObjects += fmt::format(R"(<Ui name="P{}"/>)", page);
    LoadCanvas(fmt::format(R"(<Ui name="Host"><Canvas/>
        <Ui name="Intro"><BaseOnboardingScreen Id="{}" panel="@Panel" canvas="@Intro:CanvasGroup" pageParent="@Pages"
            paginationParent="@Markers" nextBtn="@Next" skipOnboardingBtn="@Skip" pageMarkerSelected="#ffffff"
            pageMarkerUnselected="#000000"/><CanvasGroup/>
          <Ui name="Panel" active="false"><Ui name="Pages">{}</Ui><Ui name="Markers"><Ui name="Old" size="24 12"/></Ui>
            <Ui name="Next"><Button/><Ui name="NextLabel"><Text/></Ui></Ui><Ui name="Skip"><Button/></Ui></Ui>
        </Ui></Ui>)",
                           id, pageObjects));
    return Find<BaseOnboardingScreen>("Intro");
}

TEST(BaseOnboardingScreen, MarksEachPageNamesTheLastAndCompletesAfterIt) {
    StartHome();
    auto& screen = LoadIntro("Three", 3);
    EXPECT_EQ(Find<CanvasGroup>("Intro").alpha, 1);
    EXPECT_TRUE(Find("Panel").IsActiveSelf());
    std::vector<std::string> markers;
    // "Old" comes from the markup, so it is left out, and just the markers that the screen made
    // are compared, in their order.
    for (const Ref<SceneObject>& marker : Find("Markers").Children()) {
        if (marker->name != "Old") markers.push_back(marker->name);
    }
    EXPECT_THAT(markers, testing::ElementsAre("Page #1", "Page #2", "Page #3"));
    int completions = 0;
    screen.OnCompleted = [&] { ++completions; };
    for (int page = 0; page < 3; ++page) {
        // This screen sets no label for its last page and gets "Finish", where the referral intro
        // says "Start inviting".
        EXPECT_EQ(Find<Text>("NextLabel").GetText(), page == 2 ? "Finish" : "Next") << page;
        for (int other = 0; other < 3; ++other) {
            EXPECT_EQ(Find(fmt::format("P{}", other + 1)).IsActiveSelf(), other == page) << page;
            EXPECT_EQ(Find<Image>(fmt::format("Page #{}", other + 1)).color,
                      other == page ? screen.pageMarkerSelected : screen.pageMarkerUnselected);
        }
        // Checked before each Next: with three pages the count stays 0 through the first two taps
        // and becomes 1 with the third.
        EXPECT_EQ(completions, 0);
        screen.OnClickNext();
        // The window shown again meanwhile does not start it over.
        screen.OnParentScreenShown();
    }
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(Find("Panel").IsActiveSelf());
    EXPECT_EQ(Find<CanvasGroup>("Intro").alpha, 0);
    EXPECT_EQ(Preferences::GetInt("Three.Onboarding.Completed"), 1);

    // Once completed, it puts itself away when it is made.
    LoadIntro("Three", 3);
    // The preference written under "Three" is found by the new screen of the same id, so neither
    // it nor its panel is shown.
    EXPECT_FALSE(Find("Intro").IsActiveSelf());
    EXPECT_FALSE(Find("Panel").IsActiveSelf());

    // A single page has no markers, and its first Next completes it.
    auto& single = LoadIntro("One", 1);
    EXPECT_FALSE(Find("Markers").IsActiveSelf());
    // Each id has its own key, so the completion of "Three" does not count for "One".
    EXPECT_EQ(Preferences::GetInt("One.Onboarding.Completed"), 0);
    single.OnClickNext();
    EXPECT_EQ(Preferences::GetInt("One.Onboarding.Completed"), 1);
    EXPECT_FALSE(Find("Panel").IsActiveSelf());
}

}  // namespace
}  // namespace sw::TindraWeb3SDK
