/*
 * Plays the game services for one local player. Activate must come before a sign-in, whose outcome
 * sets isAuthenticated; that flag then decides whether names, ids, achievements and scores are
 * given out or changed. Progress is kept in the sandbox's state as JSON maps from an id to a
 * number, which are loaded, changed and written back whole. Callbacks are put off with Later, so
 * none runs inside the call that asked for it.
 */
#include "sandbox/services/play_games_stand_in.h"

#include <algorithm>
#include <map>

#include "base/format.h"
#include "base/json_record.h"
#include "sandbox/core/ids.h"
#include "sandbox/sandbox.h"

namespace sw::Sandbox {
namespace {

using Platform::SignInStatus;
using Numbers = std::map<std::string, std::int64_t>;

// Marks a player who has signed in before. SignInOutcome lets such a player in offline, and
// without a prompt in the mode "prompt".
constexpr const char* signedInKey = "game_services.signed_in";
constexpr const char* stepsKey = "game_services.steps";
constexpr const char* scoresKey = "game_services.scores";
// A 64-bit number like the stored steps, because std::min needs both its arguments to be of one
// type.
constexpr std::int64_t stepsToComplete = 100;

// A key that was never written reads as "{}", hence as an empty map.
Numbers Load(const StandInState& state, const char* key) {
    return FromJsonText<Numbers>(state.Get(key, "{}"));
}

}  // namespace

PlayGamesStandIn::PlayGamesStandIn(Sandbox& itsSandbox) : StandIn(itsSandbox, "gameServices") {
    sandbox.switches.DeclareChoice("game_services", {"silent", "prompt", "cancel", "error"},
                                   "what it takes to sign in to the game services");
}

// The value is copied when the call is made, so later changes of state do not alter the answer.
// Without a callback nothing is scheduled.
template <class Value>
void PlayGamesStandIn::Answer(std::function<void(Value)> callback, Value value) const {
    if (callback) Later([callback, value] { callback(value); });
}

void PlayGamesStandIn::SetDebugLogEnabled(bool enabled) {
    Record("setDebugLogEnabled", OnOff(enabled));
}

void PlayGamesStandIn::Authenticate(std::function<void(SignInStatus)> callback) {
    SignIn(false, std::move(callback));
}

void PlayGamesStandIn::ManuallyAuthenticate(std::function<void(SignInStatus)> callback) {
    SignIn(true, std::move(callback));
}

// Throws before anything is journaled when Activate has not been called. The flag is set before
// the callback, which can therefore already ask for the player's id. A failed attempt clears the
// flag but leaves the stored mark.
void PlayGamesStandIn::SignIn(bool prompts, std::function<void(SignInStatus)> callback) {
    if (!isActivated) throw InvalidOperationError("The game services have not been activated.");
    Record(prompts ? "manuallyAuthenticate" : "authenticate");
    Later([=, this] {
        const SignInStatus status = SignInOutcome(prompts);
        isAuthenticated = status == SignInStatus::Success;
        if (isAuthenticated) sandbox.state.Set(signedInKey, "yes");
        if (callback) callback(status);
    });
}

SignInStatus PlayGamesStandIn::SignInOutcome(bool prompts) const {
    const std::string mode = sandbox.switches.Text("game_services");
    const bool isKnown = !sandbox.state.Get(signedInKey).empty();
    // The order of the tests matters: a new player who is offline gets InternalError even in the
    // mode "cancel". In the mode "prompt" a new player's Authenticate is Canceled,
    // ManuallyAuthenticate succeeds and stores the mark, and from then on Authenticate succeeds
    // too.
    if (mode == "error" || (IsOffline() && !isKnown)) return SignInStatus::InternalError;
    if (mode == "cancel" || (mode == "prompt" && !prompts && !isKnown)) return SignInStatus::Canceled;
    return SignInStatus::Success;
}

std::string PlayGamesStandIn::GetUserDisplayName() const {
    return isAuthenticated ? "Sandbox Player" : "";
}

std::string PlayGamesStandIn::GetUserId() const {
    return isAuthenticated ? sandbox.state.StableId("game_services.player_id") : "";
}

// The code is the player's id, a dot and a new secret. It is empty when the player is not signed
// in or the network is off. The request to force a refresh is ignored.
void PlayGamesStandIn::RequestServerSideAccess(bool, std::function<void(std::string)> callback) {
    Record("requestServerSideAccess");
    // The rewards platform reads the player from the code.
    Answer(std::move(callback), isAuthenticated && !IsOffline() ? GetUserId() + "." + NewSecret() : "");
}

void PlayGamesStandIn::IncrementAchievement(std::string id, int steps, std::function<void(bool)> callback) {
    Record("incrementAchievement", Format("{0} {1}", id, steps));
    // Steps of zero or less change nothing and are answered with false, as is a call without a
    // sign-in.
    const bool counts = isAuthenticated && steps > 0;
    if (counts) {
        Numbers all = Load(sandbox.state, stepsKey);
        // An unknown id starts at 0, and the sum stops at the goal: 80 steps and 30 more give
        // min(110, 100) = 100.
        all[id] = std::min(all[id] + steps, stepsToComplete);
        sandbox.state.Set(stepsKey, ToJsonText(all));
    }
    Answer(std::move(callback), counts);
}

void PlayGamesStandIn::LoadAchievements(std::function<void(std::vector<Platform::Achievement>)> callback) {
    Record("loadAchievements");
    std::vector<Platform::Achievement> achievements;
    // Lists only achievements that have been incremented, and none without a sign-in. One with 99
    // steps is still open, one with 100 is complete.
    for (const auto& [id, steps] : isAuthenticated ? Load(sandbox.state, stepsKey) : Numbers()) {
        achievements.push_back({id, steps >= stepsToComplete});
    }
    Answer(std::move(callback), achievements);
}

void PlayGamesStandIn::ReportScore(std::int64_t score, std::string leaderboardId, std::function<void(bool)> callback) {
    Record("reportScore", Format("{0} {1}", leaderboardId, score));
    if (isAuthenticated) {
        Numbers best = Load(sandbox.state, scoresKey);
        // A lower score is accepted but does not replace the best: after 500, a report of 300
        // leaves 500 and is still answered with true.
        best[leaderboardId] = std::max(best[leaderboardId], score);
        sandbox.state.Set(scoresKey, ToJsonText(best));
    }
    Answer(std::move(callback), isAuthenticated);
}

void PlayGamesStandIn::ShowAchievementsUI() {
    Record("showAchievements", sandbox.state.Get(stepsKey));
}

void PlayGamesStandIn::ShowLeaderboardUI(std::string leaderboardId) {
    // Load returns a temporary map, so looking up an unknown leaderboard yields 0 without adding
    // it to the stored scores.
    Record("showLeaderboard", Format("{0} {1}", leaderboardId, Load(sandbox.state, scoresKey)[leaderboardId]));
}

void PlayGamesStandIn::ShowLeaderboardUI() {
    Record("showLeaderboards", sandbox.state.Get(scoresKey));
}

}  // namespace sw::Sandbox
