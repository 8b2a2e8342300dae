#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/texture.h"
#include "rewards/core/ui/base_window.h"
#include "rewards/core/ui/custom_button.h"
#include "rewards/core/ui/ui_nav_bar.h"
#include "rewards/features/offerwall/offerwall_manager.h"

namespace sw {
class Button;
class Image;
class LayoutGroup;
class RawImage;
class ScrollView;
class Text;
}  // namespace sw

namespace sw::TindraWeb3SDK {
class ProfileDisplay;
}

namespace sw::TindraWeb3SDK::Offerwall {

/// One offer: a tap claims a completed one and opens the details of any other.
class OfferwallOffer final : public Component {
public:
    static void Describe(TypeBuilder<OfferwallOffer>& type);

    /// The home window passes no profile display.
    void Initialize(const OfferData& offerData, Ref<ProfileDisplay> profileDisplay = {});
    void UpdateOffer();
    void OnOfferCompleted(const std::vector<std::string>& ids);
    void GetOffer();
    Task<> LoadImageFromUrlAsync(std::string url);

    const std::optional<OfferData>& Data() const { return data; }
    OfferState State() const { return offerState; }

    Ref<Image> offerBackground;
    Ref<RawImage> icon;
    Ref<Image> rewardBackground;
    Ref<Image> conversionTimeImage;
    Ref<Text> conversionTimeText;
    Ref<Text> offerDescription;
    Ref<Text> offerShortDescription;
    Ref<Text> offerReward;
    Ref<Button> button;
    Ref<SceneObject> upToObject;
    Ref<SceneObject> discountRewardObject;
    Ref<Text> discountReward;
    Color completedColour{1, 1, 1, 1};
    Color unclaimableColour{1, 1, 1, 1};
    Color claimedColour{0, 0, 1, 1};
    std::vector<Ref<SceneObject>> stateDependantElements;

protected:
    void OnDestroyed() override;

private:
    void ShowIcon(const std::shared_ptr<Texture>& texture);
    void OnClaimed(bool success, int amount);

    std::optional<OfferData> data;
    OfferState offerState = OfferState::None;
    std::shared_ptr<Texture> defaultTexture;
    std::shared_ptr<Texture> cachedTexture;
    Ref<ProfileDisplay> _profileDisplay;
    Subscription completedSubscription = Subscription::None;
    Subscription deferredInitialize = Subscription::None;
    bool isClaiming = false;
};

struct OfferwallWindowData {
    static void Describe(TypeBuilder<OfferwallWindowData>& type);

    NavbarItem<class OfferwallWindow> navbarItem;
    Ref<ProfileDisplay> profilePanel;
    Ref<SceneObject> offersParent;
    Ref<OfferwallOffer> offerwallOfferTemplate;
    Ref<ScrollView> scrollRect;
};

/// The offers in a scrolling list. Tiles are made as the list grows and reused, never destroyed.
class OfferwallWindow final : public BaseWindow<OfferwallWindowData> {
public:
    static void Describe(TypeBuilder<OfferwallWindow>& type);

    void GetOffers(bool force);
    void OnOffersFetched(const std::vector<OfferData>& currentOffers);
    const std::vector<Ref<OfferwallOffer>>& Pool() const { return pool; }

    Ref<SceneObject> noOffersFound;
    std::vector<Ref<LayoutGroup>> layoutGroups;

protected:
    void OnCreated() override;
    void OnDisabled() override;
    void Initialize() override;
    void UpdateData() override;

private:
    void OnUserLoggedIn(const std::optional<User>& user);
    void CreateElement();
    Task<> RebuildLayoutGroups();

    std::vector<OfferData> offers;
    std::vector<Ref<OfferwallOffer>> pool;
    std::map<int, int> offerIndexMap;
};

struct OfferDetailWindowData {
    static void Describe(TypeBuilder<OfferDetailWindowData>& type);

    Ref<RawImage> image;
    Ref<Text> title;
    Ref<Text> reward;
    Ref<Text> conversionTime;
    Ref<Text> descriptionShort;
    Ref<Text> descriptionLong;
    Ref<Text> disclaimer;
    Ref<ScrollView> descriptionScrollRect;
    Ref<Text> buttonText;
};

/// One offer at length, with the button that opens the advertiser's page.
class OfferDetailWindow final : public BaseWindow<OfferDetailWindowData> {
public:
    static void Describe(TypeBuilder<OfferDetailWindow>& type);

    void FeedData(const OfferData& offer, std::shared_ptr<Texture> texture);
    void OpenAppLink() const;
    /// With "https://" in front of one that names no scheme.
    static std::string LandingAddress(const std::string& landingPage);

protected:
    void Initialize() override { SetIsInitialized(true); }
    void UpdateData() override;
    void OnEnabled() override;

private:
    Task<> ScrollToTop();

    std::optional<OfferData> offerData;
};

/// Shown once the offers and their states have come.
class ShowOfferwallButton final : public CustomButton {
public:
    static void Describe(TypeBuilder<ShowOfferwallButton>& type);

    void ShowOfferwall();
    /// Completes a random offer on the server, to try the claim without an advertiser.
    void DebugCompleteOffer();

    /// The button of `DebugCompleteOffer`, which shows only in the rewards client's debug mode.
    bool debugOnly = false;

protected:
    void Initialize() override;

private:
    void Init();

    bool isInitialized = false;
};

/// A dot that follows the pointer and flashes red at a press.
class MouseClickEffect final : public Component {
public:
    static void Describe(TypeBuilder<MouseClickEffect>& type);

    void ResetColor();

    Ref<Image> clickIndicator;
    Color idleColor{1, 1, 1, 1};

private:
    void OnFrame() override;
    Task<> ResetColorLater();
};

}  // namespace sw::TindraWeb3SDK::Offerwall
