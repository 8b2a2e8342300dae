#include "bench/cross_promo_open.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "app/application.h"
#include "app/play/player.h"
#include "base/error.h"
#include "base/temp_folder.h"
#include "cross_promo/service/cross_promo_service.h"
#include "engine/engine.h"
#include "engine/log/engine_log.h"
#include "engine/render/graphics.h"
#include "engine/render/screen.h"
#include "framework/core/core.h"

namespace sw::bench {
namespace {

using Halvex::CrossPromo::AdUnit;
using Halvex::CrossPromo::CrossPromoService;

/// The longest wait for the queues and their creatives.
constexpr double settleSeconds = 30;
/// Drawn after each show: the more-games page is downloaded first, from the sandbox's server.
constexpr double openSeconds = 3;
/// Of the round before the timed one, one frame in this many is drawn, so that the driver's first compilations of
/// the common shaders are not timed.
constexpr int sparseDrawing = 30;
/// Longer than the sandbox's interstitial takes to offer its close button.
constexpr double closeAfterSeconds = 3;
/// Of the round of play, three seconds are timed: drawing in software is slow.
constexpr std::size_t timedGameFrames = 180;

Ref<CrossPromoService> Service() {
    return Halvex::Core::GetService<CrossPromoService>();
}

bool BothReady() {
    const Ref<CrossPromoService> service = Service();
    return service && service->IsAdAvailable(AdUnit::Interstitial) && service->IsAdAvailable(AdUnit::MoreGames);
}

/// Every frame is drawn, and timed while `timed` is set, up to `most` of them; otherwise one in `sparseDrawing`.
struct Drawing {
    bool timed = false;
    std::size_t most = SIZE_MAX;
    int skipped = 0;
    std::vector<double> milliseconds;
};

double SlowestWhileOpening(Player& player, Drawing& drawing, AdUnit unit) {
    const Halvex::CrossPromo::AdPtr ad = Service()->GetAd(unit);
    if (!ad) throw Error("The service gave no ad.");
    bool shown = false;
    const Tracked life;
    ad->shown.Subscribe(&life, [&shown] { shown = true; });
    drawing.milliseconds.clear();
    drawing.timed = true;
    ad->Show();
    player.Wait(openSeconds);
    drawing.timed = false;
    if (!shown) throw Error("The ad did not show.");
    const double slowest = std::ranges::max(drawing.milliseconds);
    player.Wait(closeAfterSeconds);
    player.GetGame().ClearTheWay();
    return slowest;
}

}  // namespace

void MeasureCrossPromoOpen(Results& results) {
    const TempFolder data;
    EngineLog::SetEchoInfo(false);
    Screen::Set({screenWidth, screenHeight});
    LaunchOptions options{.dataFolder = data.path, .seed = 1};
    options.settings.emplace_back("sandbox.consent=accept");
    Player player(options);
    Graphics::DrawFrame();
    Graphics::Finish();

    Drawing drawing;
    const Tracked life;
    Engine::frameEnded.Subscribe(&life, [&drawing](double) {
        if (drawing.timed && drawing.milliseconds.size() == drawing.most) drawing.timed = false;
        if (!drawing.timed && drawing.skipped++ % sparseDrawing != 0) return;
        const Moment start = Now();
        Graphics::DrawFrame();
        Graphics::Finish();
        if (drawing.timed) drawing.milliseconds.push_back(MillisecondsSince(start));
    });

    for (double waited = 0; waited < settleSeconds && !BothReady(); ++waited) player.Wait(1);
    if (!BothReady()) throw Error("Neither a cross-promotion interstitial nor the more-games page became ready.");
    player.GetGame().PlayRounds(1);
    drawing.timed = true;
    drawing.most = timedGameFrames;
    player.GetGame().PlayRounds(1);
    drawing.timed = false;
    drawing.most = SIZE_MAX;
    const double gameMedian = Median(drawing.milliseconds);
    results.Add("game_draw_median_ms", gameMedian);

    const double interstitial = SlowestWhileOpening(player, drawing, AdUnit::Interstitial);
    results.Add("cross_promo_interstitial_open_ms", interstitial);
    const double moreGames = SlowestWhileOpening(player, drawing, AdUnit::MoreGames);
    results.Add("more_games_open_ms", moreGames);
    results.Add("cross_promo_open_frame_ratio", std::max(interstitial, moreGames) / gameMedian);
}

}  // namespace sw::bench
