/*
 * Draws one savings slot from the jar whose id matches its option and binds the slot's button to
 * what the player can do next. A login asks JarsManager to refresh its caches; UpdateDisplay then
 * runs on a cache update, on enabling and on each frame, looks the jar up anew and derives the
 * state from its release time. RefreshClaimButton turns that state into a label and a click
 * handler, either StartSaving or ClaimStake. The isClaiming flag keeps those redraws from enabling
 * the button while a claim is still waiting for its answer.
 */
#include "rewards/features/jars/ui_locked_jar_display.h"

#include "base/date_time.h"
#include "base/format.h"
#include "base/text.h"
#include "engine/log/engine_log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "rewards/core/session/global_data.h"
#include "rewards/features/jars/jars_manager.h"
#include "rewards/features/jars/ui_lock_sats_screen.h"
#include "rewards/features/jars/ui_toggle_area.h"

namespace sw::TindraWeb3SDK::LockSats {

void UILockedJarDisplay::Describe(TypeBuilder<UILockedJarDisplay>& type) {
    type.Base<Component>();
    type.Field("option", &UILockedJarDisplay::option);
    type.Field("noStakeState", &UILockedJarDisplay::noStakeState);
    type.Field("stakedState", &UILockedJarDisplay::stakedState);
    type.Field("amountLockedText", &UILockedJarDisplay::amountLockedText);
    type.Field("estimatedReturnText", &UILockedJarDisplay::estimatedReturnText);
    type.Field("unlockTimeText", &UILockedJarDisplay::unlockTimeText);
    type.Field("claimButton", &UILockedJarDisplay::claimButton);
    type.Field("buttonClaimText", &UILockedJarDisplay::buttonClaimText);
}

std::string UILockedJarDisplay::OptionId() const {
    // Jar ids are matched against the option's number as text, so Option3 looks for the jar with
    // id "3". Renumbering the enum would point slots at other jars.
    return Format("{0}", static_cast<int>(option));
}

void UILockedJarDisplay::OnCreated() {
    GlobalData::OnUserLoggedIn.Subscribe(this, &UILockedJarDisplay::OnUserLoggedIn);
}

void UILockedJarDisplay::OnUserLoggedIn(const std::optional<User>&) {
    const auto manager = JarsManager::Instance();
    if (!manager) return;
    manager->RefreshUserJarsCacheAsync();
    manager->RefreshStakingOptionsCacheAsync();
}

void UILockedJarDisplay::OnStarted() {
    JarsManager::OnUserJarsCacheUpdated.Subscribe(this, &UILockedJarDisplay::UpdateDisplay);
}

void UILockedJarDisplay::OnEnabled() {
    const auto manager = JarsManager::Instance();
    if (manager && manager->IsInitialCacheComplete()) UpdateDisplay(manager->UserJars());
}

void UILockedJarDisplay::OnFrame() {
    if (const auto manager = JarsManager::Instance()) UpdateDisplay(manager->UserJars());
}

// The jars passed in are ignored; the lookup by OptionId decides. Without a manager the slot looks
// the same as one without a jar.
void UILockedJarDisplay::UpdateDisplay(const std::vector<Jar>&) {
    const auto manager = JarsManager::Instance();
    const std::optional<Jar> jar = manager ? manager->GetJarById(OptionId()) : std::nullopt;
    if (!jar) {
        if (noStakeState) noStakeState->SetActive(true);
        if (stakedState) stakedState->SetActive(false);
        state = StakingState::PRE_STAKE;
        // A slot whose jar was claimed elsewhere leads to the Lock tab again.
        if (claimButton && !isClaiming) claimButton->interactable = true;
        return RefreshClaimButton(state);
    }
    if (noStakeState) noStakeState->SetActive(false);
    if (stakedState) stakedState->SetActive(true);
    if (amountLockedText) amountLockedText->SetText(Format("Locked: {0:F1} SATS", jar->amount));
    if (estimatedReturnText) estimatedReturnText->SetText(Format("Return: {0:F1} SATS", jar->expectedReturn));

    // A release time that cannot be read never counts as reached.
    const std::optional<DateTime> release = DateTime::TryParse(jar->releaseTime, DateKind::Local);
    // Empty when the release time did not parse, which leaves the slot in STAKING with a blank
    // countdown and a disabled button. With a release at 12:00 it holds 2h 30m at 09:30, and zero
    // at 12:00 sharp, which already counts as released.
    const std::optional<TimeSpan> left =
        release ? std::optional(*release - DateTime::Now()) : std::optional<TimeSpan>();
    const bool isReleased = left && left->Ticks() <= 0;
    if (unlockTimeText) {
        unlockTimeText->SetText(!left || isReleased ? std::string()
                                                    : "Finishes in\n\n<b>" + FormatTimeSpan(*left) + "</b>");
    }
    if (claimButton) claimButton->interactable = isReleased && !isClaiming;
    state = isReleased ? StakingState::READY_TO_CLAIM : StakingState::STAKING;
    RefreshClaimButton(state);
}

void UILockedJarDisplay::RefreshClaimButton(StakingState newState) {
    if (!claimButton) return;
    // UpdateDisplay gets here on every frame, so the old handler must go first; otherwise handlers
    // would pile up and one click would start many actions. This also drops handlers that other
    // code put on the button.
    claimButton->onClick.Clear();
    const auto setLabel = [this](std::string_view text) {
        if (buttonClaimText) buttonClaimText->SetText(text);
    };
    switch (newState) {
        case StakingState::READY_TO_CLAIM:
            setLabel("Click to claim!");
            claimButton->onClick.Subscribe(this, [this] { ClaimStake(); });
            break;
        case StakingState::STAKING: setLabel("Waiting for your rewards..."); break;
        case StakingState::PRE_STAKE:
            setLabel("Click to start saving!");
            claimButton->onClick.Subscribe(this, &UILockedJarDisplay::StartSaving);
            break;
    }
}

void UILockedJarDisplay::StartSaving() {
    const auto screen = UILockSatsScreen::Instance();
    if (!screen) return;
    // Options count from 1 and toggle items from 0, so Option2 selects item 1.
    if (screen->daysToLock) screen->daysToLock->SetSelectedItem(static_cast<int>(option) - 1);
    screen->OnClickLockSatsTab();
}

std::string UILockedJarDisplay::FormatTimeSpan(TimeSpan span) {
    if (span.Ticks() <= 0) return "Now";
    std::string text;
    if (span.Days() > 0) text += Format("{0}d ", span.Days());
    // Hours are left out only when there are no days either: a day and 5 minutes gives "1d 0h 5m",
    // 59 minutes gives "59m", and 30 seconds gives "0m".
    if (span.Hours() <= 0 && span.Days() <= 0) {
        text += Format("{0}m", span.Minutes());
    } else {
        text += Format("{0}h {1}m", span.Hours(), span.Minutes());
    }
    return Trim(text);
}

Task<> UILockedJarDisplay::ClaimStake() {
    const auto manager = JarsManager::Instance();
    const std::optional<Jar> jar = manager ? manager->GetJarById(OptionId()) : std::nullopt;
    if (!jar || isClaiming) co_return;
    // Set before the first suspension, so that a second call during the request ends at the check
    // above. The local jar is a value of its own, so its id stays usable if the cache is refreshed
    // meanwhile.
    isClaiming = true;
    claimButton->interactable = false;
    const auto screen = UILockSatsScreen::Instance();
    if (screen) screen->ShowWaitingPanel("Claiming Sats...", "Please wait a moment...");
    const std::optional<UnstakeResponse> response = co_await manager->UnstakeAsync(jar->id);
    isClaiming = false;
    // Holds only until the next UpdateDisplay, which decides again from the jar then in the cache.
    claimButton->interactable = true;
    if (!screen) co_return;
    // An answer with an amount of zero is reported as a failure, just like no answer.
    if (response && response->amount > 0) {
        screen->PlayClaimedParticles();
        screen->ShowWaitingResult(true, "Claimed " + ToText(response->amount) + " Sats", "Claim");
        co_return;
    }
    EngineLog::Error("Failed to claim from jar " + jar->id);
    screen->ShowWaitingResult(false, "Failed to claim from jar " + jar->id, "");
}

}  // namespace sw::TindraWeb3SDK::LockSats
