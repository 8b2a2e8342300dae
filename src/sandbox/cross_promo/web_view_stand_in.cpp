/*
 * Answers the cross-promotion plug-in's classes with views drawn by the engine. The constructor
 * registers the classes; a show call is journaled at once and answered in the next frame, when
 * ReadPage reduces the HTML page to the texts, colours and games that the views need. Send carries
 * events to the listener of the class concerned. Interstitials, rewarded ads and the more-games
 * page share one fullscreen slot, and banners have their own. Both keep page and creative in
 * members, because the creative points into the page.
 */
#include "sandbox/cross_promo/web_view_stand_in.h"

#include <filesystem>
#include <regex>

#include "base/clock.h"
#include "base/files.h"
#include "base/format.h"
#include "base/json.h"
#include "base/rounding.h"
#include "base/text.h"
#include "engine/assets/resources.h"
#include "engine/storage/folders.h"
#include "engine/system/address_opener.h"
#include "engine/system/app_info.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "sandbox/core/switches.h"
#include "sandbox/core/words.h"
#include "sandbox/sandbox.h"
#include "sandbox/ui/overlay.h"

namespace sw::Sandbox {
namespace {

using Platform::PluginClass;
using Platform::PluginObject;

constexpr const char* interstitialClass = "com.vantor.crosspromotion.WebViewInterstitial";
constexpr const char* rewardedClass = "com.vantor.crosspromotion.WebViewRewarded";
constexpr const char* bannerClass = "com.vantor.crosspromotion.WebViewBanner";
constexpr const char* moreGamesClass = "com.vantor.crosspromotion.WebViewMoreGames";
constexpr const char* storeClass = "com.vantor.crosspromotion.Store";
constexpr const char* installedKey = "phone.installed_packages";

// Reads "#rrggbb". Text of another length or without the "#" gives the fallback, which is how a
// missing colour, passed as "", gets its default.
Color ParseColor(std::string_view text, Color fallback) {
    if (text.size() != 7 || text[0] != '#') return fallback;
    unsigned rgb = 0;
    for (const char digit : text.substr(1)) {
        const int value =
            std::isdigit(static_cast<unsigned char>(digit)) ? digit - '0' : (std::tolower(digit) - 'a' + 10);
        if (value < 0 || value > 15) return fallback;
        // Each digit moves the earlier ones up by four bits: "#2a2f7a" grows from 0x2 to 0x2a to
        // 0x2a2 and ends as 0x2a2f7a.
        rgb = rgb * 16 + static_cast<unsigned>(value);
    }
    return Color::Hex(rgb);
}

/// The game of the sandbox's catalogue whose `field` is `value`, or null.
const Json* CatalogueEntry(std::string_view field, const std::string& value) {
    // Read on first use and kept for the whole run, so the returned pointers stay valid. If
    // reading throws, the next call tries again.
    static const Json catalogue = Json::parse(ReadFile(Folders::Packaged() / "sandbox" / "cross_promo" / "games.json"));
    for (const Json& each : catalogue["games"]) {
        if (each.value(std::string(field), "") == value) return &each;
    }
    return nullptr;
}

// The creative borrows the page's texts through c_str, so the page must stay in place and
// unchanged for as long as the creative is in use.
Creative CreativeOf(const WebViewStandIn::Page& page) {
    return {.id = "cross-promo",
            .product = page.product.c_str(),
            .slogan = page.slogan.c_str(),
            .callToAction = page.action.c_str(),
            .icon = page.icon.c_str(),
            .top = page.top,
            .bottom = page.bottom};
}

/// A page that lists the games one below the other; a tap on a row chooses that game.
std::unique_ptr<Overlay> OpenMoreGamesPage(const WebViewStandIn::Page& page,
                                           std::function<void(const std::string& bundleId)> chosen,
                                           std::function<void()> closed) {
    auto view = std::make_unique<Overlay>("sandbox/ads/more_games");
    Image& backdrop = view->Find<Image>("AdBackdrop");
    backdrop.topColor = page.top;
    backdrop.bottomColor = page.bottom;
    view->Find<Text>("AdIconGlyph").SetText(Format("<icon={0}>", page.icon));
    view->Find<Text>("AdIconGlyph").color = page.bottom;
    view->Find<Text>("AdProduct").SetText(page.product);
    view->Find<Text>("AdSlogan").SetText(page.slogan);
    view->Find("MoreGamesNone").SetActive(page.games.empty());
    const Ref<SceneObject> list(&view->Find("MoreGamesList"));
    const Ref<SceneObject> rowTemplate = Resources::LoadTemplate("sandbox/ads/more_games_row");
    for (const WebViewStandIn::Game& game : page.games) {
        const Ref<SceneObject> row = rowTemplate->Copy(list);
        row->name = game.name;
        const auto set = [&row](std::string_view part, std::string_view text) {
            row->FindDescendant(part)->GetComponent<Text>()->SetText(text);
        };
        set("GameIcon", Format("<icon={0}>", game.icon));
        row->FindDescendant("GameIcon")->GetComponent<Text>()->color = game.color;
        set("GameName", game.name);
        set("GameSlogan", game.slogan);
        set("GameActionLabel", page.action);
        // Each row's handler holds its own copies of the callback and the id, since it runs after
        // this loop has ended.
        row->GetComponent<Button>()->onClick.Subscribe(view.get(),
                                                       [chosen, bundleId = game.bundleId] { chosen(bundleId); });
    }
    view->OnClick("AdCloseButton", std::move(closed));
    return view;
}

}  // namespace

WebViewStandIn::WebViewStandIn(Sandbox& itsSandbox) : StandIn(itsSandbox, "webview") {
    sandbox.switches.DeclareText("webview_display", "show",
                                 "How the web view answers a show: show, fail (\"shown\" \"false\") or silent.");
    DefineFullscreen(interstitialClass, "ShowInterstitial", false);
    DefineFullscreen(rewardedClass, "ShowRewarded", true);
    DefineBanner();
    DefineMoreGames();
    DefineStore();
    DefinePackageManager();
}

WebViewStandIn::~WebViewStandIn() = default;

// Fills the contents into the page, gathers its sandbox meta tags and completes them from the
// catalogue. An exception from here makes both callers answer "shown" with "false".
WebViewStandIn::Page WebViewStandIn::ReadPage(const std::string& path, const std::string& contentsJson) {
    std::string text = ReadFile(path);
    // With exceptions off, broken JSON gives a discarded value, which is no object, so the page is
    // then used without replacements.
    const Json contents = contentsJson.empty() ? Json::object() : Json::parse(contentsJson, nullptr, false);
    if (contents.is_object()) {
        for (const auto& [key, value] : contents.items()) {
            if (value.is_string()) text = Replace(text, key, value.get<std::string>());
        }
    }
    // The tags are read after the replacements, so a placeholder inside a tag's content already
    // has its value. An absent tag reads as empty text below, because operator[] adds it, and the
    // last of two tags with one name wins.
    std::map<std::string, std::string> keys;
    static const std::regex meta(R"re(<meta name="sandbox-([a-z]+)" content="([^"]*)">)re");
    for (auto match = std::sregex_iterator(text.begin(), text.end(), meta); match != std::sregex_iterator(); ++match) {
        keys[(*match)[1]] = (*match)[2];
    }
    if (keys["product"].empty() && !keys["creative"].empty()) {
        // A banner's container names only its creative, which is the promoted game's picture.
        // The cache names a file "<name>_<number>".
        std::string game = std::filesystem::path(keys["creative"]).stem().string();
        // Only the last underscore counts: "word_farm_12.png" gives "word_farm". Without an
        // underscore, rfind gives npos and the whole name stays.
        game = game.substr(0, game.rfind('_'));
        if (const Json* found = CatalogueEntry("id", game)) {
            keys["product"] = (*found)["name"];
            keys["slogan"] = found->value("slogan", "");
            keys["icon"] = found->value("glyph", "");
            keys["colors"] = found->value("colors", "");
        }
    }
    const std::vector<std::string> colors = Split(keys["colors"], ' ');
    std::vector<Game> games;
    const std::vector<std::string> installed = Split(keys["installed"], ", ", EmptyParts::Remove);
    for (const std::string& bundleId : Split(keys["games"], ',', EmptyParts::Remove)) {
        // With the games "a.x,b.y,c.z" and "b.y" installed, only a.x and c.z are listed.
        if (std::ranges::find(installed, bundleId) != installed.end()) continue;
        const Json* found = CatalogueEntry("bundleId", bundleId);
        // A game outside the catalogue is still listed, with its bundle id as the name and a
        // default icon and colour.
        const Json entry = found ? *found : Json::object();
        const std::vector<std::string> gameColors = Split(entry.value("colors", ""), ' ');
        games.push_back({.bundleId = bundleId,
                         .name = entry.value("name", bundleId),
                         .slogan = entry.value("slogan", ""),
                         .icon = entry.value("glyph", "gamepad-variant"),
                         .color = ParseColor(gameColors.empty() ? "" : gameColors[0], Color::Hex(0x2a2f7a))});
    }
    return {.kind = keys["kind"],
            .product = keys["product"],
            .slogan = keys["slogan"],
            .action = keys["action"].empty() ? "Play now" : keys["action"],
            .icon = keys["icon"].empty() ? "gamepad-variant" : keys["icon"],
            .top = ParseColor(colors.empty() ? "" : colors[0], Color::Hex(0x2a2f7a)),
            .bottom = ParseColor(colors.size() < 2 ? "" : colors[1], Color::Hex(0x141640)),
            .games = games};
}

// showMethod is captured as a bare pointer, so it must stay valid for as long as the plug-in's
// method can be called; the constructor passes literals.
void WebViewStandIn::DefineFullscreen(const char* className, const char* showMethod, bool isRewarded) {
    const PluginClass plugin = PluginClass::Register(className);
    const std::string name = className;
    Define(plugin, showMethod,
           [this, name, showMethod, isRewarded](std::string id, std::string path, std::string contents) {
               Record(showMethod, id);
               Display(name, id, path, contents, isRewarded);
           });
    Define(plugin, "SetAdEventListener", [this, name](PluginObject listener) {
        Record("SetAdEventListener", name.substr(name.rfind('.') + 1));
        listeners[name] = listener;
    });
}

// Without a listener the event is dropped and not journaled. Missing data is passed on as missing,
// while the journal writes it as empty text; "shown" with "true" is noted as "shown true".
void WebViewStandIn::Send(const std::string& className, const std::string& id, const std::string& event,
                          std::optional<std::string> data) const {
    const auto found = listeners.find(className);
    if (found == listeners.end()) return;
    Record("event", event + " " + data.value_or(""));
    found->second.Call("OnAdEventReceived", id, event, data);
}

Task<> WebViewStandIn::Display(std::string className, std::string id, std::string path, std::string contents,
                               bool isRewarded) {
    // The wait keeps events from reaching the listener while the show method is still running. The
    // parameters are values because the coroutine goes on after its caller has returned.
    co_await NextFrame();
    // Read after the wait, so the switch's value at this moment counts. With "silent" the listener
    // gets no event for this show. Banners do not consult the switch.
    const std::string outcome = sandbox.switches.Text("webview_display");
    if (outcome == "silent") co_return;
    std::optional<Page> page;
    try {
        page = ReadPage(path, contents);
    } catch (const std::exception& error) {
        Record("unreadable page", error.what());
    }
    // All fullscreen views share one slot: a show while another is open is refused, and the open
    // one stays.
    if (!page || fullscreenView || outcome == "fail") {
        Send(className, id, "shown", "false");
        co_return;
    }
    // The local page dies with the coroutine, so it is copied into the member before the creative
    // takes pointers into it.
    fullscreenPage = *page;
    fullscreenCreative = CreativeOf(fullscreenPage);
    // Shared by CountDown, which sets it at the end, and by closed, which reads it when the view
    // closes. Closing a rewarded ad early thus sends "hidden" with "false", and after the end with
    // "true"; other kinds send no data.
    const auto watched = std::make_shared<bool>(false);
    const auto closed = [this, className, id, isRewarded, watched] {
        fullscreenView.reset();
        Send(className, id, "hidden",
             isRewarded ? std::optional<std::string>(*watched ? "true" : "false") : std::nullopt);
    };
    // This page has no countdown, and a choice reports the game without closing the page. The
    // impression names all listed games at once and follows "shown".
    if (className == moreGamesClass) {
        const auto chosen = [this, id](const std::string& bundleId) {
            Send(moreGamesClass, id, "click", Json{{"type", "click"}, {"platformId", bundleId}}.dump());
        };
        fullscreenView = OpenMoreGamesPage(fullscreenPage, chosen, closed);
        Send(className, id, "shown", "true");
        std::vector<std::string> listed;
        for (const Game& game : fullscreenPage.games) listed.push_back(game.bundleId);
        co_return Send(className, id, "impression", Json{{"type", "impression"}, {"platformIds", listed}}.dump());
    }
    fullscreenView =
        OpenFullscreenAd(fullscreenCreative, [this, className, id] { Send(className, id, "click", "click"); }, closed);
    Send(className, id, "shown", "true");
    CountDown(isRewarded, watched);
}

Task<> WebViewStandIn::CountDown(bool isRewarded, std::shared_ptr<bool> watched) {
    // The Ref turns null when closed destroys the view, hence the check after each wait. It
    // follows this view alone, so a countdown left over from a closed ad cannot touch the next
    // one.
    const Ref view(fullscreenView.get());
    const double duration = isRewarded ? rewardedSeconds : interstitialSeconds;
    const double end = Clock::RealTime() + duration;
    for (double left = duration; left > 0; left = end - Clock::RealTime()) {
        // Rounding up makes 2.3 s left read as 3, and 0 is never shown. The fraction runs from 0
        // towards 1.
        ShowCountdown(*view, Format(isRewarded ? "Reward in {0} s" : "Close in {0} s", CeilToInt(left)),
                      static_cast<float>(1 - left / duration), isRewarded);
        co_await NextFrame();
        if (!view) co_return;
    }
    *watched = true;
    ShowCountdown(*view, isRewarded ? "Reward earned" : "Thanks for watching", 1, true);
}

void WebViewStandIn::DefineBanner() {
    const PluginClass plugin = PluginClass::Register(bannerClass);
    Define(plugin, "Initialize", [this] { Record("InitializeBanner"); });
    Define(plugin, "SetAdEventListener", [this](PluginObject listener) {
        Record("SetAdEventListener", "WebViewBanner");
        listeners[bannerClass] = listener;
    });
    Define(plugin, "ShowBanner", [this](std::string id, std::string path, std::string contents) {
        Record("ShowBanner", id);
        Later([this, id, path, contents] {
            // The former banner is told first, under its own id, even when it is hidden, because
            // HideBanner leaves bannerId in place.
            if (bannerId) Send(bannerClass, *bannerId, "override", std::nullopt);
            if (bannerId) Send(bannerClass, *bannerId, "unloaded", std::nullopt);
            // The old view goes before ReadPage replaces bannerPage, since the old creative points
            // into that page's texts.
            bannerView.reset();
            try {
                bannerPage = ReadPage(path, contents);
            } catch (const std::exception& error) {
                Record("unreadable page", error.what());
                Send(bannerClass, id, "shown", "false");
                return;
            }
            bannerCreative = CreativeOf(bannerPage);
            bannerId = id;
            bannerView = OpenBannerAd(bannerCreative, [this, id] { Send(bannerClass, id, "click", std::nullopt); });
            Send(bannerClass, id, "shown", "true");
        });
    });
    Define(plugin, "HideBanner", [this] {
        Record("HideBanner");
        // Only the view goes and no event is sent; the id stays, so a later unload is still
        // reported.
        bannerView.reset();
    });
    Define(plugin, "UnloadBanner", [this] {
        Record("UnloadBanner");
        bannerView.reset();
        // Taking the id out at once makes a second unload silent. The event waits for the next
        // frame with its own copy of the id.
        if (const std::optional<std::string> id = std::exchange(bannerId, std::nullopt)) {
            Later([this, id] { Send(bannerClass, *id, "unloaded", std::nullopt); });
        }
    });
}

void WebViewStandIn::DefineMoreGames() {
    const PluginClass plugin = PluginClass::Register(moreGamesClass);
    Define(plugin, "ShowMoreGames", [this](std::string id, std::string path, std::string contents) {
        Record("ShowMoreGames", id + " " + contents);
        // Display recognises this page by its class name; the webview_display switch and the
        // fullscreen slot apply to it too.
        Display(moreGamesClass, id, path, contents, false);
    });
    Define(plugin, "SetAdEventListener", [this](PluginObject listener) {
        Record("SetAdEventListener", "WebViewMoreGames");
        listeners[moreGamesClass] = listener;
    });
}

void WebViewStandIn::OpenStorePage(const std::string& link) const {
    AddressOpener::Open(link);
}

void WebViewStandIn::DefineStore() {
    const PluginClass store = PluginClass::Register(storeClass);
    // The vendor is only journaled; the link alone decides what opens.
    Define(store, "Open", [this](std::string vendor, std::string link) {
        Record("Open", vendor + " " + link);
        OpenStorePage(link);
    });
    Define(store, "OpenDeeplinkWithIntent",
           [this](std::string vendor, std::string link, bool overlay, std::string ownPackage) {
               Record("OpenDeeplinkWithIntent", Format("{0} {1} {2} {3}", vendor, link, overlay, ownPackage));
               OpenStorePage(link);
           });
    Define(store, "OpenAppDirectly", [this](std::string package) { Record("OpenAppDirectly", package); });
}

// The set sorts the names and drops duplicates, so equal contents always join to the same text.
std::set<std::string> WebViewStandIn::InstalledPackages() const {
    const std::vector<std::string> packages = Split(sandbox.state.Get(installedKey), ',', EmptyParts::Remove);
    return {packages.begin(), packages.end()};
}

void WebViewStandIn::DefinePackageManager() {
    sandbox.switches.DeclareCommand("installed", "PACKAGE", "puts an app on the phone, as if the player installed it",
                                    [this](Words& words) {
                                        // Installing a package twice gives the same joined text,
                                        // and StandInState::Set then skips the write.
                                        std::set<std::string> packages = InstalledPackages();
                                        packages.insert(words.Next("a package name"));
                                        sandbox.state.Set(installedKey, Join(packages, ","));
                                    });
    const PluginObject manager("android.content.pm.PackageManager");
    Define(manager, "getLaunchIntentForPackage", [this](std::string package) {
        // Android answers null for a package that is not installed; here an empty PluginObject
        // takes that place.
        if (!InstalledPackages().contains(package)) return PluginObject();
        return PluginObject("android.content.Intent");
    });
    Define(Platform::CurrentActivity(), "getPackageManager", [manager] { return manager; });
}

}  // namespace sw::Sandbox
