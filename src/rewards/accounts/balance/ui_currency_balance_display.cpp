/*
 * Turns balance changes into text. Login, cache, doubt and connection events and the setters lead,
 * while a manager exists, to UpdateDisplay, which copies what it needs into a numbered Update and
 * starts RunUpdate. That takes the sats of a linked player from the payment service and other
 * balances from the manager's record. Both paths wait on tasks, so they compare the update's
 * number with updateCount before they write a balance and drop out when a newer one has begun.
 * previousBalance, isFirstUpdate and hasShownBalance carry over between updates and decide whether
 * a gain plays a burst and what stands in for an unknown number.
 */
#include "rewards/accounts/balance/ui_currency_balance_display.h"

#include <algorithm>

#include "base/format.h"
#include "base/rounding.h"
#include "base/text.h"
#include "engine/particles/particle_emitter.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "rewards/accounts/payment/zbd_controller.h"
#include "rewards/core/network/request_handler.h"
#include "rewards/core/session/global_data.h"
#include "rewards/core/settings.h"

namespace sw::TindraWeb3SDK {
namespace {

constexpr auto satsId = "1";
constexpr int mostDecimals = 15;
constexpr int mostParticles = 10;
constexpr double burstSeconds = 1.4;
constexpr double layoutDelaySeconds = 0.1;

bool IsPaymentServiceReady() {
    const auto controller = ZBD::ZBDController::Instance();
    return controller && controller->initialized;
}

// Readiness is tested after the wait for the user, so it is current when the answer is given.
// While the service is not ready the answer is false, even with nobody signed in. Once it is
// ready, a missing user throws, which RunUpdate catches and logs.
Task<bool> IsPaidByPaymentService() {
    const std::optional<User> user = co_await TindraWeb3Settings::LoginProvider().GetCurrentUser(false);
    if (!IsPaymentServiceReady()) co_return false;
    if (!user) throw InvalidOperationError("No user is signed in.");
    co_return !user->zbdRewardId.empty();
}

}  // namespace

void UICurrencyBalanceDisplay::Describe(TypeBuilder<UICurrencyBalanceDisplay>& type) {
    type.Base<Component>();
    type.Field("displayTexts", &UICurrencyBalanceDisplay::displayTexts);
    type.Field("currencyId", &UICurrencyBalanceDisplay::currencyId);
    type.Field("formatString", &UICurrencyBalanceDisplay::formatString);
    type.Field("gainParticles", &UICurrencyBalanceDisplay::gainParticles);
}

void UICurrencyBalanceDisplay::OnCreated() {
    std::erase(displayTexts, nullptr);
    if (displayTexts.empty()) EngineLog::Warning("No text elements are assigned to UICurrencyBalanceDisplay");
    if (currencyId.empty()) {
        EngineLog::Warning("Currency ID not set in UICurrencyBalanceDisplay, defaulting to '1'");
        currencyId = satsId;
    }
}

void UICurrencyBalanceDisplay::OnStarted() {
    GlobalData::OnUserLoggedIn.Subscribe(this, &UICurrencyBalanceDisplay::UpdateFromManager);
    CurrencyManager::OnBalanceCacheUpdated.Subscribe(
        this, [this](const CurrencyManager::Balances& balances) { UpdateDisplay(&balances); });
    CurrencyManager::OnBalanceDoubtChanged.Subscribe(this, &UICurrencyBalanceDisplay::UpdateFromManager);
    RequestHandler::OnServerReachedChanged.Subscribe(
        this, [this] { CurrencyManager::Instance() ? UpdateFromManager() : ShowWaiting(); });
    layoutGroup = GetComponent<LayoutGroup>();

    // In a window it starts at the first show, long after the events that it would otherwise wait for.
    const auto manager = CurrencyManager::Instance();
    if (IsPaymentServiceReady() || (manager && manager->BalanceCache().contains(currencyId))) {
        UpdateFromManager();
    } else {
        ShowWaiting();
    }
    started = true;
}

void UICurrencyBalanceDisplay::OnEnabled() {
    // Enabling that comes before OnStarted draws nothing, as the subscriptions and the layout
    // group are not in place yet.
    if (!started) return;
    // Without a manager the update carries no balances, yet linked sats can still be shown, since
    // they are asked of the payment service.
    CurrencyManager::Instance() ? UpdateFromManager() : UpdateDisplay(nullptr);
}

void UICurrencyBalanceDisplay::InitializeDisplay() {
    // Without a manager isInitialized stays false, so a later call can still do the work.
    if (isInitialized || !CurrencyManager::Instance()) return;
    UpdateFromManager();
    isInitialized = true;
}

void UICurrencyBalanceDisplay::SetCurrencyId(std::string id) {
    currencyId = std::move(id);
    UpdateFromManager();
}

void UICurrencyBalanceDisplay::SetFormatString(std::string format) {
    formatString = std::move(format);
    UpdateFromManager();
}

void UICurrencyBalanceDisplay::AddDisplayText(Ref<Text> text) {
    if (!text || std::ranges::count(displayTexts, text) > 0) return;
    displayTexts.push_back(text);
    UpdateFromManager();
}

void UICurrencyBalanceDisplay::RemoveDisplayText(Ref<Text> text) {
    if (text) std::erase(displayTexts, text);
}

void UICurrencyBalanceDisplay::RebuildLayout() {
    if (layoutGroup) layoutGroup->InvalidateLayout();
}

void UICurrencyBalanceDisplay::UpdateFromManager() {
    if (const auto manager = CurrencyManager::Instance()) UpdateDisplay(&manager->BalanceCache());
}

void UICurrencyBalanceDisplay::UpdateDisplay(const CurrencyManager::Balances* balances) {
    // With no texts the count is not raised either, so an update that is already waiting stays the
    // newest.
    if (displayTexts.empty()) return;
    Update update{.number = ++updateCount, .hasBalances = balances != nullptr};
    if (balances && balances->contains(currencyId)) update.record = balances->at(currencyId);
    RunUpdate(std::move(update));
}

Task<> UICurrencyBalanceDisplay::RunUpdate(Update update) {
    try {
        // The currency is compared first, so other currencies do not ask for the user and cannot
        // fail because nobody is signed in.
        const bool isLinked = currencyId == satsId && co_await IsPaidByPaymentService();
        if (!IsNewest(update)) co_return;
        co_await (isLinked ? ShowPaymentServiceBalance(update) : ShowPlatformBalance(update));
    } catch (const CancelledError&) {
        // Cancellation passes on to the task's result and is not logged as an error.
        throw;
    } catch (const std::exception& error) {
        EngineLog::Error(Format("[UICurrencyBalanceDisplay] Error updating display: {0}", error));
        // After an error the texts stay as they are, unless balances were given and this currency
        // was not among them.
        if (update.hasBalances && !update.record && IsNewest(update)) ShowMissingCurrency();
    }
}

Task<> UICurrencyBalanceDisplay::ShowPaymentServiceBalance(Update update) {
    const ZBD::ZBDUserSummary summary = co_await ZBD::ZBDController::Instance()->GetUserSummary();
    if (!IsNewest(update)) co_return;
    const bool isKnown = summary.success && summary.data && summary.data->limitedAchievement;
    // A doubt outranks a good answer. When the service gives no figure, the mark is shown until
    // some balance has been on show; after that previousBalance stands in.
    if (IsDoubted() || (!isKnown && !hasShownBalance)) {
        WriteFirstText(WaitingMark());
        BalanceShownEvent.Raise(std::nullopt);
    } else if (isKnown) {
        hasShownBalance = true;
        const auto sats = summary.data->limitedAchievement->rewardsBalance / ZBD::millisatsPerSat;
        WriteFirstText(ToText(sats));
        BalanceShownEvent.Raise(static_cast<double>(sats));
    } else {
        WriteFirstText(ToText(previousBalance));
        BalanceShownEvent.Raise(previousBalance);
    }
    if (update.record) co_await CheckBalanceChange(update.record->balance);
}

Task<> UICurrencyBalanceDisplay::ShowPlatformBalance(Update update) {
    if (!update.hasBalances) {
        // The refresh is not awaited: what it reads comes back as a new update through
        // OnBalanceCacheUpdated.
        if (const auto manager = CurrencyManager::Instance()) manager->RefreshBalanceCacheAsync();
        co_return EngineLog::Warning("[UICurrencyBalanceDisplay] Balances is null");
    }
    if (!update.record) co_return ShowMissingCurrency();
    if (IsDoubted()) co_return ShowWaiting();

    const double balance = update.record->balance;
    // Waits out a burst before the texts change. isFirstUpdate is cleared after this call, so the
    // first balance does not count as a gain. A newer update may begin during the wait, and the
    // texts are then left to it.
    co_await CheckBalanceChange(balance);
    if (!IsNewest(update)) co_return;
    isFirstUpdate = false;
    hasShownBalance = true;
    // A zero is shown but not remembered. After 20 and then 0, a balance of 15 is compared with 20
    // and plays no burst, while 25 counts as a gain of 5.
    if (balance != 0) previousBalance = balance;

    // The limits keep the format valid for odd records: 2 decimals give "F2", -1 gives "F0" and 20
    // gives "F15".
    const std::string form = Format("F{0}", std::clamp(update.record->decimals, 0, mostDecimals));
    const std::string line = Replace(formatString, "{n}", ToText(balance, form));
    for (const Ref<Text>& text : displayTexts) {
        if (text) text->SetText(line);
    }
    BalanceShownEvent.Raise(balance);
    // No check for a newer update is needed after this wait, as the layout is fitted to whatever
    // the texts hold by then.
    co_await GameDelay(layoutDelaySeconds);
    RebuildLayout();
}

Task<> UICurrencyBalanceDisplay::CheckBalanceChange(double balance) {
    if (balance <= previousBalance || !gainParticles || isFirstUpdate) co_return;
    const auto gain = static_cast<float>(balance - previousBalance);
    // One particle for each unit gained, within limits: a gain of 5 gives 5, a gain of 0.3 rounds
    // to 0 and is raised to 1, and a gain of 500 is cut to 10.
    gainParticles->SetBurst(0, {.count = std::clamp(RoundToInt(gain), 1, mostParticles)});
    gainParticles->Play();
    // Stored before the wait, so that an update that arrives during the burst compares with the
    // new balance and does not play the same gain again.
    if (balance != 0) previousBalance = balance;
    co_await Delay(burstSeconds);
}

void UICurrencyBalanceDisplay::ShowMissingCurrency() {
    EngineLog::Warning("[UICurrencyBalanceDisplay] Currency ID " + currencyId + " not found in balances");
    if (!hasShownBalance) return ShowWaiting();
    WriteFirstText(ToText(previousBalance));
    BalanceShownEvent.Raise(previousBalance);
}

const char* UICurrencyBalanceDisplay::WaitingMark() {
    return RequestHandler::IsServerReached() ? waitingMark : offlineMark;
}

void UICurrencyBalanceDisplay::ShowWaiting() {
    const std::string line = Replace(formatString, "{n}", WaitingMark());
    for (const Ref<Text>& text : displayTexts) {
        if (text) text->SetText(line);
    }
    BalanceShownEvent.Raise(std::nullopt);
}

// Without a manager nothing is in doubt.
bool UICurrencyBalanceDisplay::IsDoubted() const {
    const auto manager = CurrencyManager::Instance();
    return manager && manager->IsBalanceDoubted(currencyId);
}

void UICurrencyBalanceDisplay::WriteFirstText(const std::string& text) {
    // The list is checked again here because the last text may have been removed while the update
    // waited. The callers raise their event either way.
    if (!displayTexts.empty() && displayTexts.front()) displayTexts.front()->SetText(text);
}

}  // namespace sw::TindraWeb3SDK
