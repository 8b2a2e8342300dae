#pragma once

#include <string>
#include <vector>

#include "app/play/player.h"
#include "base/function_ref.h"
#include "base/json.h"

// The packaged game as a test plays it: by taps, headless, each start in a process of its own.
namespace sw::test {

class TestPlayer : public Player {
public:
    /// Waits until consent is answered and the first ads have loaded. `settings` are each "KEY=VALUE".
    explicit TestPlayer(std::vector<std::string> settings = {});

    /// Lines of a play script; a failed one fails the test with what was on screen.
    void Do(const std::string& commands);
    void WatchVideo();
    void Charge();
    Json State();
    /// Fetches the balances with reads that begin after this call, once a refresh that is under way has ended.
    void RefreshBalances();
    /// `Grant("50 orv")`: on the server, then on show.
    void Grant(const std::string& amountAndCurrency);
};

/// One start of the application on the test's data folder; several in a row are restarts.
void Play(FunctionRef<void(TestPlayer&)> script);

}  // namespace sw::test
