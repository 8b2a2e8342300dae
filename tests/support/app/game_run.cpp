#include "support/app/game_run.h"

#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/play/play_script.h"
#include "game/power_generator.h"
#include "rewards/accounts/currency/currency_manager.h"
#include "rewards/core/network/request_handler.h"
#include "support/engine_run.h"

namespace sw::test {

TestPlayer::TestPlayer(std::vector<std::string> settings)
    : Player({.dataFolder = DataFolder(), .seed = 1, .settings = std::move(settings)}) {
    Wait(1);
    GetGame().ClearTheWay();
    Wait(4);
}

void TestPlayer::Do(const std::string& commands) {
    std::istringstream lines(commands);
    RunPlayScript(*this, lines);
}

void TestPlayer::WatchVideo() {
    Do("await AdCloseButton\nwait 5.5\ntap AdCloseButton\nwait 0.5");
}

void TestPlayer::Charge() {
    Do("await Generator");
    while (!Game::PowerGenerator::Instance()->IsReady()) Do("tap Generator");
    Do("wait 0.4");
}

Json TestPlayer::State() {
    return Json::parse(GetGame().State());
}

void TestPlayer::RefreshBalances() {
    // An answer serves for three seconds, and so does the last refresh.
    TindraWeb3SDK::RequestHandler::ClearCache();
    Wait(3.5);
    // A refresh that the game started meanwhile drops the call at once while it reads or cools down, and may have read
    // before what the caller waits for: ask in every frame until a refresh of this call's own begins.
    const Ref<TindraWeb3SDK::CurrencyManager> manager = TindraWeb3SDK::CurrencyManager::Instance();
    std::optional<Task<>> refresh;
    const bool isStarted = WaitUntil(
        [&] {
            TindraWeb3SDK::RequestHandler::ClearCache();
            refresh = manager->RefreshBalanceCacheAsync(true);
            return !refresh->IsDone();
        },
        30);
    if (!isStarted || !WaitUntil([&] { return refresh->IsDone(); }, 30)) {
        throw Error("The balances were not refreshed.");
    }
}

void TestPlayer::Grant(const std::string& amountAndCurrency) {
    Do("sandbox grant " + amountAndCurrency);
    RefreshBalances();
}

void Play(FunctionRef<void(TestPlayer&)> script) {
    Launch([&] {
        TestPlayer player;
        script(player);
    });
}

}  // namespace sw::test
