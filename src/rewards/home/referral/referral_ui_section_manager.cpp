/*
 * Fills the profile's referral section through a chain of callbacks. `UpdateData` hides the object
 * and asks for the eligibility; `EnableUnknownSetup` then hides the areas, picks the invite path
 * or the progress path and shows the object again. Both paths lead to `SetupReceivedCodeSection`,
 * whose referrer answer starts the rewards step, which in turn asks for the referred players. Each
 * area is shown by the step that fills it, so a refresh has to begin at the head of the chain.
 * Submitting a code or generating one enters the chain again at the received-code step.
 */
#include "rewards/home/referral/referral_ui_section_manager.h"

#include <algorithm>

#include "base/format.h"
#include "engine/input/input.h"
#include "engine/log/engine_log.h"
#include "engine/ui/ui_rect.h"
#include "rewards/core/ui/dialog_window.h"
#include "rewards/core/ui/processing_window.h"
#include "rewards/core/ui/tooltip.h"
#include "rewards/core/ui/window_manager.h"
#include "rewards/core/util/image_downloader.h"
#include "rewards/home/referral/referral_manager.h"
#include "rewards/home/referral/referral_ui_steps.h"

namespace sw::TindraWeb3SDK {
namespace {

/// How far above the copy button its tooltip shows.
constexpr float tooltipRise = 35;

using namespace ReferralUi;

// Gives an empty `Ref` when there is no window manager, so callers need a single test for both a
// missing manager and a missing window.
template <class T>
Ref<T> WindowOf() {
    const auto windows = WindowManager::Instance();
    return windows ? windows->GetWindow<T>() : Ref<T>();
}

void ShowProcessing(bool shown) {
    const auto processing = WindowOf<ProcessingWindow>();
    if (!processing) return;
    if (shown) {
        processing->Show();
    } else {
        processing->HideInstant();
    }
}

}  // namespace

void ReferralUISectionManager::Describe(TypeBuilder<ReferralUISectionManager>& type) {
    type.Base<Component, ReferralSectionFields>();
    type.Action("CopyCode", &ReferralUISectionManager::CopyCode);
    type.Action("GenerateReferralCode", &ReferralUISectionManager::GenerateReferralCode);
}

// The object stays hidden until the eligibility answer arrives, so old content is not shown
// meanwhile. Without a manager it remains hidden.
void ReferralUISectionManager::UpdateData() {
    Object().SetActive(false);
    if (const auto manager = ReferralManager::Instance()) {
        // The callback uses `this` and may run much later, hence `WhileAlive`; the other callbacks
        // given to the manager are wrapped the same way.
        manager->CheckReferralEligibility(
            WhileAlive(this, [this](const auto& eligibility) { EnableUnknownSetup(eligibility); }));
    }
}

void ReferralUISectionManager::OnEnabled() {
    StartRoutine(ScrollToTopAtFrameEnd());
}

// Takes back the subscriptions made during a refresh. `EnableUnknownSetup` connects the links
// again and `SetupReceivedCodeSection` the input, so enabling alone does not restore them.
void ReferralUISectionManager::OnDisabled() {
    if (receivedCodeInput) receivedCodeInput->onSubmit.UnsubscribeAll(this);
    SetUpExternalLinksButtons(false);
}

Task<> ReferralUISectionManager::ScrollToTopAtFrameEnd() {
    // The scroll view is tested after the wait, not before it. The layout is rebuilt ahead of the
    // scroll because a normalized position depends on the height of the content.
    co_await NextFrame();
    if (!scrollRect) co_return;
    if (scrollRect->content) scrollRect->content->RebuildLayout();
    scrollRect->SetNormalizedPosition(1);
}

// An empty `eligibility` still shows the object, but with no area in it, only the links. An
// eligible player gets the code to share; another gets the progress and the field for a friend's
// code.
void ReferralUISectionManager::EnableUnknownSetup(const std::optional<ReferralEligibilityData>& eligibility) {
    for (const auto& area :
         {eligibilitySection, receivedCodeSection, inviteSection, rewardsSection, activeReferralsSection}) {
        SetActive(area, false);
    }
    SetUpExternalLinksButtons(true);
    if (eligibility) {
        if (eligibility->isEligible) {
            SetupInviteSection();
        } else {
            SetupEligibilitySection(eligibility->totalSatsEarned, eligibility->requiredSats);
            SetupReceivedCodeSection();
        }
    }
    Object().SetActive(true);
}

void ReferralUISectionManager::SetupInviteSection() {
    ReferralManager::Instance()->GetUserReferralCode(
        WhileAlive(this, [this](bool ok, const std::string& code) { OnReferralUserCodeFetched(ok, code); }));
}

// The invite area is shown even when the fetch failed. The code is then blank, and that is the
// state in which `CopyCode` asks for a new one.
void ReferralUISectionManager::OnReferralUserCodeFetched(bool ok, const std::string& code) {
    SetupReceivedCodeSection();
    SetText(inviteCode, ok ? code : "");
    SetActive(inviteSection, true);
}

// With 250 of 1000 earned the ratio is 0.25, the label reads "250 / 1000" and the text says that
// 750 more are needed. A `required` below 1 gives a ratio of 0 instead of a division by zero, and
// the clamp keeps the slider between 0 and 1.
void ReferralUISectionManager::SetupEligibilitySection(int total, int required) {
    const float ratio = required >= 1 ? static_cast<float>(total) / static_cast<float>(required) : 0.0f;
    if (eligibilitySlider) eligibilitySlider->SetValue(std::clamp(ratio, 0.0f, 1.0f));
    SetText(sliderLabel, Format("{0} / {1}", total, required));
    SetText(infoLabel,
            Format("You'll be able to invite friends once you'll have earned at least {0} satoshis. Only {1} "
                   "more to go!",
                   required, required - total));
    SetActive(eligibilitySection, true);
}

void ReferralUISectionManager::SetupReceivedCodeSection() {
    if (receivedCodeInput) {
        // This step runs on each refresh and after a code is generated or applied. Without the
        // removal, the subscriptions would add up and one submission would be handled several
        // times.
        receivedCodeInput->onSubmit.UnsubscribeAll(this);
        receivedCodeInput->onSubmit.Subscribe(this, &ReferralUISectionManager::OnReceivedCodeSubmitted);
    }
    if (tick) tick->Object().SetActive(false);
    // The rewards step starts whether or not a referrer was found. A referrer with an empty id
    // counts as none. The area is shown last, once its texts are set.
    ReferralManager::Instance()->GetUserReferrer(WhileAlive(this, [this](const std::optional<ReferrerData>& referrer) {
        SetupRewardsSection();
        if (!referrer || referrer->id.empty()) {
            ShowNoReferrer();
        } else {
            // Not awaited: the texts appear at once and the picture follows when it has been
            // downloaded.
            SetReferrerImage(*referrer);
            SetText(receivedCodeHeader, "Referral linked!");
            SetText(receivedCodeDescription, "Your referrer is " + referrer->username);
            SetText(receivedCodeInstructions, "You can change your referrer here:");
        }
        SetActive(receivedCodeSection, true);
    }));
}

void ReferralUISectionManager::ShowNoReferrer() {
    if (referrerImage && noReferrerSprite) referrerImage->texture = noReferrerSprite->ToTexture();
    SetText(receivedCodeHeader, "Received a code?");
    SetText(receivedCodeDescription, "Use the code and both you and your friend will receive rewards!");
    SetText(receivedCodeInstructions, "Paste your code here:");
}

// Lists no rewards: it hides the rewards elements and passes on to the referred players.
void ReferralUISectionManager::SetupRewardsSection() {
    SetActive(rewardsParent, false);
    SetActive(noRewardsLabel, false);
    SetActive(rewardsScrollView, false);
    SetupActiveReferralsSection();
}

// Both the list and the "no referrals" elements are hidden first, so neither shows while the
// answer is pending.
void ReferralUISectionManager::SetupActiveReferralsSection() {
    for (const Ref<SceneObject>& element : noActiveReferralsElements) SetActive(element, false);
    SetActive(activeReferralsParent, false);
    SetActive(referralsScrollView, false);
    ReferralManager::Instance()->GetUserReferrals(
        WhileAlive(this, [this](bool ok, const auto& list) { OnReferralsFetched(ok, list); }));
}

void ReferralUISectionManager::OnReferralsFetched(bool ok, const std::optional<std::vector<UserReferralData>>& list) {
    if (ok && list && !list->empty()) {
        // Without a row template or a parent no rows can be made, so the area is shown without
        // them.
        if (!activeReferral || !activeReferralsParent) {
            SetActive(activeReferralsSection, true);
            return;
        }
        // Rows are kept and reused by index. With 3 rows cached and 5 players, rows 0 to 2 are
        // refilled and 2 are copied; if 2 players come next, hiding all children first keeps the
        // other 3 out of sight.
        for (const Ref<SceneObject>& child : activeReferralsParent->Children()) child->SetActive(false);
        for (std::size_t i = 0; i < list->size(); ++i) {
            if (i >= cachedActiveReferrals.size()) {
                cachedActiveReferrals.push_back(CopyObjectOf(activeReferral, activeReferralsParent));
            }
            const UserReferralData& referral = (*list)[i];
            cachedActiveReferrals[i]->Initialize(referral.username, Format("{0} SATS", referral.totalSatsEarned),
                                                 referral.profileImage);
            cachedActiveReferrals[i]->Object().SetActive(true);
        }
        SetActive(activeReferralsParent, !cachedActiveReferrals.empty());
        SetActive(referralsScrollView, !cachedActiveReferrals.empty());
    } else {
        for (const Ref<SceneObject>& element : noActiveReferralsElements) SetActive(element, true);
    }
    SetActive(activeReferralsSection, true);
}

// `referrer` is a copy because the coroutine may still need it after the caller's object is gone.
// The placeholder is set before the download, so it stays in place when there is no address, no
// texture or an error.
Task<> ReferralUISectionManager::SetReferrerImage(ReferrerData referrer) {
    const Ref<RawImage> image = referrerImage;
    if (image && noReferrerSprite) image->texture = noReferrerSprite->ToTexture();
    if (referrer.profileImage.empty()) co_return;
    try {
        const ImageDownloader::Picture picture = co_await ImageDownloader::DownloadIconImage(referrer.profileImage);
        if (picture && picture->texture && image) image->texture = picture->texture;
    } catch (const std::exception& error) {
        EngineLog::Error(Format("Error loading referrer image: {0}", error.what()));
    }
}

void ReferralUISectionManager::CopyCode() {
    const auto tooltip = WindowManager::Instance() ? WindowManager::Instance()->GetTooltip() : Ref<Tooltip>();
    const Vec3 at = copyButton ? copyButton->Object().Position() + Vec3{0, tooltipRise, 0} : Vec3{};
    // With no code to copy, the press asks for one instead; the player copies it with a later
    // press.
    if (!inviteCode || inviteCode->GetText().empty()) {
        GenerateReferralCode();
        if (tooltip) tooltip->Show("Nothing to copy", at);
        return;
    }
    Input::SetClipboardText(inviteCode->GetText());
    if (tooltip) tooltip->Show("Copied!", at);
}

void ReferralUISectionManager::GenerateReferralCode() {
    const auto manager = ReferralManager::Instance();
    if (!manager) return;
    manager->GenerateReferralCode(
        WhileAlive(this, [this](bool ok, const std::string& code) { OnReferralUserCodeGenerated(ok, code); }));
}

// A failure shows its dialog whichever window is shown: the player asked for the code here.
void ReferralUISectionManager::OnReferralUserCodeGenerated(bool ok, const std::string& code) {
    ShowProcessing(false);
    SetupReceivedCodeSection();
    SetText(inviteCode, ok ? code : "");
    if (!ok) ShowOkDialog("Error", "Unable to generate code");
    // Shown after a failure too, with a blank code, so that pressing copy tries the generation
    // again.
    SetActive(inviteSection, true);
}

// Old handlers are removed before the early return, so passing false only disconnects.
// `UnsubscribeAll(this)` leaves the handlers of other objects on the buttons alone.
void ReferralUISectionManager::SetUpExternalLinksButtons(bool subscribe) {
    for (const Ref<Button>& button : {learnMoreButton, termsAndConditionsButton}) {
        if (button) button->onClick.UnsubscribeAll(this);
    }
    const auto manager = ReferralManager::Instance();
    if (!subscribe || !manager) return;
    const auto wire = [this](const Ref<Button>& button, const std::string& link, void (*open)()) {
        if (!button) return;
        // A button without a link is hidden, and one whose link is set is shown again.
        button->Object().SetActive(!link.empty());
        if (!link.empty()) button->onClick.Subscribe(this, open);
    };
    // The lambda captures nothing, as `wire` takes a plain function pointer, and it looks the
    // manager up again at the click.
    wire(learnMoreButton, manager->learnMoreLink, [] {
        if (const auto current = ReferralManager::Instance()) current->ShowMoreInfoExternally();
    });
    wire(termsAndConditionsButton, manager->termsAndConditionsLink, [] {
        if (const auto current = ReferralManager::Instance()) current->ShowTermsAndConditionsExternally();
    });
}

void ReferralUISectionManager::OnReceivedCodeSubmitted(const std::string& text) {
    if (text.empty()) {
        ShowOkDialog("Incorrect code", "Referral code cannot be empty");
        if (tick) tick->Object().SetActive(false);
        return;
    }
    // Stays up until `OnReferralCodeVerified` hides it, on success and on failure alike.
    ShowProcessing(true);
    ReferralManager::Instance()->ApplyReferralCode(
        text, WhileAlive(this, [this](bool ok, const std::string& info) { OnReferralCodeVerified(ok, info); }));
}

// The set-up hides the tick, so the tick is shown after it.
void ReferralUISectionManager::OnReferralCodeVerified(bool ok, const std::string& info) {
    ShowProcessing(false);
    // Only an accepted code can change the referrer, so a refusal leaves the area as it is.
    if (ok) SetupReceivedCodeSection();
    ShowCodeMark(tick, ok);
    if (!WindowOf<DialogWindow>()) return;
    if (ok) {
        ShowOkDialog("Success", "Referral code added successfully!");
    } else {
        ShowOkDialog("Error", info);
    }
}

}  // namespace sw::TindraWeb3SDK
