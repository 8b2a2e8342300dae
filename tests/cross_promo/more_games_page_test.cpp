#include "cross_promo/more_games/more_games_page.h"

#include <gmock/gmock.h>

#include "cross_promo/register_types.h"
#include "support/cross_promo/cross_promo_run.h"
#include "support/sandbox/sandbox_run.h"

// The page of the publisher's games, over the sandbox's server, with the page's events sent by the test.
namespace sw::test {
namespace {

using namespace Halvex::CrossPromo;
using namespace ::testing;

class MoreGamesPageTest : public Test {
protected:
    void SetUp() override {
        ShowInfoLines();
        Halvex::CrossPromo::RegisterTypes(TypeRegistry::Global());
        StartServices();
        SetSwitch("webview_display silent");
        // A failed ASSERT in SetUp keeps the test body from running, so the tests can rely on a
        // page being there.
        ASSERT_TRUE(RunUntil([] { return CrossPromo().IsAdAvailable(AdUnit::MoreGames); }, 20));
    }

    // Subscribes on each call, so taking the same page twice would record its events twice. It
    // throws instead of using ASSERT, which is only allowed in functions that return void.
    std::shared_ptr<MoreGames> TakePage() {
        auto page = std::dynamic_pointer_cast<MoreGames>(CrossPromo().GetAd(AdUnit::MoreGames));
        if (!page) throw Error("No page.");
        page->shown.Subscribe([this] { events.emplace_back("shown"); });
        page->showFailed.Subscribe([this] { events.emplace_back("failed"); });
        page->clicked.Subscribe([this] { events.emplace_back("clicked"); });
        page->hidden.Subscribe([this] { events.emplace_back("hidden"); });
        return page;
    }
    static std::size_t Shows() { return TheJournal().Calls("webview", "ShowMoreGames").size(); }
    // The page is found by its id alone, the way in that the tests share for good, malformed and
    // late events.
    static void Send(const std::shared_ptr<MoreGames>& page, const std::string& event, const std::string& data) {
        MoreGamesPageController::HandleAdEvent(page->Uid(), event, data);
    }
    static int Impressions(std::string_view game) {
        return static_cast<int>(TheJournal().Requests(std::string("impression?game=") + std::string(game)).size());
    }

    std::vector<std::string> events;
};

TEST_F(MoreGamesPageTest, APageThatFailedToShowMayBeShownAgainAndAHiddenOneNever) {
    const auto page = TakePage();
    page->Show();
    ASSERT_TRUE(RunUntil([] { return Shows() == 1; }, 10));
    // A second Show while the first is under way is only logged. It neither calls the plug-in
    // again nor raises a failure.
    page->Show();
    Frames(5);
    EXPECT_EQ(Shows(), 1u);
    EXPECT_EQ(CountLogged("The More Games ad is already being displayed. Calling ShowMoreGames method"), 1);

    // A value that cannot be parsed is reported but decides nothing: no event is raised, and the
    // page still accepts the answer that follows.
    Send(page, "shown", "yes");
    EXPECT_EQ(TakeErrors("[MoreGamesController]  Shown error parsing parameter yes."), 1);
    EXPECT_THAT(events, IsEmpty());
    Send(page, "shown", "false");
    EXPECT_THAT(events, ElementsAre("failed"));
    EXPECT_FALSE(CrossPromo().IsFullscreenAdCurrentlyDisplayed());
    // A failed show does not use up the page, so the service goes on offering the same one.
    EXPECT_EQ(CrossPromo().GetAd(AdUnit::MoreGames), page);

    page->Show();
    ASSERT_TRUE(RunUntil([] { return Shows() == 2; }, 10));
    // Surrounding spaces and a capital letter are accepted, unlike the word tried above.
    Send(page, "shown", " True ");
    EXPECT_THAT(events, ElementsAre("failed", "shown"));
    EXPECT_TRUE(CrossPromo().IsFullscreenAdCurrentlyDisplayed());

    Send(page, "hidden", "");
    EXPECT_THAT(events, ElementsAre("failed", "shown", "hidden"));
    EXPECT_FALSE(CrossPromo().IsFullscreenAdCurrentlyDisplayed());
    EXPECT_TRUE(page->IsDestroyed());
    // Showing a hidden page is logged and raises nothing, not even a failure, so the event list
    // stays as it was.
    page->Show();
    Frames(5);
    EXPECT_EQ(CountLogged("More Games ad is already destroyed, cannot reuse"), 1);
    EXPECT_EQ(Shows(), 2u);
    EXPECT_THAT(events, ElementsAre("failed", "shown", "hidden"));

    const auto next = TakePage();
    EXPECT_NE(next, page);
    // A fresh id matters, because events are matched to pages by id and a late one for the old
    // page must not reach the new one.
    EXPECT_NE(next->Uid(), page->Uid());
    next->Show();
    EXPECT_TRUE(RunUntil([] { return Shows() == 3; }, 10));
}

// The sandbox serves plain HTTP alone, so the page, asked for over HTTPS, fails to show. Only the lower-case
// scheme is upgraded, each time it appears.
TEST_F(MoreGamesPageTest, APageOfferedOverPlainHttpIsAskedForOnlyOverHttps) {
    const std::string page = ServeFile("plain.html", "<html></html>");
    ASSERT_TRUE(page.starts_with("http://"));
    auto& controller = dynamic_cast<MoreGamesPageController&>(*CrossPromo().GetAdUnitController(AdUnit::MoreGames));
    // Holds the scheme three times: at the start, in the first parameter and, in capitals, in the
    // second. The first two become https and the third stays.
    controller.SetMoreGamesData(page + "?back=http://a.example/&up=HTTP://b.example/", {});
    TakePage()->Show();
    // Also stops if the page is shown after all, so that a wrong success fails at once at the next
    // check.
    ASSERT_TRUE(RunUntil([this] { return !events.empty() || Shows() > 0; }, 10));
    EXPECT_THAT(events, ElementsAre("failed"));
    EXPECT_THAT(TheJournal().RequestLines("plain.html"), IsEmpty());
    EXPECT_EQ(CountLogged("Downloading resource \"https://" + page.substr(7) +
                          "?back=https://a.example/&up=HTTP://b.example/\""),
              1);
    EXPECT_EQ(TakeErrors("SSL connect error"), 2);
}

TEST_F(MoreGamesPageTest, EachGameIsImpressedOnceAndAClickOnAnUnknownGameStillCounts) {
    const auto page = TakePage();
    page->Show();
    ASSERT_TRUE(RunUntil([] { return Shows() == 1; }, 10));
    Send(page, "shown", "true");

    // One known game twice and one unknown. The log gives the length of the list as received, 3,
    // while only one impression goes out and the unknown game costs one error.
    Send(page, "impression", R"({"platformIds":["com.sandbox.tinytram","absent","com.sandbox.tinytram"]})");
    // An empty list is valid: it is logged with a count of 0 and no first item.
    Send(page, "impression", R"({"platformIds":[]})");
    EXPECT_EQ(TakeErrors("[MoreGamesController]  Could not find analytics data for absent."), 1);
    EXPECT_EQ(CountLogged("[MoreGamesController]  Impression data count = 3 first item com.sandbox.tinytram."), 1);
    EXPECT_EQ(CountLogged("[MoreGamesController]  Impression data count = 0 first item ."), 1);
    ASSERT_TRUE(RunUntil([] { return Impressions("tiny-tram") == 1; }, 5));
    // Waiting for the first impression would not reveal a second, so some frames pass before the
    // count is repeated.
    Frames(10);
    EXPECT_EQ(Impressions("tiny-tram"), 1);

    // The unknown game gives an error and still raises the click. The unreadable data after it
    // raises none, so the list ends with a single "clicked".
    Send(page, "click", R"({"type":"click","platformId":"com.example.absent"})");
    EXPECT_EQ(TakeErrors("[MoreGamesController]  Could not find click target for com.example.absent."), 1);
    Send(page, "click", "not json");
    EXPECT_EQ(TakeErrors("[MoreGamesController]  error deserializing callback data not json."), 1);
    EXPECT_THAT(events, ElementsAre("shown", "clicked"));
}

TEST_F(MoreGamesPageTest, AfterItsControllerStopsThePageHearsNothingAndCannotShow) {
    const auto page = TakePage();
    auto& controller = dynamic_cast<MoreGamesPageController&>(*CrossPromo().GetAdUnitController(AdUnit::MoreGames));
    controller.Deinitialize();
    // Taken as a baseline, since the log may already hold such lines. The event sent next must not
    // add one.
    const int lines = CountLogged("More Games callback");
    Send(page, "shown", "true");
    EXPECT_EQ(CountLogged("More Games callback"), lines);
    page->Show();
    Frames(2);
    // The single failure comes from Show, which reports it without calling the plug-in. The event
    // sent before it left no trace.
    EXPECT_THAT(events, ElementsAre("failed"));
    EXPECT_EQ(Shows(), 0u);
    // Undoes the Deinitialize above, so the controller is running again when the test ends.
    controller.Initialize();
}

}  // namespace
}  // namespace sw::test
