/*
 * Shows the cached spin history as a list of rows copied from a template object. While enabled,
 * the list listens to the manager's history event, and on being enabled it first draws what is
 * already cached. Each update destroys the old rows and builds new ones, and each row fills in
 * whichever elements it has been given. The empty look follows from the number of rows.
 */
#include "rewards/features/spin_wheel/ui_spin_history.h"

#include "base/date_time.h"
#include "base/format.h"
#include "engine/log/engine_log.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "rewards/features/spin_wheel/spin_wheel_manager.h"

namespace sw::TindraWeb3SDK::SpinWheel::UI {

using Managers::SpinWheelManager;

void UISpinHistoryListItem::Describe(TypeBuilder<UISpinHistoryListItem>& type) {
    type.Base<Component>();
    type.Field("idText", &UISpinHistoryListItem::idText);
    type.Field("amountText", &UISpinHistoryListItem::amountText);
    type.Field("jackpotText", &UISpinHistoryListItem::jackpotText);
    type.Field("dateText", &UISpinHistoryListItem::dateText);
    type.Field("jackpotIcon", &UISpinHistoryListItem::jackpotIcon);
    type.Field("divider", &UISpinHistoryListItem::divider);
}

void UISpinHistoryListItem::Setup(const API::SpinHistoryEntry* entry, bool showDivider) {
    if (!entry) return EngineLog::Warning("UISpinHistoryListItem: Received null SpinHistoryEntry.");
    if (idText) idText->SetText("ID: " + entry->id);
    // The amount has two decimals, so 5 shows as "+5.00 Sats".
    if (amountText) amountText->SetText(Format("+{0:F2} Sats", entry->amount));
    if (jackpotText) jackpotText->SetText(entry->isJackpot ? "Jackpot!" : "Regular");
    if (dateText) {
        try {
            // A time without a zone counts as local.
            const DateTime created = DateTime::Parse(entry->createdAt, DateKind::Local);
            // The row shows UTC: on a device two hours ahead, 14:00 without a zone appears as
            // 12:00.
            dateText->SetText(created.ToUtc().ToString("dd MMM yyyy HH:mm"));
        } catch (const FormatError& error) {
            EngineLog::Warning(
                Format("UISpinHistoryListItem: Failed to parse date '{0}': {1}", entry->createdAt, error));
            // A date that cannot be parsed is shown as it came, so the row is still filled and the
            // elements below are still set.
            dateText->SetText(entry->createdAt);
        }
    }
    if (jackpotIcon) jackpotIcon->SetEnabled(entry->isJackpot);
    if (divider) divider->SetActive(showDivider);
}

void UISpinHistory::Describe(TypeBuilder<UISpinHistory>& type) {
    type.Base<Component>();
    type.Field("listItemTemplate", &UISpinHistory::listItemTemplate);
    type.Field("listContainer", &UISpinHistory::listContainer);
    type.Field("emptyLook", &UISpinHistory::emptyLook);
}

void UISpinHistory::OnCreated() {
    if (!listItemTemplate || !listContainer) {
        EngineLog::Error("UISpinHistory: listItemTemplate or listContainer is not assigned.");
        return;
    }
    // The template is itself a scene object and would show as an extra row. Its copies are
    // switched on one by one in UpdateHistoryUI.
    listItemTemplate->Object().SetActive(false);
}

void UISpinHistory::OnEnabled() {
    SpinWheelManager::OnUserHistoryCacheUpdated.Subscribe(this, &UISpinHistory::UpdateHistoryUI);
    const auto manager = SpinWheelManager::Instance();
    // Events raised while the list was disabled did not reach it, so it catches up from the cache
    // here.
    if (manager && manager->IsInitialCacheComplete()) UpdateHistoryUI(manager->UserHistory());
    // Needed when the call above was skipped, since the empty look would otherwise keep its old
    // state.
    ShowEmptyLook();
}

void UISpinHistory::OnDisabled() {
    SpinWheelManager::OnUserHistoryCacheUpdated.Unsubscribe(this, &UISpinHistory::UpdateHistoryUI);
}

void UISpinHistory::UpdateHistoryUI(const std::vector<API::SpinHistoryEntry>& history) {
    if (!listItemTemplate || !listContainer) return;
    // The member is emptied before the rows are destroyed, so it holds just the new rows
    // afterwards.
    for (const Ref<UISpinHistoryListItem>& item : std::exchange(spawnedItems, {})) {
        if (item) item->Object().Destroy();
    }
    for (std::size_t i = 0; i < history.size(); ++i) {
        const Ref<UISpinHistoryListItem> item = CopyObjectOf(listItemTemplate, listContainer);
        item->Object().SetActive(true);
        // With three entries the first two rows get a divider and the last does not.
        item->Setup(&history[i], i + 1 < history.size());
        spawnedItems.push_back(item);
    }
    ShowEmptyLook();
}

void UISpinHistory::ShowEmptyLook() {
    if (emptyLook) emptyLook->SetActive(spawnedItems.empty());
}

}  // namespace sw::TindraWeb3SDK::SpinWheel::UI
