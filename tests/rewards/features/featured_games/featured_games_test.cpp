#include <gmock/gmock.h>

#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "rewards/features/featured_games/arcade_centre_window.h"
#include "rewards/features/featured_games/cross_promo_manager.h"
#include "sandbox/core/journal.h"
#include "support/engine/screenshot.h"
#include "support/rewards/features/features_run.h"
#include "support/sandbox/sandbox_run.h"

namespace sw::TindraWeb3SDK::CrossPromo {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::HasSubstr;

std::vector<std::string> Opened() {
    return TheJournal().CallLines("browser", "open");
}

TEST(FeaturedGames, OnlyGamesWithAnAndroidLinkGetATileThatOpensIt) {
    StartEarning();
    OpenFeaturedGames();
    const auto& window = Find<ArcadeCentreWindow>("FeaturedGamesWindow");
    ASSERT_EQ(window.Tiles().size(), 2U);
    EXPECT_FALSE(IsShown("NoGames"));
    EXPECT_EQ(window.Tiles()[0]->Data()->game.displayName, "Gem Miner");
    EXPECT_EQ(window.Tiles()[1]->Data()->game.displayName, "Piggy Saver");
    EXPECT_THAT(ScreenText(), Not(HasSubstr("Crown Quest")));
    Screenshot(ShotPath("featured_games"));

    // The tiles share their name, and a tap finds the one drawn on top.
    Tap("GameTileTemplate");
    EXPECT_THAT(Opened(), ElementsAre(HasSubstr("/store/sandbox.piggy.bank")));
    EXPECT_EQ(window.Tiles()[1]->Data()->url, window.Tiles()[1]->Data()->game.androidUrl);

    // No token goes with the list, signed in or not.
    for (const Sandbox::RequestEntry& request : TheJournal().Requests("featured-games")) {
        EXPECT_FALSE(request.headers.contains("authorization"));
    }
}

TEST(FeaturedGames, AFailedFetchShowsTheEmptyLookAndIsNotRepeated) {
    SetSwitch("fail status 500 path featured-games");
    StartEarning();
    TakeErrors("[CrossPromoAPI.GetOffersAsync] Failed to get offers from server.");
    EXPECT_TRUE(CrossPromoManager::Instance()->IsInitialized());
    SetSwitch("fail off");
    OpenFeaturedGames();
    EXPECT_TRUE(IsShown("NoGames"));
    Screenshot(ShotPath("featured_games_empty"));
    EXPECT_EQ(TheJournal().Requests("featured-games").size(), 1U);

    // Every update is announced and answered, a failed one too.
    SetSwitch("fail status 500 path featured-games");
    int updates = 0, answers = 0;
    CrossPromoManager::Instance()->OffersUpdated.Subscribe([&] { ++updates; });
    CrossPromoManager::Instance()->UpdateOffersData(true, [&](const std::vector<CrossPromoData>& games) {
        ++answers;
        EXPECT_TRUE(games.empty());
    });
    Seconds(4);
    TakeErrors("[CrossPromoAPI.GetOffersAsync] Failed to get offers from server.");
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(answers, 1);
}

TEST(FeaturedGames, AWindowShownBeforeTheListArrivesIsEmptyAndTheNextShowListsTheGames) {
    SetSwitch("fail delay 20 path featured-games nth 1");
    StartEarning();
    OpenFeaturedGames();
    EXPECT_TRUE(IsShown("NoGames"));
    EXPECT_FALSE(CrossPromoManager::Instance()->IsInitialized());
    Seconds(20);
    EXPECT_TRUE(CrossPromoManager::Instance()->IsInitialized());
    OpenFeaturedGames();
    const auto& window = Find<ArcadeCentreWindow>("FeaturedGamesWindow");
    ASSERT_EQ(window.Tiles().size(), 2U);
    EXPECT_TRUE(window.Tiles()[1]->Object().IsActiveSelf());
    EXPECT_FALSE(IsShown("NoGames"));
    EXPECT_EQ(window.Tiles()[0]->title->GetText(), "Gem Miner");

    // Kept while the app runs: an update that is not forced neither asks nor answers.
    int answers = 0;
    CrossPromoManager::Instance()->UpdateOffersData(false, [&](const auto&) { ++answers; });
    Seconds(4);
    EXPECT_EQ(answers, 0);
    EXPECT_EQ(TheJournal().Requests("featured-games").size(), 1U);
}

TEST(FeaturedGames, AHugePictureShowsTheDefaultAndAScriptLinkIsNeverOpened) {
    // Some 30 KB of zeros that would take 36 MB.
    const std::string picture = ServeFile("huge.png", Texture(3000, 3000).EncodePng());
    SetSwitch(R"(fail status 200 path featured-games body {"success":true,"data":[{"game":{"gameId":"x",)"
              R"("displayName":"Script","featureImageUrl":")" +
              picture + R"js(","androidUrl":"javascript:alert(1)"},"description":"A game","url":""}]})js");
    StartEarning();
    OpenFeaturedGames();
    Seconds(1);
    const auto& window = Find<ArcadeCentreWindow>("FeaturedGamesWindow");
    ASSERT_EQ(window.Tiles().size(), 1U);
    const std::shared_ptr<Texture>& shown = window.Tiles()[0]->image->texture;
    ASSERT_TRUE(shown);
    EXPECT_LT(shown->Width(), 3000);
    EXPECT_EQ(CountLogged("A picture of 3000x3000 is refused"), 1);

    Tap("GameTileTemplate");
    EXPECT_THAT(Opened(), ElementsAre());
    EXPECT_EQ(CountLogged(R"(Refused to open an address of scheme "javascript")"), 1);
}

// Only a picture address that holds "http" is downloaded; any other shows the default picture at once.
TEST(FeaturedGames, APictureIsAskedForOnlyAtAnAddressThatHoldsHttp) {
    const std::string picture = ServeFile("tile.png", Texture(8, 6).EncodePng());
    const std::string upperCase = "HTTP" + picture.substr(4);
    SetSwitch(R"(fail status 200 path featured-games body {"success":true,"data":[)"
              R"({"game":{"gameId":"a","displayName":"Kept","featureImageUrl":")" +
              upperCase +
              R"(","androidUrl":"https://store.example/a"},"url":""},)"
              R"({"game":{"gameId":"b","displayName":"Shown","featureImageUrl":")" +
              picture + R"(","androidUrl":"https://store.example/b"},"url":""}]})");
    StartEarning();
    OpenFeaturedGames();
    Seconds(1);
    const auto& window = Find<ArcadeCentreWindow>("FeaturedGamesWindow");
    ASSERT_EQ(window.Tiles().size(), 2U);
    const std::shared_ptr<Texture>& fallback = window.Tiles()[0]->image->texture;
    const std::shared_ptr<Texture>& downloaded = window.Tiles()[1]->image->texture;
    ASSERT_TRUE(fallback);
    ASSERT_TRUE(downloaded);
    EXPECT_EQ(downloaded->Width(), 8);
    EXPECT_NE(fallback->Width(), 8);
    EXPECT_EQ(TheJournal().Requests("tile.png").size(), 1U);
}

TEST(FeaturedGames, TheSceneListIsShownAsItStandsInDebugMode) {
    StartEarning();
    auto& manager = *CrossPromoManager::Instance();
    manager.debugMode = true;
    manager.fakeData = {{.game = {.displayName = "No link"}, .description = "Kept"}};
    std::vector<CrossPromoData> answered;
    manager.UpdateOffersData(true, [&answered](std::vector<CrossPromoData> offers) { answered = std::move(offers); });
    ASSERT_EQ(answered.size(), 1U);
    EXPECT_EQ(manager.GetOffers()[0].game.displayName, "No link");
    OpenFeaturedGames();
    OpenFeaturedGames();
    EXPECT_EQ(ShownText("GameTitle"), "No link");

    // A shorter list hides the tiles beyond it.
    manager.fakeData = {{.game = {.displayName = "First"}}, {.game = {.displayName = "Second"}}};
    manager.UpdateOffersData(true);
    OpenFeaturedGames();
    const auto& window = Find<ArcadeCentreWindow>("FeaturedGamesWindow");
    ASSERT_EQ(window.Tiles().size(), 2U);
    EXPECT_TRUE(window.Tiles()[1]->Object().IsActiveSelf());
    manager.fakeData = {{.game = {.displayName = "Only"}}};
    manager.UpdateOffersData(true);
    OpenFeaturedGames();
    EXPECT_TRUE(window.Tiles()[0]->Object().IsActiveSelf());
    EXPECT_FALSE(window.Tiles()[1]->Object().IsActiveSelf());
    EXPECT_EQ(ShownText("GameTitle"), "Only");
    EXPECT_FALSE(IsShown("NoGames"));
}

}  // namespace
}  // namespace sw::TindraWeb3SDK::CrossPromo
