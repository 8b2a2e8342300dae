/*
 * Builds the profile window and the button that opens it. Either may start before the profile
 * manager exists, so each subscribes its own setup method to the manager's creation event and runs
 * it again from there. The button also waits for the referral manager and its data before it
 * appears. Names and pictures are not kept here: the window passes requests to the manager and
 * hands results to the profile display, while the button follows avatar changes through the
 * manager's event.
 */
#include "rewards/accounts/profile/player_profile_window.h"

#include "rewards/accounts/profile/avatar_editor.h"
#include "rewards/accounts/profile/player_profile_manager.h"
#include "rewards/accounts/profile/profile_display.h"
#include "rewards/accounts/profile/referrals.h"
#include "rewards/core/ui/window_manager.h"

namespace sw::TindraWeb3SDK {

void PlayerProfileWindowData::Describe(TypeBuilder<PlayerProfileWindowData>& type) {
    type.Field("profileDisplay", &PlayerProfileWindowData::profileDisplay);
    type.Field("avatarEditor", &PlayerProfileWindowData::avatarEditor);
    type.Field("referralSection", &PlayerProfileWindowData::referralSection);
    type.Field("navBarItem", &PlayerProfileWindowData::navBarItem);
}

void PlayerProfileWindow::Describe(TypeBuilder<PlayerProfileWindow>& type) {
    type.Base<BaseWindow<PlayerProfileWindowData>>();
    type.Action("EditAvatar", &PlayerProfileWindow::EditAvatar);
    type.Action("SetRandomUsername", &PlayerProfileWindow::SetRandomUsername);
}

void PlayerProfileWindow::Initialize() {
    // Dropping the subscription first keeps a later creation event from registering the window
    // again.
    PlayerProfileManager::InstanceCreated.Unsubscribe(this, &PlayerProfileWindow::Initialize);
    if (!PlayerProfileManager::Instance()) {
        PlayerProfileManager::InstanceCreated.Subscribe(this, &PlayerProfileWindow::Initialize);
        return;
    }
    InitReferralSection();
    UINavBar::Instance()->RegisterNavbarItem(data.navBarItem);
    SetIsInitialized(true);
}

// A module that builds on this one may put its section into the window instead of naming it in the data.
void PlayerProfileWindow::InitReferralSection() {
    if (data.referralSection) {
        referralSectionManager = data.referralSection->GetComponent<IReferralSection>();
    } else {
        // Inactive objects are searched too, so a section that starts hidden is found.
        referralSectionManager = Object().GetComponentInChildren<IReferralSection>(Inactive::Include);
    }
}

void PlayerProfileWindow::UpdateData() {
    // The display must be set in the data, whereas the referral section may be absent.
    data.profileDisplay->UpdateData();
    UpdateReferralSection();
}

void PlayerProfileWindow::UpdateReferralSection() {
    // While no section is known, each refresh looks again, so one that is added after the setup is
    // still picked up.
    if (!referralSectionManager) InitReferralSection();
    if (referralSectionManager) referralSectionManager->UpdateData();
}

void PlayerProfileWindow::EditAvatar() {
    if (data.avatarEditor) data.avatarEditor->Show();
}

void PlayerProfileWindow::SetRandomUsername() {
    const auto manager = PlayerProfileManager::Instance();
    if (!manager) return;
    // The answer can come after the window is gone, hence the guard around the callback. A failure
    // leaves the shown name alone.
    manager->SetRandomPlayerNickname(WhileAlive(this, [this](bool success, const std::string& name) {
        if (success) data.profileDisplay->ShowSettledName(name);
    }));
}

void PlayerProfileButton::Describe(TypeBuilder<PlayerProfileButton>& type) {
    type.Base<CustomButton>();
    type.Field("avatar", &PlayerProfileButton::avatar);
    type.Action("ShowPlayerProfileWindow", &PlayerProfileButton::ShowPlayerProfileWindow);
    type.Action("DebugAddSatsToAccountAndRefereeAccount", &PlayerProfileButton::DebugAddSatsToAccountAndRefereeAccount);
}

// Init is separate so that the creation events can repeat it without repeating the base class's
// setup.
void PlayerProfileButton::Initialize() {
    Init();
    CustomButton::Initialize();
}

// Starts over on each call: it drops its creation subscriptions, hides the button and looks for
// the first thing still missing. If neither manager exists, the first run waits for the profile
// manager, the second for the referral manager, and the third shows the button or waits for the
// referral data.
void PlayerProfileButton::Init() {
    PlayerProfileManager::InstanceCreated.UnsubscribeAll(this);
    IReferralManager::InstanceCreated.UnsubscribeAll(this);
    Object().SetActive(false);

    const Ref<IReferralManager> referrals = IReferralManager::Instance;
    if (!PlayerProfileManager::Instance()) {
        PlayerProfileManager::InstanceCreated.Subscribe(this, &PlayerProfileButton::Init);
    } else if (!referrals) {
        IReferralManager::InstanceCreated.Subscribe(this, &PlayerProfileButton::Init);
    } else if (referrals->IsInitialized()) {
        Reveal();
    } else {
        // The manager is there but its data is not, so the button appears with the next cache
        // update.
        referrals->CacheUpdated.Subscribe(this, &PlayerProfileButton::Reveal);
    }
}

// The avatar is chosen in another window, while this button is disabled.
void PlayerProfileButton::OnEnabled() {
    if (PlayerProfileManager::Instance()) LoadAvatarAsync();
}

// Changes missed from here on are made up for by the load in OnEnabled.
void PlayerProfileButton::OnDisabled() {
    if (const auto manager = PlayerProfileManager::Instance()) manager->AvatarUpdated.UnsubscribeAll(this);
}

Task<> PlayerProfileButton::LoadAvatarAsync() {
    const auto manager = PlayerProfileManager::Instance();
    avatar->texture = co_await manager->GetPlayerAvatarAsync();
    // Each enabling loads again. Without this step the handler would be subscribed once per load
    // and run several times for one change.
    manager->AvatarUpdated.UnsubscribeAll(this);
    manager->AvatarUpdated.Subscribe(this, &PlayerProfileButton::OnAvatarUpdated);
}

void PlayerProfileButton::OnAvatarUpdated(const std::string&, const std::shared_ptr<Texture>& texture) {
    // The event carries the new texture, so nothing has to be loaded again.
    avatar->texture = texture;
}

void PlayerProfileButton::ShowPlayerProfileWindow() {
    if (const auto window = WindowManager::Instance()->GetWindow<PlayerProfileWindow>()) window->Show();
}

void PlayerProfileButton::DebugAddSatsToAccountAndRefereeAccount(int amount) {
    // Without a referral manager the call does nothing.
    if (IReferralManager::Instance) IReferralManager::Instance->DebugAddSatsToAccountAndRefereeAccount(amount);
}

}  // namespace sw::TindraWeb3SDK
