#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "rewards/accounts/currency/currency_manager.h"

namespace sw {
class LayoutGroup;
class ParticleEmitter;
class Text;
}  // namespace sw

namespace sw::TindraWeb3SDK {

/// Shows the balance of one currency. A gain plays a burst first, and the new number follows when that has flown.
/// The sats of a player who is linked to the payment service come from there, as a bare number in the first text.
/// Until the balance of this run is known, and while the manager doubts it, the texts show `waitingMark`, never 0;
/// `offlineMark` while the server does not answer either.
class UICurrencyBalanceDisplay final : public Component {
public:
    static constexpr auto waitingMark = "...";
    static constexpr auto offlineMark = "Offline";

    static void Describe(TypeBuilder<UICurrencyBalanceDisplay>& type);

    /// After each write of the texts: the number that they show, or none while they show a mark.
    Event<std::optional<double>> BalanceShownEvent;

    /// Of overlapping updates only the newest writes. Null asks the manager for a refresh.
    void UpdateDisplay(const CurrencyManager::Balances* balances);
    void InitializeDisplay();

    void SetCurrencyId(std::string id);
    /// Every "{n}" in it becomes the balance.
    void SetFormatString(std::string format);
    void AddDisplayText(Ref<Text> text);
    void RemoveDisplayText(Ref<Text> text);
    void RebuildLayout();

protected:
    void OnCreated() override;
    void OnStarted() override;
    void OnEnabled() override;

private:
    /// What one update works from, as the manager's map may change while it waits.
    struct Update {
        int number;
        bool hasBalances;
        std::optional<CurrencyResponse> record;
    };

    void UpdateFromManager();
    Task<> RunUpdate(Update update);
    Task<> ShowPaymentServiceBalance(Update update);
    Task<> ShowPlatformBalance(Update update);
    Task<> CheckBalanceChange(double balance);
    void ShowMissingCurrency();
    void ShowWaiting();
    static const char* WaitingMark();
    bool IsDoubted() const;
    void WriteFirstText(const std::string& text);
    bool IsNewest(const Update& update) const { return update.number == updateCount; }

    std::vector<Ref<Text>> displayTexts;
    std::string currencyId = "1";
    std::string formatString = "Balance: {n}";
    bool isInitialized = false;
    Ref<LayoutGroup> layoutGroup;
    Ref<ParticleEmitter> gainParticles;
    bool started = false;
    /// The last one that was not 0.
    double previousBalance = 0;
    bool isFirstUpdate = true;
    /// A balance that was read in this run is on show, or was.
    bool hasShownBalance = false;
    int updateCount = 0;
};

}  // namespace sw::TindraWeb3SDK
