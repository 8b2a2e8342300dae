/*
 * Keeps the latest fetch of each currency's history as a task and turns the chosen one into rows.
 * Fetching and building are separate: `ForceGetData` replaces both tasks, while `Refresh` awaits
 * the one held for its currency and passes the answer to `RefreshData`. The window drives the
 * list, as its tab buttons and its show both go through `OnCurrencyButtonClicked`, which ends in
 * `Refresh`. Balance updates refetch at once or mark the list stale, depending on what the window
 * last told `SetShown`.
 */
#include "rewards/accounts/activity/activity_list.h"

#include "rewards/accounts/activity/activity_list_item.h"
#include "rewards/core/session/global_data.h"
#include "rewards/core/settings.h"

namespace sw::TindraWeb3SDK {
namespace {

// The ids serve twice: as the argument of `GetActivity` and as the keys looked up in the balances.
constexpr auto satsId = "1";
constexpr auto orvId = "2";

}  // namespace

void ActivityList::Describe(TypeBuilder<ActivityList>& type) {
    type.Base<Component>();
    type.Field("itemTemplate", &ActivityList::itemTemplate);
    type.Field("itemsContainer", &ActivityList::itemsContainer);
    type.Field("noActivityFound", &ActivityList::noActivityFound);
    type.Field("looks", &ActivityList::looks);
    type.Field("satsButton_active", &ActivityList::satsButton_active);
    type.Field("orvButton_active", &ActivityList::orvButton_active);
    type.Field("satsButton_inactive", &ActivityList::satsButton_inactive);
    type.Field("orvButton_inactive", &ActivityList::orvButton_inactive);
    type.Action("ForceGetData", &ActivityList::ForceGetData);
    type.Action("TestRefresh", &ActivityList::TestRefresh);
}

void ActivityList::OnStarted() {
    itemTemplate->Object().SetActive(false);
    CurrencyManager::OnBalanceCacheUpdated.Subscribe(this, &ActivityList::OnBalancesUpdated);
    if (ILoginProvider::CurrentUser) return ForceGetData();
    GlobalData::OnUserLoggedIn.Subscribe(this, &ActivityList::OnLoggedIn);
}

// Stores the task without waiting for it. `Refresh` awaits the stored task, so switching between
// tabs reuses its answer instead of asking the server again.
void ActivityList::GetSatsData() {
    satsData = ActivityAPI::GetActivity(satsId);
}

void ActivityList::GetOrvData() {
    orvData = ActivityAPI::GetActivity(orvId);
}

void ActivityList::ForceGetData() {
    // Cleared before the fetches start, so that a balance change that comes while they run can
    // mark the list stale again.
    isStale = false;
    GetSatsData();
    GetOrvData();
}

// The first balance seen of a currency is only a baseline. With 100, 100 and 120 in turn, the
// first is stored, the second changes nothing and the third triggers a fetch. A currency missing
// from `balances` keeps its remembered value.
void ActivityList::OnBalancesUpdated(const CurrencyManager::Balances& balances) {
    bool changed = false;
    for (const char* id : {satsId, orvId}) {
        const auto record = balances.find(id);
        if (record == balances.end()) continue;
        const double balance = record->second.balance;
        const auto [seen, isFirst] = seenBalances.try_emplace(id, balance);
        // `try_emplace` leaves an existing entry alone, so this still compares with the earlier
        // balance. It must come before the assignment below.
        if (!isFirst && seen->second != balance) changed = true;
        seen->second = balance;
    }
    if (!changed) return;
    // A hidden list fetches when it is shown next: each fetch carries the whole history.
    if (!isShown) {
        isStale = true;
        return;
    }
    // The fetch goes first, because `Refresh` awaits whichever task is held when it runs.
    ForceGetData();
    Refresh(shownCurrency);
}

void ActivityList::SetShown(bool shown) {
    isShown = shown;
}

void ActivityList::TestRefresh() {
    Refresh(satsId);
}

// Each call takes a number and builds rows only if no later call has begun. If ORV is chosen while
// sats still loads, sats holds 1 and ORV 2, so sats resumes, finds 2 and leaves the rows alone.
// The old rows go before the wait, so they never stand under the other tab.
Task<> ActivityList::Refresh(std::string currencyId) {
    const int number = ++refreshCount;
    shownCurrency = currencyId;
    if (isStale) ForceGetData();
    ClearItems();
    Show(FetchState::Loading);
    // An id that is neither of the two keeps this empty body, and so ends in the empty look, not
    // the failed one.
    std::optional<ActivityData> activity = ActivityData{.data = ActivityBody()};
    if (currencyId == satsId) activity = co_await satsData;
    if (currencyId == orvId) activity = co_await orvData;
    if (number == refreshCount) RefreshData(activity);
}

void ActivityList::ClearItems() {
    // The member is emptied before the rows are destroyed, so it never lists a row that is already
    // gone.
    for (const Ref<ActivityListItem>& item : std::exchange(currentItems, {})) {
        if (item) item->Object().Destroy();
    }
}

// No answer, or one without `data`, counts as failed; an answer with no transactions counts as
// empty. This only adds rows, so `ClearItems` must have run before it, as `Refresh` sees to.
void ActivityList::RefreshData(const std::optional<ActivityData>& activity) {
    if (!activity || !activity->data) return Show(FetchState::Failed);
    const std::vector<TransactionData>& transactions = activity->data->transactions;
    Show(transactions.empty() ? FetchState::Empty : FetchState::Ready);

    for (const TransactionData& transaction : transactions) {
        const Ref<ActivityListItem> item = CopyObjectOf(itemTemplate, itemsContainer);
        item->Object().SetActive(true);
        item->Object().SetLocalScale(Vec3(1));
        // Comparing addresses finds the last row, which gets no divider: of three rows, the first
        // two have one. The loop must go by reference, since a copy would never match `back()`.
        item->Refresh(transaction, &transaction != &transactions.back());
        currentItems.push_back(item);
    }
}

void ActivityList::Show(FetchState state) {
    looks.Show(state);
    if (noActivityFound) noActivityFound->SetActive(state == FetchState::Empty || state == FetchState::Failed);
}

void ActivityPageData::Describe(TypeBuilder<ActivityPageData>& type) {
    type.Field("navBarItem", &ActivityPageData::navBarItem);
}

void ActiivityPage::Describe(TypeBuilder<ActiivityPage>& type) {
    type.Base<BaseWindow<ActivityPageData>>();
    type.Field("activityList", &ActiivityPage::activityList);
    type.Action("RefreshTab", &ActiivityPage::RefreshTab);
}

void ActiivityPage::OnStarted() {
    if (!activityList) return;
    // Both looks of a tab are bound, so a click on the selected tab rebuilds its rows too. The
    // lambda keeps only a pointer, which is valid because the ids are string literals.
    const auto bind = [this](const Ref<Button>& button, const char* currencyId) {
        button->onClick.Subscribe(this, [this, currencyId] { OnCurrencyButtonClicked(currencyId); });
    };
    bind(activityList->satsButton_active, satsId);
    bind(activityList->satsButton_inactive, satsId);
    bind(activityList->orvButton_active, orvId);
    bind(activityList->orvButton_inactive, orvId);
}

// `ForceGetData` leaves the rows alone, so the answers fetched here are drawn by a later
// `Refresh`, such as the one that `OnShown` starts.
void ActiivityPage::Initialize() {
    OnCurrencyButtonClicked(satsId);
    // On a first launch there is no token yet, and the list fetches after the login.
    if (activityList && !TindraWeb3Settings::LoginProvider().GetLoginToken().empty()) activityList->ForceGetData();
    UINavBar::Instance()->RegisterNavbarItem(data.navBarItem);
    SetIsInitialized(true);
}

void ActiivityPage::OnShown() {
    // From here on a balance change refetches at once instead of only marking the list stale.
    if (activityList) activityList->SetShown(true);
    OnCurrencyButtonClicked(satsId);
    BaseWindow::OnShown();
}

void ActiivityPage::OnHidden() {
    if (activityList) activityList->SetShown(false);
    BaseWindow::OnHidden();
}

// The id comes as a copy, so `RefreshTab` can pass `tab` itself although it is assigned here. For
// "1" the active sats and the inactive ORV button show; for any other id it is the other pair.
void ActiivityPage::OnCurrencyButtonClicked(std::string currencyId) {
    if (!activityList) return;
    tab = std::move(currencyId);
    const bool isSats = tab == satsId;
    activityList->satsButton_active->Object().SetActive(isSats);
    activityList->orvButton_inactive->Object().SetActive(isSats);
    activityList->satsButton_inactive->Object().SetActive(!isSats);
    activityList->orvButton_active->Object().SetActive(!isSats);
    activityList->Refresh(tab);
}

}  // namespace sw::TindraWeb3SDK
