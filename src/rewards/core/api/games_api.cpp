#include "rewards/core/api/games_api.h"

#include "base/format.h"
#include "engine/system/app_info.h"
#include "rewards/core/network/request_handler.h"
#include "rewards/core/settings.h"

namespace sw::TindraWeb3SDK {
namespace {

template <class T>
Task<std::optional<T>> Fetch(std::string path, std::string failurePattern) {
    static const std::string extension = TindraWeb3Settings::BaseUrl() + "api/web3/games";
    const auto response = co_await RequestHandler::DoGet<T>(extension + path, LoginHeaders());
    if (!response.success) EngineLog::Error(Format(failurePattern, Format("status {0}", response.statusCode)));
    co_return response.data;
}

}  // namespace

void GameData::Describe(TypeBuilder<GameData>& type) {
    type.Field("id", &GameData::id);
    type.Field("web3CurrencyBalance", &GameData::web3CurrencyBalance);
}

void GameDataList::Describe(TypeBuilder<GameDataList>& type) {
    type.Field("data", &GameDataList::data);
}

Task<std::optional<GameData>> GamesAPI::GetGameData() {
    return Fetch<GameData>("/game?gameId=" + AppInfo::PackageId(), "Error getting game data: {0}");
}

Task<std::optional<GameDataList>> GamesAPI::GetAllGames() {
    return Fetch<GameDataList>("/user/games", "Error getting all games: {0}");
}

}  // namespace sw::TindraWeb3SDK
