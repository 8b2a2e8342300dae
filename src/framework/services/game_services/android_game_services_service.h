/*
 * Declares the Android game-services service with its configuration. The configuration maps the
 * game's names to the platform's ids; the service copies the achievement pairs when it starts and
 * talks to Play Games through one sign-in path. Sign-in and loading answer through callbacks, so
 * the achievements held here can lag behind the platform.
 */
#pragma once

#include <vector>

#include "framework/config/config_node.h"
#include "framework/services/game_services/game_services.h"
#include "platform/play_games.h"

namespace sw::Halvex {

// Two labels for the same thing: callers report an achievement by `name`, and the platform is sent
// `id`.
struct GameServicesDataContainer {
    static void Describe(TypeBuilder<GameServicesDataContainer>& type);

    /// The game's.
    std::string name;
    /// The platform's.
    std::string id;
};

class GameServicesConfigNode final : public ConfigNode {
public:
    static constexpr std::string_view configKey = "GameServices";
    static void Describe(TypeBuilder<GameServicesConfigNode>& type);
    std::string_view Key() const override { return configKey; }

    // When true, nothing signs in at the start and the game has to call LogIn.
    bool manualAuthentication = false;
    std::vector<GameServicesDataContainer> androidLeaderboards;
    std::vector<GameServicesDataContainer> androidAchievements;

    // For packaging the plug-in, and for the other mobile platform's build.
    std::string applicationId;
    std::string webClientId;
    std::vector<GameServicesDataContainer> iosLeaderboards;
    std::vector<GameServicesDataContainer> iosAchievements;
};

class AndroidGameServicesService final : public CoreService,
                                         public IGameServicesService,
                                         public IAndroidGameServicesService {
public:
    static void Describe(TypeBuilder<AndroidGameServicesService>& type);
    // Static like IsSignedIn: both ask the SDK and need no service object.
    static bool PlayGamesAvailable();
    static bool IsSignedIn();

    void LogIn() override;
    bool IsLoggedIn() const override { return IsSignedIn(); }
    std::string DisplayName() const override;
    std::string PlayerID() const override;
    void RequestServerSideAccess(bool forceRefreshToken, std::function<void(std::string)> callback) override;

    bool IsAchievementReached(const std::string& achievementId) override;
    void ReportAchievement(const std::string& achievement, float percent) override;
    void ShowAchievements() override;
    void ReportScore(std::int32_t score, const std::string& leaderboardId) override;
    // In neither interface, so a caller needs this class itself. It takes the platform's id, not a
    // configured name.
    void ShowLeaderboard(const std::string& leaderboardId);
    /// The platform's screen has its own choice of time scope.
    void ShowLeaderboards(TimeScope timeScope) override;

    // The platform offers none of these three.
    void ResetAchievements() override;
    void GetAchievements() override;
    void GetWorldRank(const std::string& leaderboard) override;

private:
    using Authenticate = void (Platform::PlayGames::*)(std::function<void(Platform::SignInStatus)>);

    void OnInitialize() override;
    void OnDeinitialize() override {}
    void SignIn(Authenticate authenticate);
    void OnGameServiceLogin(Platform::SignInStatus status);
    void LoadAchievements();

    // A copy made in OnInitialize, so later changes to the node do not show here.
    std::vector<GameServicesDataContainer> achievements;
    // Empty until the first load that brings something; each later one that does replaces the
    // whole list.
    std::vector<Platform::Achievement> loadedAchievements;
};

}  // namespace sw::Halvex
