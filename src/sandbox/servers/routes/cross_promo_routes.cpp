/*
 * Answers advertising requests from a catalogue of games. For each ad unit asked for, Queue lists
 * the games of the named queue; Item describes one game, taking its files from FormatsOf and their
 * addresses from Asset. The tracking addresses inside an item lead back to Impression and Click,
 * and Click finds the game again by the id they carry. All the routes are open, and the handlers
 * keep no record of a player.
 */
#include <algorithm>

#include "base/files.h"
#include "base/url.h"
#include "engine/settings.h"
#include "engine/storage/folders.h"
#include "sandbox/core/switches.h"
#include "sandbox/servers/call.h"
#include "sandbox/servers/promo_film.h"
#include "sandbox/servers/routes/routes.h"

// The publisher's cross-promotion server: queues of promoted games, their tracking addresses and click redirects.
namespace sw::Sandbox {
namespace {

const Json& Catalogue() {
    // Read at the first use and kept until the program ends, so later edits to the file need a
    // restart. If reading or parsing throws, the next call tries again. GameOf relies on this
    // lifetime for the reference it returns.
    static const Json catalogue = Json::parse(ReadFile(Folders::Packaged() / "sandbox" / "cross_promo" / "games.json"));
    return catalogue;
}

// "interstitial.html" gets an address under the game's own files, while "video.mp4" and
// "banner.mp4" get the address of its picture, although originalName still names the video.
Json Asset(const Call& call, const Json& game, const std::string& file, const std::string& format, int number) {
    const std::string id = game["id"];
    // Pages, animated icons and the square's video are files of the game; the other creatives are its picture.
    const bool isFile = file.ends_with(".html") || file.ends_with(".gif") || file.ends_with(".frames");
    return {{"url", isFile ? call.Url("/files/cross_promo/" + id + "/" + file) : call.PictureUrl("cross_promo/" + id)},
            {"adUnitFormat", format},
            {"assetId", std::to_string(number)},
            {"originalName", file},
            {"size", "1080x1920"},
            {"isSplitScreen", false},
            {"isMoreGames", false}};
}

/// The formats that a unit takes, with the file of each.
std::vector<std::pair<std::string, std::string>> FormatsOf(const std::string& unit, const Json& game) {
    // Each pair is the file first and the format second, the order in which Item unpacks it.
    if (unit == "interstitial")
        return {{"interstitial.html", "htmlInterstitialFormat"}, {"video.mp4", "videoInterstitialFormat"}};
    if (unit == "rewarded") return {{"rewarded.html", "htmlRewardedFormat"}, {"video.mp4", "videoRewardedFormat"}};
    if (unit == "banner") return {{"banner.mp4", "hdBannerFormat"}};
    if (unit == "embedded") return {{"square.frames", "hdEmbeddedFormat"}};
    if (unit == "interactiveIcons") {
        // A game without an "icon" entry uses "icon.png" and so the big format; a name ending in
        // ".gif" selects the animated one.
        const std::string icon = game.value("icon", "icon.png");
        return {{icon, icon.ends_with(".gif") ? "gifInteractiveIconFormat" : "bigInteractiveIconsFormat"}};
    }
    // An unknown unit is no error: its items are sent with an empty list of assets.
    return {};
}

Json Item(const Call& call, const Json& game, const std::string& unit) {
    const std::string id = game["id"];
    const std::string tracking = call.Url("/cp/track/");
    Json assets = Json::array();
    // Counts anew for each item, so the two creatives of an interstitial have the asset ids "1"
    // and "2".
    int number = 1;
    for (const auto& [file, format] : FormatsOf(unit, game))
        assets.push_back(Asset(call, game, file, format, number++));
    // The names in braces are plain text here, not format arguments, and go out to the client as
    // they stand.
    const std::string query = "?game=" + id + "&unit=" + unit + "&gaid={GAID}&region={REGION}&campaign={CAMPAIGN_ID}";
    // The extra braces around each tracker matter: they make the value an array with one object.
    // Without them it would become the object itself.
    return {{"productName", game["name"]},
            {"productId", game["bundleId"]},
            {"assets", assets},
            {"clickTargets",
             {{"googlePlay",
               {{"url", ""}, {"useDefaultPage", false}, {"bundleId", game["bundleId"]}, {"utmSource", "sandbox"}}},
              {"web", {{"url", call.Url("/cp/games/" + id)}}}}},
            {"analytics",
             {{"onImpression", {{{"uri", tracking + "impression" + query}, {"method", "GET"}}}},
              {"onClick", {{{"uri", tracking + "click" + query}, {"method", "GET"}, {"openInForeground", false}}}}}},
            {"creativeId", game["creativeId"]},
            {"creativeName", game["creativeName"]},
            {"clickTarget", "googlePlay"}};
}

Reply Queue(Call& call) {
    const std::string queueName = call.body.AnyText("queueName");
    Json queues = Json::array();
    const bool noFill = call.servers.switches.Flag("cross_promo_no_fill");
    // A request without "adUnits" gets an empty list of queues. Two units and three matching games
    // give two queues of three items.
    for (const Json& unit : call.body.object.value("adUnits", Json::array())) {
        Json items = Json::array();
        for (const Json& game : Catalogue()["games"]) {
            const auto& inQueues = game["queues"];
            // Tested inside the loop, so without fill, or with an unknown queue name, each unit
            // still has its entry, just with no items.
            if (noFill || std::ranges::find(inQueues, Json(queueName)) == inQueues.end()) continue;
            items.push_back(Item(call, game, unit.get<std::string>()));
        }
        queues.push_back({{"adUnit", unit},
                          {"queue", items},
                          {"selectorData", {{"adUnit", unit}, {"defaultPattern", "mmcm"}, {"timeoutMs", 2000}}}});
    }
    return Json{{"productId", call.body.AnyText("productId")},
                {"productName", Catalogue()["productName"]},
                {"waterfallId", Catalogue()["waterfallId"]},
                {"queueName", queueName},
                {"queues", queues}};
}

/// The page of all the games, by their package names. Its address is upper-case "HTTP", which the client does not
/// turn into "https".
Reply MoreGamesQueue(Call& call) {
    Json clickTargets = Json::object();
    Json analytics = Json::object();
    const std::string tracking = call.Url("/cp/track/");
    for (const Json& game : Catalogue()["games"]) {
        const std::string bundleId = game["bundleId"];
        // The maps are keyed by package name, but the query carries the catalogue's id, because
        // that is what GameOf compares when a click comes back.
        const std::string query = "?game=" + game["id"].get<std::string>() + "&unit=moreGames";
        clickTargets[bundleId] = {{"googlePlay", {{"url", ""}, {"bundleId", bundleId}, {"utmSource", "sandbox"}}}};
        analytics[bundleId] = {{"onImpression", {{{"uri", tracking + "impression" + query}, {"method", "GET"}}}},
                               {"onClick", {{{"uri", tracking + "click" + query}, {"method", "GET"}}}}};
    }
    std::string page = call.Url("/files/cross_promo/more-games.html");
    // Overwrites exactly the first four characters and leaves the rest of the address alone, so
    // call.Url must give one that begins with "http".
    page.replace(0, std::string_view("http").size(), "HTTP");
    return Json{{"htmlUrl", page}, {"clickTargets", clickTargets}, {"analytics", analytics}};
}

// Does not look at the query, so an unknown game also gets 200, where Click would refuse it.
Reply Impression(Call&) {
    return {200, "text/plain", "counted"};
}

// Returns a reference into the catalogue rather than a copy. An unknown id ends the request with
// 404, so callers need no check of their own.
const Json& GameOf(const std::string& id) {
    const auto& games = Catalogue()["games"];
    const auto game = std::ranges::find_if(games, [&](const Json& each) { return each["id"] == id; });
    if (game == games.end()) throw Refusal(404, "No such game");
    return *game;
}

/// Leads to the game's store page, as a tracking service would.
Reply Click(Call& call) {
    // The id comes from the query here and from the path in Film; Dispatch merges both into the
    // parameters.
    const Json& game = GameOf(call.Parameter("game"));
    Reply reply(302, "text/plain", "");
    reply.headers.emplace_back("Location", "https://" + Settings::Get("cross_promo.google_play_host") +
                                               "/store/apps/details?id=" + game["bundleId"].get<std::string>());
    return reply;
}

/// The square's video as the server draws it; tools/make_promo_films.sh keeps the drawn films among the files, which
/// the queues name. A film has no registered type of its own.
Reply Film(Call& call) {
    // GameOf runs first, so no film is drawn for an unknown game.
    return {200, "application/octet-stream", PromoFilm(GameOf(call.Parameter("game")))};
}

/// A tracker that sends the client round in a circle.
Reply Loop(Call& call) {
    Reply reply(302, "text/plain", "");
    // The target is this same route, so each redirect followed leads to another 302 until the
    // client's own limit stops it.
    reply.headers.emplace_back("Location", call.Url("/cp/track/loop"));
    return reply;
}

}  // namespace

void AddCrossPromoRoutes(Servers& servers) {
    // Queue asks for the flag at each request, so switching it takes effect with the next one.
    servers.switches.DeclareFlag("cross_promo_no_fill", false, "The cross-promotion server answers with empty queues.");
    servers.routes.AddOpen("POST /api/runtime/queue", Queue);
    servers.routes.AddOpen("POST /api/runtime/MoreGamesQueue", MoreGamesQueue);
    servers.routes.AddOpen("GET /cp/track/impression", Impression);
    servers.routes.AddOpen("GET /cp/track/click", Click);
    servers.routes.AddOpen("GET /cp/track/loop", Loop);
    servers.routes.AddOpen("GET /cp/films/:game", Film);
}

}  // namespace sw::Sandbox
