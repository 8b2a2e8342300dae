#include "rewards/accounts/payout/ui_exchange_screen.h"

#include "base/format.h"
#include "base/parse.h"
#include "rewards/accounts/currency/currency_manager.h"
#include "rewards/accounts/payout/payout_api.h"
#include "rewards/core/api/analytics.h"

namespace sw::TindraWeb3SDK {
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
    type.Field("busyColor", &UIExchangeScreen::busyColor);
    type.Field("successColor", &UIExchangeScreen::successColor);
    type.Field("errorColor", &UIExchangeScreen::errorColor);
    type.Action("UpdateExchangeRate", &UIExchangeScreen::UpdateExchangeRate);
}

void UIExchangeScreen::OnStarted() {
    exchangeButton->onClick.Subscribe(this, &UIExchangeScreen::Exchange);
    inputField->onValueChanged.Subscribe(this, [this](const std::string&) { UpdateButton(); });
    CurrencyManager::OnBalanceCacheUpdated.Subscribe(this,
                                                     [this](const CurrencyManager::Balances&) { UpdateButton(); });
}

void UIExchangeScreen::Initialize() {
    UINavBar::Instance()->RegisterNavbarItem(data.navBarItem);
    SetIsInitialized(true);
}

void UIExchangeScreen::OnShown() {
    if (!hint) hint = {statusText->GetText(), statusText->color};
    if (!guard.IsInFlight()) {
        inputField->SetTextWithoutNotify("");
        SetStatus(hint->first, hint->second);
    }
    UpdateButton();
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
    if (numORV < 1 && !guard.IsInFlight()) co_return SetStatus("Error: Enter a whole number of ORV", errorColor);
    if (!guard.TryBegin()) co_return;

    UpdateButton();
    SetStatus("Status: exchanging...", busyColor);
    const Task<> exchange = SendExchange(numORV);
    exchange.Then(this, [this] {
        guard.End();
        UpdateButton();
    });
    co_await exchange;
}

Task<> UIExchangeScreen::SendExchange(int numORV) {
    const auto answer = co_await PayoutAPI::Exhchange(numORV);
    const auto manager = CurrencyManager::Instance();
    if (answer && !answer->error.empty()) co_return SetStatus("Error: " + answer->error, errorColor);

    if (answer && answer->success) {
        SetStatus("Status: success!", successColor);
        AnalyticsManager::LogEvent("user_exchanged_orv_for_sats", {{"amountORV", ToText(numORV)}});
        manager->ReadAgain(CurrencyId::SATS);
        manager->ReadAgain(CurrencyId::ORV);
    } else {
        // The answer was lost, and the exchange may have taken place: the balances tell the player whether to try
        // again, once they have been read.
        SetStatus("Error", errorColor);
        manager->DoubtBalance(CurrencyId::SATS);
        manager->DoubtBalance(CurrencyId::ORV);
    }
    manager->RefreshBalanceCacheAsync();
}

void UIExchangeScreen::UpdateButton() {
    const auto manager = CurrencyManager::Instance();
    const bool hasNoOrv = manager && manager->BalanceCache().contains(CurrencyIdText(CurrencyId::ORV)) &&
                          manager->GetBalanceForCurrency(CurrencyId::ORV) < 1;
    const bool isWhole = TryParseInt(inputField->GetText()).value_or(0) >= 1;
    exchangeButton->interactable = !guard.IsInFlight() && isWhole && !hasNoOrv;
}

void UIExchangeScreen::SetStatus(std::string_view text, Color color) {
    statusText->SetText(text);
    statusText->color = color;
}

}  // namespace sw::TindraWeb3SDK
