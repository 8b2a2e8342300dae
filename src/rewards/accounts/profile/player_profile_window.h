#pragma once

#include "rewards/core/ui/base_window.h"
#include "rewards/core/ui/custom_button.h"
#include "rewards/core/ui/ui_nav_bar.h"

namespace sw::TindraWeb3SDK {

class AvatarEditor;
class IReferralSection;
class PlayerProfileWindow;
class ProfileDisplay;

struct PlayerProfileWindowData {
    static void Describe(TypeBuilder<PlayerProfileWindowData>& type);

    Ref<ProfileDisplay> profileDisplay;
    Ref<AvatarEditor> avatarEditor;
    /// Holds an `IReferralSection`. Without it, the first one inside the window serves.
    Ref<SceneObject> referralSection;
    NavbarItem<PlayerProfileWindow> navBarItem;
};

class PlayerProfileWindow final : public BaseWindow<PlayerProfileWindowData> {
public:
    static void Describe(TypeBuilder<PlayerProfileWindow>& type);

    void EditAvatar();
    void SetRandomUsername();

protected:
    void Initialize() override;
    void UpdateData() override;

private:
    void InitReferralSection();
    void UpdateReferralSection();

    Ref<IReferralSection> referralSectionManager;
};

/// The avatar as a way into the profile window. It stays hidden until the profile and the referral data are there.
class PlayerProfileButton final : public CustomButton {
public:
    static void Describe(TypeBuilder<PlayerProfileButton>& type);

    void ShowPlayerProfileWindow();
    /// For QA. It changes real balances, so bind it to nothing that a player can reach.
    void DebugAddSatsToAccountAndRefereeAccount(int amount);

protected:
    void Initialize() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Init();
    void Reveal() { Object().SetActive(true); }
    Task<> LoadAvatarAsync();
    void OnAvatarUpdated(const std::string& avatarNameKey, const std::shared_ptr<Texture>& texture);

    Ref<RawImage> avatar;
};

}  // namespace sw::TindraWeb3SDK
