#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "rewards/accounts/activity/activity_api.h"
#include "rewards/accounts/currency/currency_manager.h"
#include "rewards/core/ui/base_window.h"
#include "rewards/core/ui/fetch_looks.h"
#include "rewards/core/ui/ui_nav_bar.h"

namespace sw::TindraWeb3SDK {

class ActiivityPage;
class ActivityListItem;

/// Holds the latest fetch of the sats and the ORV history, and builds the rows of one of them.
/// It belongs on an object that stays active, outside its window, or it would miss the login. When a balance changes
/// while its window is shown, it fetches again and rebuilds the rows that it built last; while the window is hidden, it
/// fetches at the next show.
class ActivityList final : public Component {
public:
    static void Describe(TypeBuilder<ActivityList>& type);

    // These fetch, and leave the rows as they are.
    void GetSatsData();
    void GetOrvData();
    void ForceGetData();

    /// Builds the rows from that currency's latest fetch. Of overlapping calls the last one counts.
    Task<> Refresh(std::string currencyId);
    void TestRefresh();
    void ClearItems();
    /// Told by the window as it shows and hides.
    void SetShown(bool shown);
    void RefreshData(const std::optional<ActivityData>& activity);

    // Each tab has a button for when it is selected, and one for when it is not.
    Ref<Button> satsButton_active;
    Ref<Button> orvButton_active;
    Ref<Button> satsButton_inactive;
    Ref<Button> orvButton_inactive;

protected:
    void OnStarted() override;

private:
    using Fetch = Task<std::optional<ActivityData>>;

    void OnLoggedIn() { ForceGetData(); }
    void OnBalancesUpdated(const CurrencyManager::Balances& balances);
    void Show(FetchState state);

    Ref<ActivityListItem> itemTemplate;
    Ref<SceneObject> itemsContainer;
    /// Shown without rows. It holds the empty and the failed look.
    Ref<SceneObject> noActivityFound;
    FetchLooks looks;
    Fetch satsData = CompletedTask<std::optional<ActivityData>>({});
    Fetch orvData = satsData;
    std::vector<Ref<ActivityListItem>> currentItems;
    int refreshCount = 0;
    std::string shownCurrency;
    std::map<std::string, double> seenBalances;
    bool isShown = false;
    /// A balance changed since the last fetch.
    bool isStale = false;
};

struct ActivityPageData {
    static void Describe(TypeBuilder<ActivityPageData>& type);

    NavbarItem<ActiivityPage> navBarItem;
};

/// The history window. A show opens the sats tab and fetches nothing.
class ActiivityPage final : public BaseWindow<ActivityPageData> {
public:
    static void Describe(TypeBuilder<ActiivityPage>& type);

    void OnCurrencyButtonClicked(std::string currencyId);
    /// For the button that follows the list's `ForceGetData`.
    void RefreshTab() { OnCurrencyButtonClicked(tab); }

protected:
    void OnStarted() override;
    void Initialize() override;
    void OnShown() override;
    void OnHidden() override;

private:
    Ref<ActivityList> activityList;
    std::string tab;
};

}  // namespace sw::TindraWeb3SDK
