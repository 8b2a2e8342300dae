/*
 * Connects the game-services interface to Play Games: sign-in, achievements, scores and
 * leaderboard screens. Both ways of signing in run through SignIn, and the answer reaches
 * OnGameServiceLogin, which starts loading the achievements and raises the login events. The
 * service keeps two lists: configured name and id pairs, which ReportAchievement uses to translate
 * a name, and the achievements last loaded, from which IsAchievementReached answers. The queries
 * about the player ask PlayGamesAvailable before touching the SDK.
 */
#include "framework/services/game_services/android_game_services_service.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "framework/core/core.h"
#include "framework/core/service_declaration.h"
#include "framework/logging/log.h"
#include "platform/sdk.h"

namespace sw::Halvex {
namespace {

using Platform::PlayGames;

constexpr const char* serviceName = "AndroidGameServicesService";
constexpr const char* noDisplayName = "no_name";
constexpr const char* noID = "no_id";

PlayGames& Sdk() {
    return Platform::Sdk<PlayGames>();
}

int StepsOf(float percent) {
    using Limits = std::numeric_limits<int>;
    // Casting NaN or a float beyond int's range is undefined behaviour, hence the test and the
    // clamp. The clamp works in double because float cannot hold 2147483647 and would round it up
    // to 2147483648, just out of range. The cast drops the fraction: 12.9 gives 12, and 3e9 gives
    // 2147483647.
    return std::isnan(percent) ? 0 : static_cast<int>(std::clamp<double>(percent, Limits::min(), Limits::max()));
}

}  // namespace

void IGameServicesService::Describe(TypeBuilder<IGameServicesService>& type) {
    DescribeService(type).Identifying().FailsTheStart();
}

void GameServicesDataContainer::Describe(TypeBuilder<GameServicesDataContainer>& type) {
    type.Field("Name", &GameServicesDataContainer::name);
    type.Field("Id", &GameServicesDataContainer::id);
}

void GameServicesConfigNode::Describe(TypeBuilder<GameServicesConfigNode>& type) {
    type.Base<ConfigNode>();
    type.Field("manualAuthentication", &GameServicesConfigNode::manualAuthentication);
    type.Field("applicationId", &GameServicesConfigNode::applicationId);
    type.Field("webClientId", &GameServicesConfigNode::webClientId);
    type.Field("androidLeaderboards", &GameServicesConfigNode::androidLeaderboards);
    type.Field("androidAchievements", &GameServicesConfigNode::androidAchievements);
    type.Field("iosLeaderboards", &GameServicesConfigNode::iosLeaderboards);
    type.Field("iosAchievements", &GameServicesConfigNode::iosAchievements);
}

void AndroidGameServicesService::Describe(TypeBuilder<AndroidGameServicesService>& type) {
    DescribeService<IGameServicesService>(type).Requires<>();
}

void AndroidGameServicesService::OnInitialize() {
    const auto node = Core::GetConfigNode<GameServicesConfigNode>();
    // Copied before the early return, because reports need the list after a manual login too.
    achievements = node->androidAchievements;
    if (node->manualAuthentication) return;
    if (PlayGamesAvailable()) Sdk().SetDebugLogEnabled(true);
    SignIn(&PlayGames::Authenticate);
}

bool AndroidGameServicesService::PlayGamesAvailable() {
    return Platform::FindSdk<PlayGames>() != nullptr;
}

bool AndroidGameServicesService::IsSignedIn() {
    return PlayGamesAvailable() && Sdk().IsAuthenticated();
}

void AndroidGameServicesService::LogIn() {
    Log::InfoFormat("{0} {1}.", serviceName, "LogIn");
    SignIn(&PlayGames::ManuallyAuthenticate);
}

// Takes the SDK method to call, so the start and LogIn share one path. A std::exception, from
// activation or from the call itself, ends here as a log line and does not reach the caller.
void AndroidGameServicesService::SignIn(Authenticate authenticate) {
    try {
        Sdk().Activate();
        (Sdk().*authenticate)(WhileAlive(this, [this](Platform::SignInStatus status) { OnGameServiceLogin(status); }));
    } catch (const std::exception&) {
        Log::InfoFormat("{0} {1}.", serviceName, "Login Error");
    }
}

void AndroidGameServicesService::OnGameServiceLogin(Platform::SignInStatus status) {
    Log::InfoFormat("{0} {1}.", serviceName, status);
    if (status != Platform::SignInStatus::Success) return logInFailed.Raise();
    // Only starts the load; the list may still be the old one when listeners of logInSuccessful
    // run.
    LoadAchievements();
    logInSuccessful.Raise();
}

std::string AndroidGameServicesService::DisplayName() const {
    // The placeholder stands for a missing plug-in, not for a signed-out player, for whom the
    // SDK's own answer is returned.
    return PlayGamesAvailable() ? Sdk().GetUserDisplayName() : noDisplayName;
}

std::string AndroidGameServicesService::PlayerID() const {
    return PlayGamesAvailable() ? Sdk().GetUserId() : noID;
}

void AndroidGameServicesService::RequestServerSideAccess(bool forceRefreshToken,
                                                         std::function<void(std::string)> callback) {
    Log::InfoFormat("{0} {1}.", serviceName, "RequestServerSideAccess");
    if (IsSignedIn()) {
        Sdk().RequestServerSideAccess(forceRefreshToken, std::move(callback));
    } else if (callback) {
        // Signed out, the callback runs before this method returns.
        callback("");
    }
}

void AndroidGameServicesService::LoadAchievements() {
    Sdk().LoadAchievements(WhileAlive(this, [this](std::vector<Platform::Achievement> loaded) {
        // An empty answer keeps the earlier list, so achievements already known are not lost.
        if (!loaded.empty()) loadedAchievements = std::move(loaded);
    }));
}

bool AndroidGameServicesService::IsAchievementReached(const std::string& achievementId) {
    if (!IsSignedIn()) return false;
    LoadAchievements();
    // Searched from the back, so of two entries with the same id the later one decides. An id not
    // in the list counts as not reached.
    const auto last = std::ranges::find(loadedAchievements.rbegin(), loadedAchievements.rend(), achievementId,
                                        &Platform::Achievement::id);
    return last != loadedAchievements.rend() && last->completed;
}

void AndroidGameServicesService::ReportAchievement(const std::string& achievement, float percent) {
    const auto last =
        std::ranges::find(achievements.rbegin(), achievements.rend(), achievement, &GameServicesDataContainer::name);
    // An unknown name is ignored. One percent is one step: 25 reported for a known name adds 25
    // steps to its id.
    if (last != achievements.rend()) Sdk().IncrementAchievement(last->id, StepsOf(percent), {});
}

void AndroidGameServicesService::ShowAchievements() {
    if (!IsSignedIn()) return;
    Sdk().ShowAchievementsUI();
    // Raised once the call to show the screen returns; it carries no achievements.
    getAchievementsSuccessful.Raise();
}

void AndroidGameServicesService::ReportScore(std::int32_t score, const std::string& leaderboardId) {
    Sdk().ReportScore(score, leaderboardId, [](bool succeeded) {
        if (succeeded) Log::Info("Score reported successfuly");
    });
}

void AndroidGameServicesService::ShowLeaderboard(const std::string& leaderboardId) {
    Sdk().ShowLeaderboardUI(leaderboardId);
}

void AndroidGameServicesService::ShowLeaderboards(TimeScope) {
    Sdk().ShowLeaderboardUI();
}

void AndroidGameServicesService::ResetAchievements() {
    Log::Info("RESET ACHIEVEMENTS NOT IMPLEMENTED ON ANDROID PLATFORM");
}

void AndroidGameServicesService::GetAchievements() {
    Log::Info("GET ACHIEVEMENTS NOT IMPLEMENTED ON ANDROID PLATFORM");
    getAchievementsFailed.Raise();
}

void AndroidGameServicesService::GetWorldRank(const std::string&) {
    Log::Info("GET WORLD RANK NOT IMPLEMENTED ON ANDROID PLATFORM");
}

}  // namespace sw::Halvex
