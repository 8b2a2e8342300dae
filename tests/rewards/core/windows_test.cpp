/*
 * Loads small test windows from markup into the real window manager, bar, dialog and overlays, and
 * drives them by calls and taps. The fixture creates the login provider before Load, and each test
 * decides when the user signs in, since the windows ask the provider before they open. Pages
 * register themselves and their bar buttons while the markup loads, so tests find them by class or
 * id afterwards. Time is stepped by hand to look into the middle of animations and waits.
 */
#include "ads/ad_service.h"
#include "base/type_registry.h"
#include "engine/render/screen.h"
#include "engine/storage/preferences.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "framework/core/service_declaration.h"
#include "rewards/core/ui/dialog_window.h"
#include "rewards/core/ui/navbar_button.h"
#include "rewards/core/ui/processing_window.h"
#include "rewards/core/ui/tooltip.h"
#include "rewards/core/ui/ui_nav_bar.h"
#include "rewards/core/ui/window_manager.h"
#include "support/engine/ui.h"
#include "support/framework/framework_run.h"
#include "support/rewards/core/rewards_run.h"

namespace sw::TindraWeb3SDK {
namespace {

using namespace test;
using testing::ElementsAre;

// The data a page reads from its markup. The item is optional; a page without one gets no button
// on the bar.
template <class Window>
struct PageData {
    static void Describe(TypeBuilder<PageData>& type) { type.Field("item", &PageData::item); }

    std::optional<NavbarItem<Window>> item;
};

// A page that records how it was used. The Self parameter makes each page a class of its own,
// which matters because the manager finds windows by exact class.
template <class Self>
struct Page : BaseWindow<PageData<Self>> {
    void Initialize() override {
        // Lets a test see what becomes of a window whose start-up throws.
        if (this->id == "broken") throw Error("no data");
        if (this->data.item) UINavBar::Instance()->RegisterNavbarItem(*this->data.item);
        this->SetIsInitialized(true);
    }
    // Counts refreshes, so a test can tell whether a refused show got as far as the data.
    void UpdateData() override { ++updates; }

    int updates = 0;
};

struct Home : Page<Home> {};
struct Shop : Page<Shop> {};
struct Offer : Page<Offer> {};

namespace Ads = Halvex::Advertisements;

// An ad controller that is ready at any time and shows nothing. It notes the placement asked for
// and does not run the callback.
struct Interstitials : Tracked, Ads::IInterstitialController {
    void Initialize() override {}
    void Deinitialize() override {}
    Ads::AdState State() const override { return {}; }
    bool IsReady() const override { return true; }
    bool IsShowing() const override { return false; }
    const Type& ResultKind() const override { return TypeOf<Ads::IInterstitialAdResult>(); }
    Ads::AdProviderPtr CurrentProvider() const override { return {}; }
    const Ads::AdProviders& Providers() const override { return providers; }
    void Prepare(std::string) override {}
    void Prepare(PrepareCallback, std::string) override {}
    void ShowAny(AnyResultCallback, std::string placement) override { placements.push_back(placement); }

    Ads::AdProviders providers;
    // Static, so a test can read the placements without reaching the controller inside the
    // service.
    static inline std::vector<std::string> placements;
};

struct AdService : Halvex::CoreService, Ads::IAdvertisementsService {
    static void Describe(TypeBuilder<AdService>& type) { type.Base<CoreService, IAdvertisementsService>(); }

    void OnInitialize() override {}
    void OnDeinitialize() override {}
    // The requested type is ignored: every ad unit is the one interstitial controller.
    Ref<Ads::IAdUnitControllerBase> GetAdUnitController(const Type&) override { return &interstitials; }

    Interstitials interstitials;
};

// Shop comes first in the markup but has order 2, so Home leads the bar. Shop refuses guests, the
// inner Home sits inside the first one, and the popup has no button but a half-second animation.
constexpr auto pages = R"(
  <Ui template="rewards/window" name="ShopPage" title="The shop" onBack="@:UIBackButton.RequestBack">
    <Shop style="page" id="shop" allowGuestUser="false">
      <data><item id="shop" label="Shop" icon="art/glyphs/offers" order="2"/></data>
    </Shop>
  </Ui>
  <Ui template="rewards/window" name="HomePage" title="Welcome" scroll="0">
    <Home style="page" id="OverviewWindow"><data><item id="home" label="Home" icon="art/glyphs/home"/></data></Home>
    <Ui name="Inner"><Home style="page" id="inner" independentWindow="true"/></Ui>
  </Ui>
  <Ui template="rewards/popup" name="OfferPopup" title="An offer">
    <Offer style="popup" id="offer" animationDuration="0.5"/>
  </Ui>)";

struct Windows : testing::Test {
    // Separate from the constructor, so that a test can sign in before or after loading or bring
    // its own windows.
    void Load(std::string_view windows = pages) {
        // The markup names these classes, so they must be known before it is loaded.
        TypeRegistry::Global().Add<Home, Shop, Offer>();
        LoadRewardsClient(windows,
                          R"(<Ui name="Hud"><Canvas/><Ui template="rewards/open_button" window="shop"/></Ui>)");
    }
    template <class T>
    static T& Window(std::string_view id = {}) {
        // The window must exist, as the result is dereferenced unchecked. Without an id the class
        // alone decides.
        return *WindowManager::Instance()->GetWindow<T>(id);
    }
    static std::vector<std::string> BarLabels() {
        std::vector<std::string> labels;
        for (const auto& button : Find("NavButtons").GetComponentsInChildren<NavbarButton>()) {
            // A star marks a lit button, recognized by its icon's colour.
            labels.push_back(button->label->GetText() + (button->icon->color == button->iconOnColor ? "*" : ""));
        }
        return labels;
    }

    FakeLoginProvider& login = FakeLogin();
};

TEST_F(Windows, TheGateWaitsForTheProviderAndKeepsGuestsOut) {
    Load();
    Shop& shop = Window<Shop>();
    shop.Show();
    shop.ShowInstant();
    Frames();
    EXPECT_EQ(ShownText("ToastText"), "Still initializing...");

    // Ready but without a user: the show is refused with an error, and no login is offered.
    login.isInitialized = true;
    shop.Show();
    Frames();
    EXPECT_EQ(TakeErrors("the user is not known"), 1);
    EXPECT_EQ(login.prompts, 0);

    login.SignIn("GUEST");
    shop.Show();
    shop.ShowInstant();
    // Each refused attempt, animated or instant, prompts the guest once.
    EXPECT_EQ(login.prompts, 2);
    EXPECT_FALSE(shop.IsShown());

    login.SignIn();
    std::vector<std::string> events;
    shop.WillShow.Subscribe(&shop, [&] { events.emplace_back("will show"); });
    shop.Shown.Subscribe(&shop, [&] { events.emplace_back("shown"); });
    shop.Show();
    EXPECT_TRUE(IsShown("The shop"));
    EXPECT_THAT(events, ElementsAre("will show", "shown"));
    // One refresh in total: none of the refused shows reached the data.
    EXPECT_EQ(shop.updates, 1);
}

TEST_F(Windows, TheRegistryGoesByExactClassAndDropsWhatFails) {
    Load(std::string(pages) + R"(<Ui name="Broken"><Offer style="page" id="broken"/></Ui>)");
    WindowManager& manager = *WindowManager::Instance();
    EXPECT_EQ(TakeErrors("Error registering window of type Offer: no data"), 1);
    EXPECT_FALSE(manager.GetWindow("broken"));
    // Asking for the base class finds nothing, although every window derives from it.
    EXPECT_FALSE(manager.GetWindow<AnyWindow>());
    // Two windows share this class; without an id the outer one is returned.
    EXPECT_EQ(Window<Home>().Id(), "OverviewWindow");
    EXPECT_EQ(Window<Home>("inner").Object().name, "Inner");

    manager.RegisterWindow(&Window<Shop>());
    EXPECT_EQ(CountLogged("Window of type Shop is already registered"), 1);
    // Switching the registrar off takes its windows and the tooltip out of the manager.
    Find<WindowRegistrar>("Windows").SetEnabled(false);
    EXPECT_FALSE(manager.GetWindow("shop") || manager.GetTooltip());
}

TEST_F(Windows, BackFollowsTheHistoryAndSkipsDestroyedWindows) {
    login.SignIn();
    Load();
    WindowManager& manager = *WindowManager::Instance();
    // The unknown id is skipped without stopping the others. The history is then the first page,
    // the shop and the popup.
    for (const char* id : {"OverviewWindow", "shop", "no such id", "offer"}) manager.ShowWindow(id, true);
    EXPECT_FALSE(Window<Home>().IsShown());
    // With the shop gone, back has to pass over its entry and reach the first page.
    Find("ShopPage").DestroyImmediate();
    manager.RequestBack();
    EXPECT_TRUE(Window<Home>().IsShown() && !Window<Offer>().IsShown());

    Window<Home>("inner").Show();
    Window<Home>().Hide();
    // The inner window goes down together with the page that contains it.
    EXPECT_FALSE(Window<Home>("inner").IsShown());

    for (const char* id : {"OverviewWindow", "offer"}) manager.ShowWindow(id, true);
    manager.HideWindow("offer", true);
    manager.RequestBack();
    // Once the popup has been hidden by its id, back does not leave the first page open.
    EXPECT_FALSE(Window<Home>().IsShown());
}

TEST_F(Windows, AnInstantShowOrHideWinsOverARunningAnimation) {
    login.SignIn();
    Load();
    Offer& offer = Window<Offer>();
    // The backdrop's resting colour, read before any animation has touched it.
    const Color dimmed = offer.fade->color;
    std::string events;
    offer.Shown.Subscribe(&offer, [&] { events += 'S'; });
    offer.Hidden.Subscribe(&offer, [&] { events += 'H'; });

    offer.Show();
    Seconds(0.25);
    EXPECT_NEAR(offer.scalableContent->LocalScale().x, 0.75, 0.05);
    // The popup is half open. This hide does not cut the show short: 0.45 seconds later the
    // backdrop still has its full colour, and Shown is raised before the backdrop fades.
    offer.Hide();
    Seconds(0.45);
    EXPECT_EQ(offer.fade->color, dimmed);
    Seconds(0.3);
    EXPECT_LT(offer.fade->color.a, dimmed.a / 2);
    EXPECT_EQ(events, "S");

    // Overtakes the fading hide. Two seconds later the popup must still stand there with its full
    // backdrop, so nothing of the old hide may go on running.
    offer.ShowInstant();
    Seconds(2);
    EXPECT_TRUE(IsShown("An offer"));
    EXPECT_EQ(offer.fade->color, dimmed);
    Tap("Close");
    Seconds(1.1);
    EXPECT_FALSE(offer.IsShown());

    offer.Show();
    offer.HideInstant();
    Seconds(1);
    // Six calls give six events in turn, because an overtaken animation still raises its own: the
    // hide cut off by ShowInstant counts, and so does the show cut off by HideInstant.
    EXPECT_EQ(events, "SHSHSH");

    offer.useTween = false;
    offer.Show();
    Frames();
    EXPECT_EQ(TakeErrors("not implemented"), 1);
}

TEST_F(Windows, AHideCallsOffTheShowsThatStillWait) {
    login.SignIn();
    Load();
    auto& processing = Window<ProcessingWindow>();
    // Each show now waits for the user, so the hide arrives before either has opened the overlay.
    login.userDelaySeconds = 5;
    processing.ShowInstant();
    processing.Show();
    processing.Hide();
    Window<Shop>().Show();
    Seconds(7);
    Window<Shop>().HideInstant();
    // Leaves time for any late answer to arrive; none may reopen a window.
    Seconds(20);
    EXPECT_FALSE(processing.IsShown() || Window<Shop>().IsShown());

    // The hide called off the earlier shows, not later ones: this one opens after its five seconds
    // and covers the button below.
    processing.ShowInstant();
    Seconds(5.1);
    EXPECT_TRUE(processing.IsShown());
    EXPECT_FALSE(CanTap("Rewards"));
}

TEST_F(Windows, TheGearSpinsEvenlyUntilTheOverlayHides) {
    login.SignIn();
    Load();
    auto& processing = Window<ProcessingWindow>();
    auto& spinner = Find<ProcessingWindowAnimator>("ProcessingWindow");
    spinner.rotationSpeed = 90;
    const auto angle = [] { return Find("Gear").LocalEuler().z; };
    for (int i = 0; i < 2; ++i) {
        processing.Show();
        Seconds(5);
        // Five seconds at 90 degrees are 450, one full turn and 90 more. The second round gives
        // the same angle, so showing again starts the spin afresh.
        EXPECT_NEAR(angle(), -90, 2);
    }
    // Two shows without a hide between them must leave one subscription, not two.
    EXPECT_EQ(processing.WillHide.Count(), 1u);
    processing.Hide();
    Seconds(1);
    // The gear stands still once the overlay hides; another second of spinning would have moved it
    // a quarter turn.
    EXPECT_NEAR(angle(), -90, 2);

    processing.Show();
    spinner.StopAnimation();
    spinner.StartAnimation(&Find("Gear"));
    Seconds(1);
    // 270 is the same direction as -90, a quarter turn after one second. Two spins at once would
    // have made it half a turn.
    EXPECT_NEAR(angle(), 270, 2);
}

TEST_F(Windows, ADialogRunsOnlyItsLatestActionsAndLeavesTheWindowBelow) {
    login.SignIn();
    Load();
    Window<Shop>().Show();
    auto& dialog = Window<DialogWindow>();
    std::string ran;
    // Opens the dialog anew from inside its own button and then reads its captured text, so the
    // dialog must keep the running action alive while replacing its actions.
    const auto again = [&, kept = std::string(40, 'd')] {
        dialog.Show("Error", std::string(100'000, 'W') + std::string(100, '\n'), {"Ignored"});
        ran += kept.back();
    };
    // Five labels meet four actions, two of them null. The fifth label gets no button, and tapping
    // the one with a null action does nothing harmful.
    dialog.Show("Choose", "Which?", {"Aa", "Bb", "Cc", "Dd", "Ee"}, {[&] { ran += 'a'; }, nullptr, nullptr, again});
    EXPECT_FALSE(IsShown("Ee"));
    for (const char* label : {"Aa", "Bb", "Dd"}) Tap(label);

    EXPECT_FALSE(IsShown("Dd") || IsShown("Ignored"));
    // The second dialog came without actions, so its label was ignored and it shows a plain OK,
    // which closes it and runs nothing.
    Tap("OK");
    EXPECT_EQ(ran, "ad");
    EXPECT_FALSE(dialog.IsShown());
    EXPECT_TRUE(IsShown("The shop"));
}

TEST_F(Windows, TheBarLeadsMembersBetweenWindowsAndClosesThem) {
    // The bar's closing ad goes through the framework, so the ad service has to run before the
    // windows load.
    StartFramework<AdService>(R"({"servicesFacade": {"remoteConfigHandlerTypeName": ""}})");
    Preferences::SetInt("TIME_IN_GAME", 600);
    Load();
    login.SignIn("GUEST");
    Frames();
    Tap("Rewards");
    // A guest's tap is refused by the shop, and the bar stays hidden as well.
    EXPECT_FALSE(UINavBar::IsVisible());

    login.SignIn();
    Tap("Rewards");
    // The button in the scene opens the shop, so Shop is lit although Home stands first.
    EXPECT_THAT(BarLabels(), ElementsAre("Home", "Shop*"));
    Tap("Home");
    EXPECT_THAT(BarLabels(), ElementsAre("Home*", "Shop"));
    Tap("Shop");
    EXPECT_TRUE(Window<Shop>().IsShown() && !Window<Home>().IsShown());
    Tap("Back");
    EXPECT_TRUE(Window<Home>().IsShown() && !Window<Shop>().IsShown());
    EXPECT_THAT(BarLabels(), ElementsAre("Home*", "Shop"));

    Tap("Close");
    EXPECT_FALSE(UINavBar::IsVisible() || Window<Home>().IsShown());
    Tap("Rewards");
    EXPECT_THAT(BarLabels(), ElementsAre("Home", "Shop*"));
    // One placement for the one time the bar closed; the guest's refused tap added none.
    EXPECT_THAT(Interstitials::placements, ElementsAre("I_NAVBAR_HIDDEN"));
    TakeErrors("from remote config");
}

TEST_F(Windows, OneButtonIsLitTheShownWindowsOrWhileAWindowWithoutOneShowsTheLastClicked) {
    Load();
    login.SignIn();
    Tap("Rewards");
    Tap("Shop");
    // A link of the page, not the bar.
    Window<Home>().Show();
    Seconds(1);
    EXPECT_THAT(BarLabels(), ElementsAre("Home*", "Shop"));
    Window<Shop>().ShowInstant();
    EXPECT_THAT(BarLabels(), ElementsAre("Home", "Shop*"));

    // A window without a button leaves the last clicked one lit.
    Tap("Home");
    Window<Offer>().Show();
    Seconds(1);
    EXPECT_THAT(BarLabels(), ElementsAre("Home*", "Shop"));
    // The hidden popup must not stand in the way: the next show lights Shop again, and back leads
    // to Home.
    Window<Offer>().HideInstant();
    Window<Shop>().Show();
    Seconds(1);
    EXPECT_THAT(BarLabels(), ElementsAre("Home", "Shop*"));
    Tap("Back");
    EXPECT_THAT(BarLabels(), ElementsAre("Home*", "Shop"));
}

TEST_F(Windows, AFullBarGivesEveryLabelRoomAtOneSize) {
    Load();
    login.SignIn();
    UINavBar::ToggleNavBar(true);
    UINavBar& bar = *UINavBar::Instance();
    for (const char* label : {"Wallet", "Spin", "Jars", "Exchange", "Offers", "Activity", "Invite"}) {
        bar.RegisterNavbarItem(NavbarItem<AnyWindow>{{.id = label, .label = label, .order = 1}});
    }
    Frames();
    const auto buttons = Find("NavButtons").GetComponentsInChildren<NavbarButton>();
    // The seven added here and the two that the pages registered.
    ASSERT_EQ(buttons.size(), 9u);
    for (const auto& button : buttons) {
        Text& label = *button->labelText;
        // Half a unit is allowed for rounding.
        EXPECT_GE(label.GetComponent<UiRect>()->Size().x + 0.5f, label.PreferredWidth()) << label.GetText();
    }
}

TEST_F(Windows, AReplacedItemGoesLastAmongItsEqualsAndLetsGoOfItsWindow) {
    Load();
    login.SignIn();
    UINavBar::ToggleNavBar(true);
    UINavBar& bar = *UINavBar::Instance();
    bar.RegisterNavbarItem(NavbarItem<AnyWindow>{{.id = "lost", .label = "Lost"}});
    // Replaces the button that the page registered under this id. It has the same order as "Lost"
    // and now comes after it, while Shop stays last with order 2.
    bar.RegisterNavbarItem(NavbarItem<Home>{{.id = "home", .label = "Start"}});
    // An item without an id is not added, so its label is missing below.
    bar.RegisterNavbarItem(NavbarItem<Home>{{.label = "No id"}});
    Frames();
    EXPECT_THAT(BarLabels(), ElementsAre("Lost", "Start", "Shop"));
    // No window is registered under the base class, so the tap ends in a logged error.
    Tap("Lost");
    EXPECT_EQ(TakeErrors("Failed to get window of type TindraWeb3SDK.AnyWindow from WindowManager"), 1);

    bar.UnregisterNavbarItem("home");
    Frames();
    EXPECT_THAT(BarLabels(), ElementsAre("Lost", "Shop"));
    // Neither the replaced item nor the removed one may leave a subscription on the window.
    EXPECT_EQ(Window<Home>().Shown.Count() + Window<Home>().Hidden.Count(), 0u);
}

TEST_F(Windows, ToastsTakeTurnsAndComeBackAfterClosing) {
    Load();
    // Equal messages are not merged; each one gets its own turn.
    for (const char* message : {"one", "one", "three"}) Toast::MakeToast(message);
    const Toast& toast = *Toast::Instance();
    for (const char* message : {"one", "one", "three"}) {
        // A turn lasts two seconds: fully visible at 0.5, half faded at 1.5, and then the next
        // message.
        Seconds(0.5);
        EXPECT_EQ(ShownText("ToastText"), message);
        EXPECT_EQ(toast.background->alpha, 1);
        Seconds(1);
        EXPECT_NEAR(toast.background->alpha, 0.5, 0.1);
        Seconds(0.5);
    }
    Seconds(0.2);
    EXPECT_FALSE(toast.Object().IsActiveSelf());

    Screen::Set({270, 630});
    // The toast switched itself off after the last message, so this one has to wake it. On a
    // screen 270 wide its centre is at 135.
    Toast::MakeToast("four");
    EXPECT_NEAR(ItemOnScreen("four").rect.Center().x, 135, 1);
}

TEST_F(Windows, TheTooltipsFirstMessageShowsAboveItsPoint) {
    Load();
    WindowManager::Instance()->GetTooltip()->Show("Copied!", {100, 300, 0});
    Seconds(0.5);
    const Vec2 centre = ItemOnScreen("Copied!").rect.Center();
    EXPECT_NEAR(centre.x, 100, 1);
    // The message stands about 45 above the given point and is centred on it sideways.
    EXPECT_NEAR(centre.y, 345, 15);
    // 2.1 seconds after the call the message is gone by itself.
    Seconds(1.6);
    EXPECT_FALSE(IsShown("Copied!"));
}

}  // namespace
}  // namespace sw::TindraWeb3SDK
