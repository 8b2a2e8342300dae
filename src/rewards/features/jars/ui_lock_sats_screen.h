#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "engine/render/sprite.h"
#include "rewards/core/ui/base_window.h"
#include "rewards/core/ui/ui_nav_bar.h"
#include "rewards/features/jars/jars_api.h"

namespace sw {
class Animator;
class Button;
class Image;
class ParticleEmitter;
class Text;
class TextInput;
}  // namespace sw

namespace sw::TindraWeb3SDK::LockSats {

class UILockSatsScreen;
class UIToggleArea;

/// The window of `UILockSatsScreen`. Its id is always this.
inline constexpr auto lockSatsWindowId = "lockSatsUI";
/// Of the referral window, which a build may lack.
inline constexpr auto referralWindowId = "referral";

struct LockSatsScreenData {
    static void Describe(TypeBuilder<LockSatsScreenData>&) {}
};

/// Locks part of the sats balance in a jar for one of the staking options, and lists the jars to claim them back.
class UILockSatsScreen final : public BaseWindow<LockSatsScreenData> {
public:
    static void Describe(TypeBuilder<UILockSatsScreen>& type);
    static Ref<UILockSatsScreen> Instance() { return instance; }

    void OnClickLockSatsTab();
    void OnClickMySatsTab();
    void OnClickPercentButton(int percent);
    Task<> OnClickLockSats();
    void OnClickSkipWait();
    void OnClickInviteButton();

    void ShowWaitingPanel(std::string_view title, std::string_view message);
    /// Closes by itself three seconds later, or at a tap on the skip control. An empty `animation` plays none.
    void ShowWaitingResult(bool success, std::string_view message, std::string_view animation);
    void HideWaitingPanel();
    void CheckAmountToConvert();
    void RefreshEstimatedReward();
    void PlayClaimedParticles() const;

    /// The amount typed, or 0 when it is not a whole number.
    int CurrentAmountToConvert() const;
    double GetBalance() const;
    std::optional<StakingOption> GetSelectedReward() const;

    Ref<ParticleEmitter> onClaimedParticles;
    Ref<UIToggleArea> daysToLock;
    NavbarItem<UILockSatsScreen> navBarItem;
    Ref<SceneObject> tabLock;
    Ref<SceneObject> tabMySats;
    Ref<Image> tabLockImage;
    Ref<Image> tabMySatsImage;
    std::shared_ptr<Sprite> spriteTabLockActive;
    std::shared_ptr<Sprite> spriteTabLockInactive;
    std::shared_ptr<Sprite> spriteTabMySatsActive;
    std::shared_ptr<Sprite> spriteTabMySatsInactive;
    Ref<TextInput> amountToLock;
    Ref<Button> lockButton;
    Ref<Text> estimatedReward;
    Ref<SceneObject> waitingPanel;
    Ref<Text> waitingTitle;
    Ref<Text> waitingMessage;
    Ref<SceneObject> waitingSuccessPanel;
    Ref<Text> waitingSuccessMessage;
    Ref<SceneObject> waitingFailurePanel;
    Ref<Text> waitingFailureMessage;
    Ref<Animator> waitingAnimationPanel;
    Ref<SceneObject> loadingWaitPanel;
    Ref<Button> inviteButton;

protected:
    void OnCreated() override;
    void OnStarted() override;
    void OnDestroyed() override;
    void Initialize() override;
    void OnShown() override;
    void OnHidden() override;

private:
    Task<> CloseOutcomeLater();
    static Ref<IWindow> ReferralWindow();

    static inline Ref<UILockSatsScreen> instance;
    bool allowWaitingQuickClose = false;
    bool isLocking = false;
};

}  // namespace sw::TindraWeb3SDK::LockSats
