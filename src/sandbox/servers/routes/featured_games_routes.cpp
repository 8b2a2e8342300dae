/*
 * Serves a fixed list of featured games as JSON and a small HTML store page for each of them. The
 * game's id ties the two together: the list writes it into the store link, and the page route
 * reads it back from the path to find the same table entry.
 */
#include <array>

#include <fmt/format.h>

#include "sandbox/servers/call.h"
#include "sandbox/servers/page.h"
#include "sandbox/servers/routes/routes.h"

namespace sw::Sandbox {
namespace {

struct FeaturedGame {
    const char* id;
    const char* name;
    const char* description;
    const char* picture;
    // When false, the list sends an empty androidUrl; the Apple link and the general link are
    // filled in regardless.
    bool onAndroid;
    int sats;
};

constexpr std::array<FeaturedGame, 3> featuredGames{{
    {"sandbox.gem.miner", "Gem Miner", "Dig deep for crystal gems and earn sats on the way.", "icons/prize_crystal_gem",
     true, 20},
    {"sandbox.piggy.bank", "Piggy Saver", "Fill the silver piggy and smash it for coins.", "icons/prize_silver_piggy",
     true, 10},
    {"sandbox.crown.quest", "Crown Quest", "Chase the golden crown. On phones of the other kind only.",
     "icons/prize_golden_crown", false, 15},
}};

// The result points into the constant table, so it stays valid and must not be freed. An unknown
// id gives null, which the caller has to check.
const FeaturedGame* GameWithId(const std::string& id) {
    for (const FeaturedGame& game : featuredGames) {
        if (id == game.id) return &game;
    }
    return nullptr;
}

Reply FeaturedGames(Call& call) {
    Json games = Json::array();
    for (const FeaturedGame& game : featuredGames) {
        // This path has to match the "/store/:game" route registered below, or the links lead
        // nowhere.
        const std::string store = call.Url(fmt::format("/store/{}", game.id));
        games.push_back({{"game",
                          {{"gameId", game.id},
                           {"displayName", game.name},
                           {"imageUrl", call.PictureUrl(game.picture)},
                           {"featureImageUrl", call.PictureUrl(game.picture)},
                           {"androidUrl", game.onAndroid ? store : ""},
                           {"appleUrl", store}}},
                         {"description", game.description},
                         {"satReward", game.sats},
                         {"orvReward", 0},
                         {"url", store}});
    }
    return Success(games);
}

Reply StorePage(Call& call) {
    const FeaturedGame* game = GameWithId(call.Parameter("game"));
    // An unknown game still gets a readable page, with status 404, since a browser shows the
    // answer.
    if (!game) return Page("Store", "<p>There is no such game.</p>", 404);
    return Page(fmt::format("{} in the store", game->name),
                fmt::format("<p>{}</p><p>Installing is not part of the sandbox.</p>", game->description));
}

}  // namespace

void AddFeaturedGamesRoutes(Servers& servers) {
    servers.routes.AddOpen("GET /api/web3/games/featured-games", FeaturedGames);
    servers.routes.AddOpen("GET /store/:game", StorePage);
}

}  // namespace sw::Sandbox
