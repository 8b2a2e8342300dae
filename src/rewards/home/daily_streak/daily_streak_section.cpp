/*
 * Draws the row of daily tiles and sends the claims for one day or for all waiting days. The
 * section waits for the manager and its first check-in, fetches the list, hands one entry to each
 * tile and collects the claimable ones for the claim-all button. A single claim updates the
 * manager's cache, and the tile's event makes the section redraw from it. A claim-all counts its
 * answers down and asks the server again after the last one.
 */
#include "rewards/home/daily_streak/daily_streak_section.h"

#include "base/format.h"
#include "engine/log/engine_log.h"
#include "rewards/accounts/currency/currency_manager.h"
#include "rewards/core/ui/dialog_window.h"
#include "rewards/core/ui/processing_window.h"
#include "rewards/core/ui/window_manager.h"
#include "rewards/home/daily_streak/daily_streak_manager.h"

namespace sw::TindraWeb3SDK {
namespace {

constexpr auto claimFailedText = "Unable to claim. Try again later.";

void ShowError(const std::optional<std::string>& message) {
    const auto windows = WindowManager::Instance();
    const auto dialog = windows ? windows->GetWindow<DialogWindow>() : nullptr;
    // A missing and an empty message both fall back to the general text. Without a window manager
    // or a dialog nothing is shown.
    if (dialog) dialog->Show("Error", message && !message->empty() ? *message : claimFailedText);
}

Ref<ProcessingWindow> Processing() {
    const auto windows = WindowManager::Instance();
    return windows ? windows->GetWindow<ProcessingWindow>() : nullptr;
}

}  // namespace

void DailyStreakElement::Describe(TypeBuilder<DailyStreakElement>& type) {
    type.Base<Component>();
    type.Field("claimMark", &DailyStreakElement::claimMark);
    type.Field("claimedSprite", &DailyStreakElement::claimedSprite);
    type.Field("unclaimedSprite", &DailyStreakElement::unclaimedSprite);
    type.Field("rewardLabel", &DailyStreakElement::rewardLabel);
    type.Field("dayLabel", &DailyStreakElement::dayLabel);
    type.Field("regularColour", &DailyStreakElement::regularColour);
    type.Field("claimableRewardColour", &DailyStreakElement::claimableRewardColour);
    type.Field("claimButton", &DailyStreakElement::claimButton);
}

// Tiles are reused for different days, so the state is worked out anew on every call. A tile that
// has never had an entry hides itself, and without a manager the day counts as neither claimed,
// current nor claimable.
void DailyStreakElement::UpdateData(std::optional<StreakData> streakData) {
    if (streakData) data = std::move(streakData);
    if (!data) return Object().SetActive(false);
    const auto manager = DailyStreakManager::Instance();
    const bool claimed = manager && manager->IsClaimed(*data);
    const bool current = manager && manager->IsCurrent(*data);
    const bool claimable = manager && manager->IsClaimable(*data);
    if (claimButton) {
        // Redraws happen often; without clearing, each would add another handler and one tap would
        // call Claim several times. Clearing also drops handlers that others have added to this
        // button.
        claimButton->onClick.Clear();
        claimButton->onClick.Subscribe(this, &DailyStreakElement::Claim);
        claimButton->interactable = claimable;
    }
    if (claimMark) claimMark->SetSprite(claimed ? claimedSprite : unclaimedSprite);
    const std::string reward = Format("{0} ORVs", data->reward);
    const std::string day = Format("D{0}", data->streak);
    const Color colour = claimable ? claimableRewardColour : regularColour;
    if (rewardLabel) {
        // Today's tile is set in bold through markup: a reward of 50 on day 3 reads "50 ORVs" and
        // "D3", with both in bold tags if that day is today.
        rewardLabel->SetText(current ? "<b>" + reward + "</b>" : reward);
        rewardLabel->color = colour;
    }
    if (dayLabel) {
        dayLabel->SetText(current ? "<b>" + day + "</b>" : day);
        dayLabel->color = colour;
    }
}

void DailyStreakElement::Claim() {
    const auto manager = DailyStreakManager::Instance();
    // Coming days have no date and cannot be claimed. The flag blocks a second claim from this
    // tile until the first is answered.
    if (!manager || !data || !data->claimDate || claiming) return;
    claiming = true;
    if (const auto processing = Processing()) processing->Show();
    manager->ClaimDailyReward(*data->claimDate, WhileAlive(this, [this](const auto& message, const auto& response) {
        // The manager also calls back when no answer came, so the flag and the processing window
        // are released on failure too.
        claiming = false;
        if (const auto processing = Processing()) processing->Hide();
        OnClaimed(message, response);
    }));
}

void DailyStreakElement::OnClaimed(const std::optional<std::string>& message,
                                   const std::optional<DailyStreakResponse>& response) {
    if (!response) return;
    if (!response->success) return ShowError(message);
    // The section answers this event by handing out the new list, which can give this tile another
    // day: once the first waiting day is claimed, the next one moves into its place. The redraw
    // below therefore uses whatever entry the tile holds by then.
    OnStreakClaimed.Raise(message, response);
    UpdateData();
}

void DailyStreakSection::Describe(TypeBuilder<DailyStreakSection>& type) {
    type.Base<Component>();
    type.Field("elements", &DailyStreakSection::elements);
    type.Field("claimAllButton", &DailyStreakSection::claimAllButton);
    type.Field("claimAllContainer", &DailyStreakSection::claimAllContainer);
    type.Field("canClaimColor", &DailyStreakSection::canClaimColor);
    type.Field("cannotClaimColor", &DailyStreakSection::cannotClaimColor);
    type.Field("claimBg", &DailyStreakSection::claimBg);
    type.Field("claimText", &DailyStreakSection::claimText);
}

void DailyStreakSection::OnStarted() {
    // The container is found through the first tile, so an empty first slot leaves nothing to hide
    // or show.
    parent = elements.empty() || !elements.front() ? nullptr : elements.front()->Object().Parent();
    if (parent) parent->SetActive(false);
    // Always attached, so that the tiles also report when the manager comes late.
    for (const Ref<DailyStreakElement>& element : elements) {
        if (!element) continue;
        // The claimed day leaves the claim-all list, which is built anew from the manager's cache.
        element->OnStreakClaimed.Subscribe(this, [this](const auto&, const auto&) { UpdateData(false); });
    }
    // The first of two waits: for the manager to exist, and then, in UpdateData, for its first
    // check-in to end.
    if (!DailyStreakManager::Instance()) {
        DailyStreakManager::InstanceCreated.Subscribe(this, &DailyStreakSection::OnDataUpdated);
        return;
    }
    UpdateData(true);
}

// Safe to call at any stage, because it drops its earlier waits before it decides whether to wait
// again; without that, repeated calls would pile up subscriptions. When the wait for Initialized
// ends, it goes on without a forced refresh, since the check-in that has just ended normally
// filled the cache.
void DailyStreakSection::UpdateData(bool forceRefresh) {
    DailyStreakManager::InstanceCreated.Unsubscribe(this, &DailyStreakSection::OnDataUpdated);
    const auto manager = DailyStreakManager::Instance();
    if (!manager) return;
    manager->Initialized.Unsubscribe(this, &DailyStreakSection::OnDataUpdated);
    if (!manager->IsInitialized()) {
        manager->Initialized.Subscribe(this, &DailyStreakSection::OnDataUpdated);
        return;
    }
    // The number of slots is the length asked for, so coming days fill the tiles that the waiting
    // days and today leave over.
    manager->CheckIn(static_cast<int>(elements.size()),
                     WhileAlive(this, [this](bool success, const auto& data,
                                             const auto& streaks) { OnStatusFetched(success, data, streaks); }),
                     forceRefresh);
}

void DailyStreakSection::OnStatusFetched(bool success, const std::optional<DailyRewardData>& data,
                                         const std::optional<std::vector<StreakData>>& streaksToDisplay) {
    // A failed fetch leaves the strip as it was: still hidden if nothing has come yet, otherwise
    // with its last content.
    if (!success || !data || !streaksToDisplay || streaksToDisplay->empty()) return;
    const auto manager = DailyStreakManager::Instance();
    if (!manager) return;
    const std::vector<StreakData> list = *streaksToDisplay;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (!elements[i]) continue;
        // Spare tiles are hidden, and entries beyond the last tile are not drawn.
        elements[i]->Object().SetActive(i < list.size());
        if (i < list.size()) elements[i]->UpdateData(list[i]);
    }
    std::vector<StreakData> claimable;
    // Runs over the whole list rather than the tiles, so claim-all also covers waiting days that
    // have no tile: nine claimable entries on seven tiles are nine claims.
    for (const StreakData& entry : list) {
        const bool isClaimable = manager->IsClaimable(entry);
        const bool isClaimed = manager->IsClaimed(entry);
        EngineLog::Info(Format("Streak: {0} isClaimable: {1} isClaimed: {2}", entry.claimDate.value_or(""), isClaimable,
                               isClaimed));
        if (isClaimable && !isClaimed) claimable.push_back(entry);
    }
    if (claimAllButton) {
        claimAllButton->onClick.Clear();
        // The handler keeps its own copy of the claimable days, so it has to be replaced with
        // every new list; an old one would send days that are already claimed.
        claimAllButton->onClick.Subscribe(this, [this, claimable] { ClaimAll(claimable); });
    }
    SetClaimAll(!claimable.empty());
    // Shown last, after the tiles and the button have their content.
    if (parent) parent->SetActive(true);
}

void DailyStreakSection::SetClaimAll(bool canClaim) {
    if (claimBg) claimBg->color = canClaim ? canClaimColor : cannotClaimColor;
    if (claimAllButton) claimAllButton->interactable = canClaim;
    if (claimText) claimText->SetText(canClaim ? "Claim Rewards!" : "Claimed");
}

void DailyStreakSection::ClaimAll(std::vector<StreakData> streaks) {
    const auto manager = DailyStreakManager::Instance();
    // One claim-all at a time: a second would overwrite the count while answers to the first are
    // still due.
    if (!manager || streaks.empty() || pendingClaims > 0) return;
    // Once pressed, it waits for every answer.
    if (claimAllButton) claimAllButton->interactable = false;
    calimAllFailed = false;
    // Set in full before the first request, so that an early answer cannot bring it to zero while
    // claims are still to be sent.
    pendingClaims = static_cast<int>(streaks.size());
    for (std::size_t i = 0; i < streaks.size(); ++i) {
        if (!streaks[i].claimDate) {
            --pendingClaims;
            continue;
        }
        manager->ClaimDailyReward(*streaks[i].claimDate,
                                  WhileAlive(this, [this](const auto& message, const auto& response) {
                                      // Counted down before the comparison, so with three claims
                                      // the answers see 2, 1 and 0, and only the third is the
                                      // last. Refusals and missing answers count as well.
                                      --pendingClaims;
                                      OnClaimed(message, response, pendingClaims == 0);
                                  }));
    }
}

void DailyStreakSection::OnClaimed(const std::optional<std::string>& message,
                                   const std::optional<DailyStreakResponse>& response, bool isLast) {
    if (response) {
        EngineLog::Info(Format("OnClaimed: {0} {1} {2}", message.value_or(""), response->success, isLast));
        if (!response->success) {
            // Stays set through later successes, until the next claim-all resets it. Each refusal
            // also shows its own message.
            calimAllFailed = true;
            ShowError(message);
        }
    }
    if (!isLast) return;
    // All have answered: the balances and the strip show what the server now holds.
    if (const auto currencies = CurrencyManager::Instance()) {
        for (const CurrencyId currency : {CurrencyId::SATS, CurrencyId::ORV, CurrencyId::CP}) {
            currencies->ReadAgain(currency);
        }
    }
    // Forces a new check-in instead of using the cache; the list that comes back decides whether
    // the claim-all button can be pressed again.
    UpdateData(true);
}

}  // namespace sw::TindraWeb3SDK
