#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/enum.h"

namespace sw::Platform {

enum class SignInStatus { Success, InternalError, Canceled };
SW_DESCRIBE_ENUM(SignInStatus, Success, InternalError, Canceled)

struct Achievement {
    std::string id;
    bool completed = false;
};

/// Sign-in, achievements and leaderboards. Main thread only; callbacks may be empty, and come on a later frame.
class PlayGames {
public:
    virtual ~PlayGames() = default;

    /// Needed before signing in. May be called again.
    virtual void Activate() = 0;
    virtual void SetDebugLogEnabled(bool enabled) = 0;

    /// Without a prompt.
    virtual void Authenticate(std::function<void(SignInStatus)> callback) = 0;
    virtual void ManuallyAuthenticate(std::function<void(SignInStatus)> callback) = 0;
    virtual bool IsAuthenticated() const = 0;
    // Both are empty while signed out.
    virtual std::string GetUserDisplayName() const = 0;
    virtual std::string GetUserId() const = 0;
    /// Gives a secret code that a server can use once, or an empty text.
    virtual void RequestServerSideAccess(bool forceRefreshToken, std::function<void(std::string)> callback) = 0;

    virtual void IncrementAchievement(std::string id, int steps, std::function<void(bool)> callback) = 0;
    virtual void LoadAchievements(std::function<void(std::vector<Achievement>)> callback) = 0;
    virtual void ReportScore(std::int64_t score, std::string leaderboardId, std::function<void(bool)> callback) = 0;

    virtual void ShowAchievementsUI() = 0;
    virtual void ShowLeaderboardUI(std::string leaderboardId) = 0;
    /// Of all leaderboards.
    virtual void ShowLeaderboardUI() = 0;
};

}  // namespace sw::Platform
