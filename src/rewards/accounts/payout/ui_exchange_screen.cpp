#include "rewards/accounts/payout/ui_exchange_screen.h"

#include "base/format.h"
#include "base/parse.h"
#include "rewards/accounts/currency/currency_manager.h"
#include "rewards/accounts/payout/payout_api.h"
#include "rewards/core/api/analytics.h"

namespace sw::TindraWeb3SDK {
namespace {

constexpr float greyLevel = 144.0f / 255;
constexpr Color grey{greyLevel, greyLevel, greyLevel, 1};
constexpr Color green{0, 1, 0, 1};
constexpr Color red{1, 0, 0, 1};

}  // namespace

void UIExchangeScreenData::Describe(TypeBuilder<UIExchangeScreenData>& type) {
    type.Field("navBarItem", &UIExchangeScreenData::navBarItem);
}

void UIExchangeScreen::Describe(TypeBuilder<UIExchangeScreen>& type) {
    type.Base<BaseWindow<UIExchangeScreenData>>();
    type.Field("inputField", &UIExchangeScreen::inputField);
    type.Field("exchangeButton", &UIExchangeScreen::exchangeButton);
    type.Field("statusText", &UIExchangeScreen::statusText);
    type.Field("exchangeRateText", &UIExchangeScreen::exchangeRateText);
    type.Field("rateLooks", &UIExchangeScreen::rateLooks);
    type.Action("UpdateExchangeRate", &UIExchangeScreen::UpdateExchangeRate);
}

void UIExchangeScreen::OnStarted() {
    exchangeButton->onClick.Subscribe(this, &UIExchangeScreen::Exchange);
}

void UIExchangeScreen::Initialize() {
    UINavBar::Instance()->RegisterNavbarItem(data.navBarItem);
    SetIsInitialized(true);
}

void UIExchangeScreen::OnShown() {
    UpdateExchangeRate();
    BaseWindow::OnShown();
}

Task<> UIExchangeScreen::UpdateExchangeRate() {
    if (!hasRate) rateLooks.Show(FetchState::Loading);
    const auto answer = co_await PayoutAPI::GetExchangeRate();
    if (answer && answer->success && answer->data->rate) {
        exchangeRateText->SetText(ToText(answer->data->rate));
        hasRate = true;
    }
    rateLooks.Show(hasRate ? FetchState::Ready : FetchState::Failed);
}

Task<> UIExchangeScreen::Exchange() {
    const int numORV = TryParseInt(inputField->GetText()).value_or(0);
    if (numORV < 1 && !guard.IsInFlight()) co_return SetStatus("Error", red);
    if (!guard.TryBegin()) co_return;

    exchangeButton->interactable = false;
    SetStatus("Status: exchanging...", grey);
    const Task<> exchange = SendExchange(numORV);
    exchange.Then(this, [this] {
        guard.End();
        exchangeButton->interactable = true;
    });
    co_await exchange;
}

Task<> UIExchangeScreen::SendExchange(int numORV) {
    const auto answer = co_await PayoutAPI::Exhchange(numORV);
    if (answer && !answer->error.empty()) co_return SetStatus("Error: " + answer->error, grey);

    if (answer && answer->success) {
        SetStatus("Status: success!", green);
        AnalyticsManager::LogEvent("user_exchanged_orv_for_sats", {{"amountORV", ToText(numORV)}});
    } else {
        SetStatus("Error", red);
    }
    // Also when the answer was lost: the balances then tell the player whether to try again.
    CurrencyManager::Instance()->RefreshBalanceCacheAsync();
}

void UIExchangeScreen::SetStatus(std::string_view text, Color color) {
    statusText->SetText(text);
    statusText->color = color;
}

}  // namespace sw::TindraWeb3SDK
