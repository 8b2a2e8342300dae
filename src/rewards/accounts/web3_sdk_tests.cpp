#include "rewards/accounts/web3_sdk_tests.h"

#include "base/format.h"
#include "engine/log/engine_log.h"
#include "engine/system/app_info.h"
#include "rewards/accounts/currency/currency_api.h"
#include "rewards/core/api/games_api.h"
#include "rewards/core/api/user_api.h"

namespace sw::TindraWeb3SDK {
namespace {

constexpr int testAmount = 100;

void Report(std::string_view call, bool succeeded) {
    EngineLog::Info(Format("{0} Test: {1}", call, succeeded ? "Success" : "Failed"));
}

void Report(std::string_view call, const CurrencyAPI::Balance& response) {
    Report(call, response.success);
}

void Report(std::string_view call, const std::optional<User>& user) {
    Report(call, user && !user->id.empty());
}

}  // namespace

void Web3SDKTests::Describe(TypeBuilder<Web3SDKTests>& type) {
    type.Base<Component>();
    type.Action("RunAllTests", &Web3SDKTests::RunAllTests);
}

void Web3SDKTests::OnCreated() {
    TEST_GAME_ID = AppInfo::PackageId();
}

Task<> Web3SDKTests::RunAllTests() {
    EngineLog::Info("Starting Web3SDK Tests...");
    EngineLog::Info("Running User Tests...");
    co_await RunUserTests();
    EngineLog::Info("Running Game Tests...");
    co_await RunGameTests();
    EngineLog::Info("Running Currency Tests...");
    co_await RunCurrencyTests();
    EngineLog::Info("All tests completed!");
}

Task<> Web3SDKTests::RunUserTests() {
    Report("GetUser", co_await UserAPI::GetUser());
    Report("GetUser Invalid", co_await UserAPI::GetUser());
}

Task<> Web3SDKTests::RunGameTests() {
    TEST_GAME_ID = AppInfo::PackageId();
    Report("GetGame", (co_await GamesAPI::GetGameData()).has_value());
    Report("GetAllGames", (co_await GamesAPI::GetAllGames()).has_value());
}

Task<> Web3SDKTests::RunCurrencyTests() {
    const std::string gameId = TEST_GAME_ID;
    Report("GetBalance", co_await CurrencyAPI::GetBalance(TEST_CURRENCY_ID, gameId));
    Report("SpendCurrency", co_await CurrencyAPI::SpendCurrency(TEST_CURRENCY_ID, gameId, testAmount));
    Report("AddCurrencyFromOffer",
           co_await CurrencyAPI::AddCurrencyFromOffer(TEST_OFFER_ID, TEST_CURRENCY_ID, gameId, testAmount));
    Report("SetPending", co_await CurrencyAPI::SetPending(TEST_CURRENCY_ID, gameId, testAmount));
    Report("GivePending", co_await CurrencyAPI::GivePending(TEST_CURRENCY_ID, gameId, testAmount));
    Report("SetLost", co_await CurrencyAPI::SetLost(TEST_CURRENCY_ID, gameId, testAmount));
    Report("RedeemLost", co_await CurrencyAPI::RedeemLost(TEST_CURRENCY_ID, gameId, testAmount));
}

}  // namespace sw::TindraWeb3SDK
