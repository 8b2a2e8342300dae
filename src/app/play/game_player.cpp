/*
 * Plays the game by what is on the screen: it looks items up by name, taps them and lets time pass
 * through `Player`. `PlayRounds` repeats `PlayRound`, which makes one move after another, and
 * `Spend` follows in the greedy style. Rounds are counted by the reward screen's event, not by the
 * taps, and `PlayRound` waits for that count to move. `State` reports the counts together with the
 * game's and the sandbox's own figures.
 */
#include "app/play/game_player.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "app/back_key.h"
#include "app/play/player.h"
#include "base/parse.h"
#include "base/rounding.h"
#include "engine/input/screen_items.h"
#include "engine/input/ui_router.h"
#include "engine/render/screen.h"
#include "game/game_events.h"
#include "game/global_upgrades.h"
#include "game/global_vars.h"
#include "game/level_database.h"
#include "game/mission_generator.h"
#include "game/reward_screen.h"
#include "game_framework/model/purchasables/stat_upgrade.h"
#include "sandbox/sandbox.h"
#include "sandbox/servers/servers.h"

namespace sw {
namespace {

constexpr double secondsPerTap = 0.2;
// How long a round may last, or a control may stay out of reach, before an error is thrown.
constexpr double patienceSeconds = 120;
/// An ad comes up a few frames after it is asked for, and a dialog takes a moment to close.
constexpr double settleSeconds = 0.4;
// Bounds `GoBack`, should something keep offering a way out.
constexpr int maxStepsBack = 20;

Target Named(std::string_view name) {
    return Target::Named(std::string(name));
}

/// A whole number has no ".0" in the JSON.
Json Number(double value) {
    const std::int64_t whole = TruncateToLong(value);
    // 3.0 truncates to 3, compares equal and is written as 3; 2.5 truncates to 2, differs and
    // stays 2.5.
    return static_cast<double>(whole) == value ? Json(whole) : Json(value);
}

Json SatsShown() {
    const std::vector<ScreenItem> items = UiRouter::ListItems();
    const auto label = FindItemNamed(items, "Sats");
    const auto sats = label ? TryParseDouble(label->text) : std::nullopt;
    // Null, not 0, when the label is missing or its text is no number.
    return sats ? Number(*sats) : Json();
}

/// The levels of power, money and jackpot.
Json UpgradeLevels() {
    const Ref<Game::GlobalUpgrades> upgrades = Game::GlobalUpgrades::Instance();
    if (!upgrades) return Json();
    return Json::array(
        {upgrades->powerUpgrade->Level(), upgrades->moneyUpgrade->Level(), upgrades->jackpotUpgrade->Level()});
}

}  // namespace

GamePlayer::GamePlayer(Player& itsPlayer) : player(itsPlayer) {
    if (const Ref<Game::RewardScreen> rewards = Game::RewardScreen::Instance()) {
        rewards->onRewardClaimed.Subscribe(this, [this, rewards] {
            ++rounds;
            // The flag adds 1 or 0, as it stands when the claim is raised.
            jackpots += rewards->isJackpot;
        });
    }
}

void GamePlayer::PlayRounds(int count, Style style) {
    // Without a reward screen nothing was subscribed, so no round would ever count as ended.
    if (!Game::RewardScreen::Instance()) throw Error("This scene has no rounds to play.");
    for (; count > 0; --count) {
        PlayRound();
        if (style == Style::Greedy) Spend();
    }
}

void GamePlayer::PlayRound() {
    const double deadline = Clock::RealTime() + patienceSeconds;
    for (const int before = rounds;
         rounds == before || Game::GameEvents::state != Game::GameEvents::State::TAP_TO_POWER;) {
        if (Clock::RealTime() > deadline) throw Error("The round did not end.");
        MakeMove();
    }
    ClearTheWay();
}

void GamePlayer::MakeMove() {
    const std::vector<ScreenItem> items = UiRouter::ListItems();
    const auto visible = [&items](std::string_view name) {
        const auto item = FindItemNamed(items, name);
        return item && !item->covered;
    };
    // Consent and ads come before the game's own buttons. A button that is visible but not yet
    // tappable is passed over, and the next name is tried.
    for (const std::string_view name : {"Accept", "AdCloseButton", "CollectButton", "SpinButton"}) {
        if (visible(name) && TryTap(name)) return;
    }
    // The charge display tells that it is time to tap, but the generator is what gets tapped.
    if (visible("Charge") && TryTap("Generator")) return;
    if (visible("BreakWords")) return TapAndRest(Screen::Area().Center());
    // With nothing to tap, time must still pass, or the loop in `PlayRound` would get no nearer to
    // a change.
    player.Wait(secondsPerTap);
}

void GamePlayer::Spend() {
    if (player.See(Named("LevelReady"))) {
        TapWhenReady("LevelButton");
        TapWhenReady("LevelUpButton");
        player.Wait(settleSeconds);
    }
    // Unlike the buttons below, this one is tried once: no mission button is no error.
    if (TryTap("MissionButton")) {
        TapWhenReady("ClaimButton");
        player.Wait(settleSeconds);
        ClearTheWay();
    }
    // `||` stops at the first purchase made, so each pass starts again with money; power gets its
    // turn when money cannot be tapped, and jackpot last. The loop ends when none of the three can
    // be.
    while (TryTap("BuyMoney") || TryTap("BuyPower") || TryTap("BuyJackpot")) {
    }
}

void GamePlayer::ClearTheWay() {
    while (player.See(Named("FullscreenAd")) || player.See(Named("Consent"))) {
        // When both are up, consent is answered first and the ad on the next pass.
        TapWhenReady(player.See(Named("Consent")) ? "Accept" : "AdCloseButton");
    }
}

void GamePlayer::GoBack() {
    // From what lies on top to what lies below: dialogs, outside pages, then windows.
    for (int step = 0; step < maxStepsBack; ++step) {
        ClearTheWay();
        // The search stops at the first way that takes a tap, so a step closes one thing. When
        // none does, the game lies open.
        if (std::ranges::none_of(BackKey::Ways(), [this](std::string_view name) { return TryTap(name); })) return;
        player.Wait(settleSeconds);
    }
    throw Error("The way back to the game does not end.");
}

bool GamePlayer::TryTap(std::string_view name) {
    const auto item = player.See(Named(name));
    if (!item || !item->tappable) return false;
    TapAndRest(item->rect.Center());
    return true;
}

void GamePlayer::TapAndRest(Vec2 pixel) {
    const double start = Clock::RealTime();
    player.TapAt(pixel);
    // The tap's own time counts towards the pace: after a tap of 0.05 s, 0.15 s are left to wait.
    player.Wait(start + secondsPerTap - Clock::RealTime());
}

void GamePlayer::TapWhenReady(std::string_view name) {
    // The first try comes before any wait, and the deadline is looked at only after a failed try.
    for (const double deadline = Clock::RealTime() + patienceSeconds; !TryTap(name); player.Wait(secondsPerTap)) {
        if (Clock::RealTime() > deadline) throw Error(Format("{0} cannot be tapped.", name));
    }
}

std::string GamePlayer::State() const {
    Sandbox::Servers& servers = player.GetSandbox().GetServers();
    const bool hasUser = servers.accounts.UserCount() > 0;
    // `Player` is asked for only when a user exists; otherwise the report has a null user and a
    // ledger balance of 0.
    const std::string user = hasUser ? servers.accounts.Player() : "";
    return Json{
        {"rounds", rounds},
        {"jackpots", jackpots},
        {"money", Game::GlobalVars::instance ? Number(Game::GlobalVars::Money().Amount()) : Json()},
        {"level", Game::LevelDatabase::CurrentLevel()},
        {"missions", Game::MissionGenerator::NumCompletedMissions()},
        {"upgrades", UpgradeLevels()},
        {"user", hasUser ? Json(user) : Json()},
        {"satsShown", SatsShown()},
        {"satsLedger", Number(hasUser ? servers.ledger.Balance(user) : 0)},
        {"errors", player.ErrorCount()},
    }
        .dump();
}

}  // namespace sw
