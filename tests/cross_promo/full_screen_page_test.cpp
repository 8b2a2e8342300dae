/*
 * Follows the demo scene's full-screen page from the button that opens it, across the load of
 * another canvas, to its own close button. Two counters tell who received a tap: the page's
 * Clicked signal or the button beneath it.
 */
#include <gmock/gmock.h>

#include "base/type_registry.h"
#include "cross_promo/more_games/full_screen_hide_more_games_mock.h"
#include "cross_promo/register_types.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "support/engine/screenshot.h"
#include "support/engine/ui.h"
#include "support/engine_run.h"

namespace sw::test {
namespace {

using Halvex::CrossPromo::FullScreenHideMoreGamesMock;

/// The demo scene's full-screen page: it stays over the next scene and takes its taps, and its button closes it.
TEST(FullScreenPageTest, OutlivesASceneLoadCoversItAndItsButtonClosesIt) {
    Halvex::CrossPromo::RegisterTypes(TypeRegistry::Global());
    LoadCanvas({});
    Scenes::Load("scenes/cross_promo_demo");
    AddEventSystem();
    Frames();
    EXPECT_FALSE(IsShown("PageCard"));
    Tap("FullScreenPageButton");
    Frames();
    ASSERT_TRUE(IsShown("PageCard"));
    Screenshot(ShotPath("full_screen_page"));
    EXPECT_FALSE(IsShown("FullScreenPageButton"));
    int clicks = 0;
    Find<FullScreenHideMoreGamesMock>("FullScreenPage").Clicked.Subscribe([&] { ++clicks; });

    LoadCanvas(R"(<Ui name="Play" size="400 400"><Image color="#45d65f"/><Button/></Ui>)");
    int plays = 0;
    Find<Button>("Play").onClick.Subscribe([&] { ++plays; });
    EXPECT_TRUE(IsShown("PageCard"));
    // The tap falls on the page above the button, and a tap there that misses Close does not raise
    // Clicked either.
    Tap("Play");
    EXPECT_EQ(plays, 0);
    EXPECT_EQ(clicks, 0);

    Tap("Close");
    EXPECT_EQ(clicks, 1);
    // Clicked comes with the tap itself; the page is looked for after the frame has run.
    Frames();
    // Inactive objects are included, so a page that was merely switched off would still be found.
    EXPECT_FALSE(Scenes::FindObject("FullScreenPage", Inactive::Include));
    EXPECT_FALSE(IsShown("PageCard"));
    Tap("Play");
    EXPECT_EQ(plays, 1);
}

}  // namespace
}  // namespace sw::test
