/*
 * Turns the callbacks of the Play Games client into tasks, for a sign-in that gives the player's
 * id and for a server code that is given up after a fixed wait.
 */
#include "rewards/accounts/login/play_games_manager.h"

#include "platform/play_games.h"
#include "platform/sdk.h"

namespace sw::TindraWeb3SDK {
namespace {

using Platform::PlayGames;
using Platform::SignInStatus;

constexpr double authCodeSeconds = 5;

Task<std::optional<std::string>> Attempt(void (PlayGames::*authenticate)(std::function<void(SignInStatus)>)) {
    // The callback captures a copy that shares its state with this one, so its result reaches the
    // task awaited below.
    const TaskSource<SignInStatus> status;
    (Platform::Sdk<PlayGames>().*authenticate)([status](SignInStatus result) { status.SetResult(result); });
    if (co_await status.GetTask() != SignInStatus::Success) co_return std::nullopt;
    co_return Platform::Sdk<PlayGames>().GetUserId();
}

Task<std::optional<std::string>> LoginInternalManual() {
    return Attempt(&PlayGames::ManuallyAuthenticate);
}

Task<std::optional<std::string>> LoginInternal() {
    if (const auto player = co_await Attempt(&PlayGames::Authenticate)) co_return player;
    co_return co_await LoginInternalManual();
}

}  // namespace

Task<std::optional<std::string>> PlayGamesManager::Login() {
    // A finished attempt, failed or not, is replaced, so a later call tries again.
    if (loginTask.IsDone()) loginTask = LoginInternal();
    return loginTask;
}

Task<std::optional<std::string>> PlayGamesManager::RequestServerAuthCode() {
    const TaskSource<std::string> answer;
    Platform::Sdk<PlayGames>().RequestServerSideAccess(true, [answer](std::string code) { answer.SetResult(code); });
    co_await Delay(authCodeSeconds);
    // Counts only if no code came during the wait, since the first result has to stand. From here
    // on there is a result to read.
    answer.SetResult("");
    const std::string code = answer.GetTask().Result();
    co_return code.empty() ? std::nullopt : std::optional(code);
}

}  // namespace sw::TindraWeb3SDK
