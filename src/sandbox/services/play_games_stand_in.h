#pragma once

#include "platform/play_games.h"
#include "sandbox/core/stand_in.h"

namespace sw::Sandbox {

/// Keeps one player with achievements of 100 steps and a best score for each leaderboard. Its screens only reach the
/// journal.
class PlayGamesStandIn final : public StandIn, public Platform::PlayGames {
public:
    explicit PlayGamesStandIn(Sandbox& itsSandbox);

    // Works at once and has no callback, so a sign-in may follow directly.
    void Activate() override { isActivated = true; }
    void SetDebugLogEnabled(bool enabled) override;

    void Authenticate(std::function<void(Platform::SignInStatus)> callback) override;
    void ManuallyAuthenticate(std::function<void(Platform::SignInStatus)> callback) override;
    bool IsAuthenticated() const override { return isAuthenticated; }
    std::string GetUserDisplayName() const override;
    std::string GetUserId() const override;
    void RequestServerSideAccess(bool forceRefreshToken, std::function<void(std::string)> callback) override;

    void IncrementAchievement(std::string id, int steps, std::function<void(bool)> callback) override;
    void LoadAchievements(std::function<void(std::vector<Platform::Achievement>)> callback) override;
    void ReportScore(std::int64_t score, std::string leaderboardId, std::function<void(bool)> callback) override;

    void ShowAchievementsUI() override;
    void ShowLeaderboardUI(std::string leaderboardId) override;
    void ShowLeaderboardUI() override;

private:
    void SignIn(bool prompts, std::function<void(Platform::SignInStatus)> callback);
    // Only decides and changes nothing; SignIn applies the result.
    Platform::SignInStatus SignInOutcome(bool prompts) const;
    template <class Value>
    void Answer(std::function<void(Value)> callback, Value value) const;

    bool isActivated = false;
    // Starts false in each run even if the stored mark says that the player is known, so the game
    // has to sign in again. It follows the latest attempt.
    bool isAuthenticated = false;
};

}  // namespace sw::Sandbox
