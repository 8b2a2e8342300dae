#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/task.h"
#include "rewards/core/api/currency_records.h"

namespace sw::TindraWeb3SDK {

struct GameData {
    static void Describe(TypeBuilder<GameData>& type);

    std::string id;
    std::vector<CurrencyResponse> web3CurrencyBalance;
};

struct GameDataList {
    static void Describe(TypeBuilder<GameDataList>& type);

    std::vector<GameData> data;
};

/// A failure is logged and gives nothing.
class GamesAPI {
public:
    static Task<std::optional<GameData>> GetGameData();
    static Task<std::optional<GameDataList>> GetAllGames();
};

}  // namespace sw::TindraWeb3SDK
