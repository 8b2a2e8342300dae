/*
 * Loads the referral window's data and shows the areas that have something in them. `LoadAllData`
 * asks for the eligibility first, and its callback starts four independent requests: code,
 * referrer, referrals and rewards. The first three compare their answer with a cached copy, and
 * only a change updates the texts or rows and calls `RefreshUI`; the rewards are rebuilt whenever
 * a list comes. `RefreshUI` works from the cached state alone, so the answers may come in any
 * order. Flags keep a load, a rewards request or a refresh from overlapping with itself.
 */
#include "rewards/home/referral/referral_window.h"

#include "base/format.h"
#include "engine/input/input.h"
#include "engine/log/engine_log.h"
#include "engine/ui/ui_rect.h"
#include "rewards/accounts/profile/player_profile_manager.h"
#include "rewards/core/session/global_data.h"
#include "rewards/core/settings.h"
#include "rewards/core/ui/dialog_window.h"
#include "rewards/core/ui/processing_window.h"
#include "rewards/core/ui/window_manager.h"
#include "rewards/core/util/image_downloader.h"
#include "rewards/home/referral/referral_manager.h"
#include "rewards/home/referral/referral_ui_steps.h"

namespace sw::TindraWeb3SDK {
namespace {

constexpr double secondsBeforeGenerate = 0.1;

using namespace ReferralUi;

Ref<ProcessingWindow> Processing() {
    const auto windows = WindowManager::Instance();
    return windows ? windows->GetWindow<ProcessingWindow>() : nullptr;
}

// Order counts: the same players in another order are a change. Two absent lists are equal, but an
// absent list and an empty one are not, so a first answer with no players still gets drawn.
bool SameReferrals(const std::optional<std::vector<UserReferralData>>& a,
                   const std::optional<std::vector<UserReferralData>>& b) {
    if (!a || !b) return !a && !b;
    if (a->size() != b->size()) return false;
    for (std::size_t i = 0; i < a->size(); ++i) {
        const UserReferralData& x = (*a)[i];
        const UserReferralData& y = (*b)[i];
        if (x.id != y.id || x.username != y.username || x.totalSatsEarned != y.totalSatsEarned ||
            x.profileImage != y.profileImage) {
            return false;
        }
    }
    return true;
}

// The setting is tested here, after the caller has built the line, so the formatting is done even
// when debug mode is off.
void Debug(std::string_view line) {
    if (TindraWeb3Settings::IsDebugMode()) EngineLog::Info(line);
}

}  // namespace

void ReferralWindowData::Describe(TypeBuilder<ReferralWindowData>& type) {
    type.Base<ReferralSectionFields>();
    type.Field("profileDisplay", &ReferralWindowData::profileDisplay);
    type.Field("navBarItem", &ReferralWindowData::navBarItem);
    type.Field("referralReward", &ReferralWindowData::referralReward);
    type.Field("rewardsContent", &ReferralWindowData::rewardsContent);
}

void ReferralWindow::Describe(TypeBuilder<ReferralWindow>& type) {
    type.Base<BaseWindow<ReferralWindowData>>();
    type.Action("CopyCode", &ReferralWindow::CopyCode);
    type.Action("LoadAllData", &ReferralWindow::LoadAllData);
}

void ReferralWindow::OnCreated() {
    BaseWindow::OnCreated();
    GlobalData::OnUserLoggedIn.Subscribe(this, &ReferralWindow::OnloggedIn);
}

void ReferralWindow::Initialize() {
    // Until a referrer's picture comes.
    if (data.referrerImage && data.noReferrerSprite && !data.referrerImage->texture) {
        data.referrerImage->texture = data.noReferrerSprite->ToTexture();
    }
    // The profile manager may not exist yet; in that case the set-up waits for its creation
    // signal. The window counts as initialized either way.
    if (PlayerProfileManager::Instance()) {
        SetUpProfile();
    } else {
        PlayerProfileManager::InstanceCreated.Subscribe(this, &ReferralWindow::SetUpProfile);
    }
    SetIsInitialized(true);
}

void ReferralWindow::SetUpProfile() {
    // Makes the set-up run once per signal subscription; when `Initialize` calls this directly
    // there is nothing to remove. An empty navigation item id means that no item is registered.
    PlayerProfileManager::InstanceCreated.Unsubscribe(this, &ReferralWindow::SetUpProfile);
    if (!data.navBarItem.id.empty()) {
        if (const auto bar = UINavBar::Instance()) bar->RegisterNavbarItem(data.navBarItem);
    }
    if (data.profileDisplay) data.profileDisplay->UpdateData();
}

// `isLoading` turns away further calls while a refresh is under way. It is released by
// `RefreshUI`, or by `EnableUnknownSetup` when no eligibility came.
void ReferralWindow::UpdateData() {
    if (isLoading) return;
    isLoading = true;
    if (data.profileDisplay) data.profileDisplay->UpdateData();
    LoadAllData();
}

void ReferralWindow::LoadAllData() {
    const auto manager = ReferralManager::Instance();
    if (isLoadingAllData || !manager) return;
    isLoadingAllData = true;
    // The flag is released once the four requests have been started, not once they are answered.
    // `EnableUnknownSetup` must come first, since it hides and resets what the loads fill in.
    manager->CheckReferralEligibility(WhileAlive(this, [this](const auto& eligibility) {
        EnableUnknownSetup(eligibility);
        LoadCode();
        LoadReferrer();
        LoadReferrals();
        LoadRewards();
        // Draws what is cached at this moment; answers that come later and bring a change call it
        // again.
        RefreshUI();
        isLoadingAllData = false;
    }));
}

// `isEligible` plays no part here, only whether an answer came. The progress area is hidden and
// not shown again by this window.
void ReferralWindow::EnableUnknownSetup(const std::optional<ReferralEligibilityData>& eligibility) {
    for (const auto& area : {data.eligibilitySection, data.receivedCodeSection, data.inviteSection, data.rewardsSection,
                             data.activeReferralsSection}) {
        SetActive(area, false);
    }
    SetUpExternalLinksButtons(true);
    if (!eligibility) {
        isLoading = false;
        return;
    }
    // Shown only provisionally: the `RefreshUI` that ends the callback in `LoadAllData` hides the
    // areas that have no data.
    for (const auto& area :
         {data.receivedCodeSection, data.inviteSection, data.rewardsSection, data.activeReferralsSection}) {
        SetActive(area, true);
    }
    if (data.receivedCodeInput) {
        // This runs on every load, so `submitHooked` keeps the handler from being added twice,
        // which would send one submitted code twice.
        if (!submitHooked) data.receivedCodeInput->onSubmit.Subscribe(this, &ReferralWindow::OnReceivedCodeSubmitted);
        submitHooked = true;
        // Empties the field without raising its change notification.
        data.receivedCodeInput->SetTextWithoutNotify("");
    }
    if (data.tick) data.tick->Object().SetActive(false);
}

void ReferralWindow::SetUpExternalLinksButtons(bool subscribe) {
    const auto manager = ReferralManager::Instance();
    const auto wire = [&](const Ref<Button>& button, const std::string& link, void (ReferralManager::*open)() const) {
        if (!button) return;
        // Removes every handler on the button, not only this window's, so a repeated set-up does
        // not open a link twice.
        button->onClick.Clear();
        if (!subscribe || !manager) return;
        button->Object().SetActive(!link.empty());
        if (!link.empty()) {
            // `open` is captured by value because `wire` has long returned when the click comes.
            // The manager is looked up again at that time.
            button->onClick.Subscribe(this, [open] {
                if (const auto current = ReferralManager::Instance()) (current.Get()->*open)();
            });
        }
    };
    if (!manager) return;
    wire(data.learnMoreButton, manager->learnMoreLink, &ReferralManager::ShowMoreInfoExternally);
    wire(data.termsAndConditionsButton, manager->termsAndConditionsLink,
         &ReferralManager::ShowTermsAndConditionsExternally);
}

void ReferralWindow::LoadCode() {
    ReferralManager::Instance()->GetUserReferralCode(WhileAlive(this, [this](bool ok, const std::string& code) {
        // A failed answer leaves the last known code on show, and an unchanged one saves a layout
        // rebuild.
        if (!ok || code == cachedReferralCode) return;
        cachedReferralCode = code;
        SetText(data.inviteCode, code);
        RefreshUI();
    }));
}

void ReferralWindow::LoadReferrer() {
    ReferralManager::Instance()->GetUserReferrer(WhileAlive(this, [this](const std::optional<ReferrerData>& found) {
        if (found && !found->id.empty()) {
            // All three displayed or identifying values are compared, so a new name or picture for
            // the same id still counts as a change. An identical referrer skips the download.
            const bool same = cachedReferrer && cachedReferrer->id == found->id &&
                              cachedReferrer->username == found->username &&
                              cachedReferrer->profileImage == found->profileImage;
            if (same) return;
            cachedReferrer = found;
            SetReferrerImage(*found);
            FillReferrerTexts(found);
            return RefreshUI();
        }
        // Reached when there is no referrer. The texts are reset only if one was cached before;
        // otherwise nothing has changed.
        if (!cachedReferrer) return;
        cachedReferrer.reset();
        FillReferrerTexts(std::nullopt);
        RefreshUI();
    }));
}

// Without a referrer the picture is reset here as well. With one, the picture is left to
// `SetReferrerImage`.
void ReferralWindow::FillReferrerTexts(const std::optional<ReferrerData>& referrer) {
    if (referrer) {
        SetText(data.receivedCodeHeader, "Referral linked!");
        SetText(data.receivedCodeDescription, "Your referrer is " + referrer->username);
        SetText(data.receivedCodeInstructions, "You can change your referrer here:");
        return;
    }
    if (data.referrerImage && data.noReferrerSprite) data.referrerImage->texture = data.noReferrerSprite->ToTexture();
    SetText(data.receivedCodeHeader, "Received a code?");
    SetText(data.receivedCodeDescription, "Use the code and both you and your friend will receive rewards!");
    SetText(data.receivedCodeInstructions, "Paste your code here:");
}

// The previous picture stays until the download is done; the placeholder is set only when there is
// no address or the download throws. `referrer` is a copy and `image` a local reference, as both
// are used across the wait.
Task<> ReferralWindow::SetReferrerImage(ReferrerData referrer) {
    const Ref<RawImage> image = data.referrerImage;
    const auto fallback = [&] {
        if (image && data.noReferrerSprite) image->texture = data.noReferrerSprite->ToTexture();
    };
    if (referrer.profileImage.empty()) co_return fallback();
    try {
        const ImageDownloader::Picture picture = co_await ImageDownloader::DownloadIconImage(referrer.profileImage);
        if (picture && picture->texture && image) image->texture = picture->texture;
    } catch (const std::exception& error) {
        EngineLog::Error(Format("Error loading referrer image: {0}", error.what()));
        fallback();
    }
}

void ReferralWindow::LoadReferrals() {
    ReferralManager::Instance()->GetUserReferrals(WhileAlive(this, [this](bool ok, const auto& list) {
        // On failure the cached list and its rows stay. The cache is replaced before the rows are
        // filled, because `FillReferrals` reads only the cache.
        if (!ok || SameReferrals(list, cachedReferrals)) return;
        cachedReferrals = list;
        FillReferrals();
        RefreshUI();
    }));
}

// The "no referrals" elements and the list are opposites: exactly one of the two is switched on.
void ReferralWindow::FillReferrals() {
    const bool none = !cachedReferrals || cachedReferrals->empty();
    for (const Ref<SceneObject>& element : data.noActiveReferralsElements) SetActive(element, none);
    SetActive(data.activeReferralsParent, !none);
    SetActive(data.referralsScrollView, !none);
    if (none || !data.activeReferral || !data.activeReferralsParent) return;
    // Rows are matched to players by index and made only when too few exist. Going from 4 players
    // to 1 refills row 0 and leaves the other 3 hidden for later use.
    for (const Ref<SceneObject>& child : data.activeReferralsParent->Children()) child->SetActive(false);
    for (std::size_t i = 0; i < cachedReferrals->size(); ++i) {
        if (i >= cachedActiveReferrals.size()) {
            cachedActiveReferrals.push_back(CopyObjectOf(data.activeReferral, data.activeReferralsParent));
        }
        const UserReferralData& referral = (*cachedReferrals)[i];
        cachedActiveReferrals[i]->Initialize(referral.username, Format("{0} SATS", referral.totalSatsEarned),
                                             referral.profileImage);
        cachedActiveReferrals[i]->Object().SetActive(true);
    }
}

void ReferralWindow::LoadRewards() {
    // Two rewards requests at once would both rebuild the rows. The flag is released in the
    // callback when no list comes, and otherwise at the end of `FillRewards`.
    if (isLoadingRewards) return;
    isLoadingRewards = true;
    Debug("[LoadRewards] Starting to load rewards...");
    ReferralManager::Instance()->GetUserReferralRewards(WhileAlive(this, [this](const auto& rewards) {
        Debug("[LoadRewards] Received rewards callback: " + (rewards ? Format("{0}", rewards->size()) : "null"));
        if (!rewards) {
            isLoadingRewards = false;
            return;
        }
        FillRewards(*rewards);
    }));
}

// Unlike the referral rows, reward rows are destroyed and built anew for each list that is not
// empty. An empty list only hides their containers, and the old rows go when the next rewards
// arrive.
void ReferralWindow::FillRewards(const std::vector<ReferralRewardData>& rewards) {
    Debug(Format("[UpdateRewardsUI] Starting update with {0} rewards", rewards.size()));
    Debug(Format("[UpdateRewardsUI] References - rewardsParent: {0}, rewardsContent: {1}, referralReward: {2}",
                 static_cast<bool>(data.rewardsParent), static_cast<bool>(data.rewardsContent),
                 static_cast<bool>(data.referralReward)));
    // Kept for `RefreshUI`, which runs without the list at hand.
    hasRewards = !rewards.empty();
    if (rewards.empty()) {
        Debug("[UpdateRewardsUI] No rewards to display");
        SetActive(data.noRewardsLabel, true);
        SetActive(data.rewardsParent, false);
        SetActive(data.rewardsScrollView, false);
    } else {
        Debug("[UpdateRewardsUI] Setting up rewards section");
        SetActive(data.noRewardsLabel, false);
        SetActive(data.rewardsParent, true);
        SetActive(data.rewardsScrollView, true);
        for (const Ref<UIReferralReward>& row : cachedRewards) {
            if (row) row->Object().Destroy();
        }
        cachedRewards.clear();
        try {
            // The template and the container are part of the condition, so without either no row
            // is made.
            for (std::size_t i = 0; i < rewards.size() && data.referralReward && data.rewardsContent; ++i) {
                const ReferralRewardData& reward = rewards[i];
                const std::string currency = reward.currency ? reward.currency->name : "";
                Debug(Format("[UpdateRewardsUI] Initializing reward {0}: {1} - {2} {3}", i + 1, reward.id,
                             reward.amount, currency));
                const Ref<UIReferralReward> row = CopyObjectOf(data.referralReward, data.rewardsContent);
                row->Object().SetActive(true);
                // Stored before `Initialize`, so that a row whose set-up throws is still destroyed
                // by the next rebuild.
                cachedRewards.push_back(row);
                // Two decimals: an amount of 1.5 in SATS reads "1.50 SATS". Without a currency the
                // name is empty and only the number shows.
                row->Initialize(reward.id, Format("{0:F2} {1}", reward.amount, currency), "");
            }
            Debug("[UpdateRewardsUI] Finished creating rewards");
        } catch (const std::exception& error) {
            EngineLog::Error(error.what());
        }
    }
    // One rule, whichever answer came last.
    SetActive(data.rewardsSection, hasRewards || (cachedReferrals && !cachedReferrals->empty()));
    // Placed after the try block, so the flag is released even when building the rows threw and
    // was logged.
    isLoadingRewards = false;
}

void ReferralWindow::RefreshUI() {
    // A refresh that is triggered from within a refresh is dropped. The `Clear` object resets the
    // flag at the end of the scope, also when a call in between throws.
    if (isRefreshing) return;
    isRefreshing = true;
    struct Clear {
        bool& flag;
        ~Clear() { flag = false; }
    } const clear{isRefreshing};
    if (data.scrollRect) {
        if (data.scrollRect->content) data.scrollRect->content->RebuildLayout();
        data.scrollRect->SetNormalizedPosition(1);
    }
    // The field for a friend's code depends on the player's own code being known. With a code, no
    // referrals and 2 rewards, the code, invite and rewards areas show and the referrals area does
    // not.
    const bool hasCode = !cachedReferralCode.empty();
    SetActive(data.receivedCodeSection, hasCode);
    SetActive(data.inviteSection, hasCode);
    const bool hasReferrals = cachedReferrals && !cachedReferrals->empty();
    // The same rule as at the end of `FillRewards`; the two must stay alike, or the area would
    // depend on which answer came last.
    SetActive(data.rewardsSection, hasReferrals || hasRewards);
    SetActive(data.activeReferralsSection, hasReferrals);
    if (data.profileDisplay) data.profileDisplay->UpdateData();
    isLoading = false;
}

void ReferralWindow::OnloggedIn(const std::optional<User>& user) {
    // Only a signed-in user starts the work; an empty one leaves the window as it is.
    if (user) GenerateAfterSignIn();
}

Task<> ReferralWindow::GenerateAfterSignIn() {
    co_await Delay(secondsBeforeGenerate);
    // Looked up after the delay, since the manager may have come or gone meanwhile.
    const auto manager = ReferralManager::Instance();
    if (!manager) co_return;
    // Generation and the full load run side by side, neither waiting for the other. A failed
    // generation leaves the cached code alone.
    manager->GenerateReferralCode(WhileAlive(this, [this](bool ok, const std::string& code) {
        if (!ok) return;
        cachedReferralCode = code;
        SetText(data.inviteCode, code);
    }));
    LoadAllData();
}

void ReferralWindow::OnReceivedCodeSubmitted(const std::string& text) {
    if (text.empty()) {
        ShowErrorDialog("Incorrect code", "Referral code cannot be empty");
        if (data.tick) data.tick->Object().SetActive(false);
        return;
    }
    const auto manager = ReferralManager::Instance();
    if (!manager) return;
    // Shown only once the manager is known to exist, because the callback of `ApplyReferralCode`
    // is what hides it again.
    if (const auto processing = Processing()) processing->Show();
    manager->ApplyReferralCode(
        text, WhileAlive(this, [this](bool ok, const std::string& info) { OnReferralCodeVerified(ok, info); }));
}

void ReferralWindow::OnReferralCodeVerified(bool ok, const std::string& info) {
    if (const auto processing = Processing()) processing->HideInstant();
    ShowCodeMark(data.tick, ok);
    if (!ok) return ShowErrorDialog("Error", info);
    // The caches are emptied so that the reload treats its answers as changes and draws them;
    // equal values would otherwise be skipped. A refused code returns before this and keeps the
    // present state.
    cachedReferralCode.clear();
    cachedReferrer.reset();
    cachedReferrals.reset();
    LoadAllData();
    ShowSuccessDialog("Success", "Referral code added successfully!");
}

void ReferralWindow::CopyCode() {
    // Copies the cached code, not the label's text. Without one the press does nothing, whereas
    // the profile section then asks for a code.
    if (cachedReferralCode.empty()) return;
    Input::SetClipboardText(cachedReferralCode);
    ShowSuccessDialog("Success", "Code copied to clipboard!");
}

void ReferralWindow::ShowErrorDialog(const std::string& title, const std::string& message) {
    ShowOkDialog(title, message);
}

void ReferralWindow::ShowSuccessDialog(const std::string& title, const std::string& message) {
    ShowOkDialog(title, message);
}

}  // namespace sw::TindraWeb3SDK
