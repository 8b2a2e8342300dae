#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "framework/core/service.h"

namespace sw::Halvex {

enum class TimeScope { Today, Week, AllTime };

class IGameServicesService : public virtual ICoreService {
public:
    static void Describe(TypeBuilder<IGameServicesService>& type);

    virtual void LogIn() = 0;
    virtual bool IsLoggedIn() const = 0;
    virtual std::string DisplayName() const = 0;
    virtual std::string PlayerID() const = 0;

    /// Takes the platform's id. Answers from the list last loaded, and loads it anew.
    virtual bool IsAchievementReached(const std::string& achievementId) = 0;
    /// Takes the configured name. `percent` is added to what was reported before.
    virtual void ReportAchievement(const std::string& achievement, float percent) = 0;
    virtual void ResetAchievements() = 0;
    virtual void ShowAchievements() = 0;
    virtual void GetAchievements() = 0;

    virtual void ReportScore(std::int32_t score, const std::string& leaderboardId) = 0;
    virtual void GetWorldRank(const std::string& leaderboard) = 0;
    virtual void ShowLeaderboards(TimeScope timeScope) = 0;

    Event<> logInSuccessful;
    Event<> logInFailed;
    Event<> getAchievementsSuccessful;
    Event<> getAchievementsFailed;
};

class IAndroidGameServicesService {
public:
    virtual ~IAndroidGameServicesService() = default;
    /// Gives the server authorization code, or an empty text while signed out.
    virtual void RequestServerSideAccess(bool forceRefreshToken, std::function<void(std::string)> callback) = 0;
};

}  // namespace sw::Halvex
