#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "rewards/core/ui/base_window.h"
#include "rewards/core/ui/ui_nav_bar.h"
#include "rewards/features/spin_wheel/spin_wheel_api.h"

namespace sw {
class Button;
class Image;
class ParticleEmitter;
class Text;
}  // namespace sw

namespace sw::TindraWeb3SDK::SpinWheel::UI {

class UISpinWheelController;
class UISpinWheelScreen;

struct WheelScreenData {
    static void Describe(TypeBuilder<WheelScreenData>&) {}
};

/// The pictures of one look of the wheel, with a reel picture for each number of sectors.
struct WheelSkin {
    static void Describe(TypeBuilder<WheelSkin>& type);

    /// The reel picture for 6 to 16 sectors; for another count that of 12, after a warning.
    std::shared_ptr<Sprite> GetReelSprite(int segmentCount) const;

    std::string id;
    std::shared_ptr<Sprite> background, outer, centerPin, shadow, spinButtonNormal, spinButtonHover, lampOff, lampOn;
    std::shared_ptr<Sprite> reel6Segments, reel7Segments, reel8Segments, reel9Segments, reel10Segments, reel11Segments,
        reel12Segments, reel13Segments, reel14Segments, reel15Segments, reel16Segments;
};

/// The rewards spin wheel: a free spin while the player has any, else one for ORV. The server decides the win; the
/// wheel turns to it, and the sats are paid to a player linked to the payment service.
///
/// From the tap until the win is shown, or the refusal, the button stays disabled, so that one tap is one spin.
class UISpinWheelScreen final : public BaseWindow<WheelScreenData> {
public:
    static void Describe(TypeBuilder<UISpinWheelScreen>& type);
    static Ref<UISpinWheelScreen> Instance() { return instance; }

    void OnClickSpin();
    void OnClickHideReward();
    void ChangeSkin(std::string skinId);
    void ShowWaitingPanel(std::string_view title, std::string_view message);
    /// Closes the overlay three seconds later.
    void ShowWaitingResult(bool success, std::string_view message);
    void HideWaitingPanel();
    Task<> UpdateSpinsRemaining(int spins);
    void UpdateWheelSegments(const std::vector<API::Reward>& rewards);
    /// A random sector when none carries the amount.
    int FindSectorIndexForReward(float amount, bool isJackpot) const;
    void ShowRewardPanel(double winnings);
    /// Stores the whole sats as owed before it returns, and pays them to the player's payment account once, also
    /// after a restart. Ends true when they are paid.
    Task<bool> GiveWinning(int sats);
    void OnSpinResult(double coins, bool isBigWin);

    /// Between the tap and the moment the win is shown.
    bool IsBusy() const { return isSpinning || isRequesting; }
    int SpinWheelCost() const { return spinWheelCost; }

    NavbarItem<UISpinWheelScreen> navBarItem;
    Ref<UISpinWheelController> wheelController;
    Ref<Image> backgroundImage;
    Ref<Image> outerImage;
    Ref<Image> centerPinImage;
    Ref<Image> shadowImage;
    Ref<Image> reelImage;
    Ref<Button> spinButton;
    Ref<Text> spinsRemainingText;
    Ref<Text> rewardText;
    Ref<SceneObject> spinGlint;
    Ref<Text> spinButtonText;
    Ref<SceneObject> waitingPanel;
    Ref<Text> waitingTitle;
    Ref<Text> waitingMessage;
    /// Looks of the overlay while it waits and after a failure; optional.
    Ref<SceneObject> waitingBusyIcon;
    Ref<SceneObject> waitingFailureIcon;
    Ref<SceneObject> noServerDataWindow;
    std::vector<WheelSkin> skins;
    std::string currentSkinId = "Forest";
    Ref<SceneObject> rewardPanel;
    Ref<Text> rewardTitle;
    Ref<Image> buttonIcon;
    Ref<ParticleEmitter> onSpunParticles;

protected:
    void OnCreated() override;
    void OnStarted() override;
    void OnDestroyed() override;
    void Initialize() override;
    void OnShown() override;
    void OnHidden() override;

private:
    Task<> FetchPrice();
    Task<> Spin();
    /// `winnings` as shown; `payout` ends when the client's payment of it has landed, or failed.
    Task<> OnSpinComplete(double winnings, Task<bool> payout);
    Task<> CloseResultLater(int shownResult);
    void LoadSkin(const std::string& skinId);
    void SetSpinButton(bool interactable);
    int CachedSpins() const;

    static inline Ref<UISpinWheelScreen> instance;
    const WheelSkin* currentSkin = nullptr;
    bool isSpinning = false;
    /// The spin request is under way.
    bool isRequesting = false;
    int spinWheelCost = 0;
    bool isPaidSpin = false;
    /// Counts the results shown, so that a late close leaves a newer one alone.
    int shownResults = 0;
};

}  // namespace sw::TindraWeb3SDK::SpinWheel::UI
