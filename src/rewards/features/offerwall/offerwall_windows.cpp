/*
 * Shows the offers as a list of tiles and one offer at length, and lets the player claim a
 * completed offer from its tile. The list window asks the `OfferwallManager` for offers and binds
 * one pooled tile to each; a tile takes its state from the manager and redraws when completions
 * are announced. A tap leads either to the detail window, which gets a copy of the offer, or to a
 * claim, whose callback returns to the tile. The manager may not exist yet at setup, so the tile,
 * the list and the button wait for `InstanceCreated` and then run their setup again.
 */
#include "rewards/features/offerwall/offerwall_windows.h"

#include <algorithm>
#include <cmath>

#include "base/format.h"
#include "base/random.h"
#include "base/text.h"
#include "engine/input/input.h"
#include "engine/log/engine_log.h"
#include "engine/net/http.h"
#include "engine/render/picture_budget.h"
#include "engine/system/address_opener.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "rewards/accounts/profile/profile_display.h"
#include "rewards/core/api/analytics.h"
#include "rewards/core/session/global_data.h"
#include "rewards/core/settings.h"
#include "rewards/core/ui/dialog_window.h"
#include "rewards/core/ui/processing_window.h"
#include "rewards/core/ui/window_manager.h"
#include "rewards/core/util/formatters.h"
#include "rewards/core/util/sprite_provider.h"
#include "rewards/features/offerwall/webp_converter.h"

namespace sw::TindraWeb3SDK::Offerwall {
namespace {

// Seconds to wait before each layout group is rebuilt.
constexpr double layoutGroupPause = 0.1;
constexpr double pressFlashSeconds = 0.1;

// Gives an empty `Ref` when there is no window manager, so callers need to test only the result.
template <class T>
Ref<T> WindowOfType() {
    const auto windows = WindowManager::Instance();
    return windows ? windows->GetWindow<T>() : Ref<T>();
}

// The label is rich text with its own colour, and its wording can differ from the enum's name:
// `Short` reads "Easy", while its colour key stays "conversion_Short". A value outside the enum
// gives an empty label.
std::string ConversionLabel(ConversionTime time) {
    switch (time) {
        case ConversionTime::Short: return "<color=#399B0F>Easy</color>";
        case ConversionTime::Medium: return "<color=#E9962F>Medium</color>";
        case ConversionTime::Long: return "<color=#FF6A00>Long</color>";
    }
    return {};
}

// Lets a tile leave an image unset without a check at every call.
void Tint(const Ref<Image>& image, Color color) {
    if (image) image->color = color;
}

}  // namespace

// ---- Tile

void OfferwallOffer::Describe(TypeBuilder<OfferwallOffer>& type) {
    type.Base<Component>();
    type.Field("offerBackground", &OfferwallOffer::offerBackground);
    type.Field("icon", &OfferwallOffer::icon);
    type.Field("rewardBackground", &OfferwallOffer::rewardBackground);
    type.Field("conversionTimeImage", &OfferwallOffer::conversionTimeImage);
    type.Field("conversionTimeText", &OfferwallOffer::conversionTimeText);
    type.Field("offerDescription", &OfferwallOffer::offerDescription);
    type.Field("offerShortDescription", &OfferwallOffer::offerShortDescription);
    type.Field("offerReward", &OfferwallOffer::offerReward);
    type.Field("button", &OfferwallOffer::button);
    type.Field("upToObject", &OfferwallOffer::upToObject);
    type.Field("discountRewardObject", &OfferwallOffer::discountRewardObject);
    type.Field("discountReward", &OfferwallOffer::discountReward);
    type.Field("completedColour", &OfferwallOffer::completedColour);
    type.Field("unclaimableColour", &OfferwallOffer::unclaimableColour);
    type.Field("claimedColour", &OfferwallOffer::claimedColour);
    type.Field("stateDependantElements", &OfferwallOffer::stateDependantElements);
    type.Action("GetOffer", &OfferwallOffer::GetOffer);
}

// The tile may still be waiting for a manager or already be listening to one, so both
// subscriptions are dropped. `InstanceCreated` is static and outlives the tile, and its handler
// captures `this`.
void OfferwallOffer::OnDestroyed() {
    OfferwallManager::InstanceCreated.Unsubscribe(deferredInitialize);
    if (const auto manager = OfferwallManager::Instance()) manager->OffersCompleted.Unsubscribe(completedSubscription);
}

// Binds the tile to an offer, and may be called again at any time to bind it to another one.
// Without a manager it keeps copies of both arguments in the handler and repeats the call once a
// manager is created.
void OfferwallOffer::Initialize(const OfferData& offerData, Ref<ProfileDisplay> profileDisplay) {
    // Any earlier wait goes first, so that of two calls made before the manager exists only the
    // later one's offer gets bound.
    OfferwallManager::InstanceCreated.Unsubscribe(deferredInitialize);
    deferredInitialize = Subscription::None;
    const auto manager = OfferwallManager::Instance();
    if (!manager) {
        deferredInitialize = OfferwallManager::InstanceCreated.Subscribe(
            this, [this, offerData, profileDisplay] { Initialize(offerData, profileDisplay); });
        return;
    }
    // A pooled tile passes here at every rebinding; the check keeps it at a single subscription,
    // and so at one redraw per announcement.
    if (completedSubscription == Subscription::None) {
        completedSubscription = manager->OffersCompleted.Subscribe(this, &OfferwallOffer::OnOfferCompleted);
    }
    _profileDisplay = profileDisplay;
    // Has to come before `data` is overwritten, as it compares the old offer with the new. The
    // same id and icon keep the picture, so refreshing an unchanged list downloads nothing again.
    if (!data || data->id != offerData.id || data->icon != offerData.icon) cachedTexture = nullptr;
    data = offerData;
    if (!defaultTexture) {
        if (const auto sprite = SpriteProvider::GetSprite("gp_icon")) defaultTexture = sprite->ToTexture();
    }
    UpdateOffer();
}

// Redraws the whole tile from the manager's current state. It runs after a binding, after an
// announcement that names this offer and after a successful claim, and does nothing before the
// first binding.
void OfferwallOffer::UpdateOffer() {
    const auto manager = OfferwallManager::Instance();
    if (!data || !manager) return;
    offerState = manager->GetOfferState(data->id);
    // Not awaited, so the texts and colours below do not wait for a download.
    LoadImageFromUrlAsync(data->icon);
    if (offerDescription) offerDescription->SetText(data->name);
    if (offerShortDescription) offerShortDescription->SetText(data->conversion_instructions_short);
    const bool completed = offerState == OfferState::Completed;
    const bool claimed = offerState == OfferState::Claimed;
    // `Completed` means ready to claim. The states before it share `unclaimableColour` on the
    // reward, while the tile's background stays white for them.
    Tint(rewardBackground, completed ? completedColour : claimed ? claimedColour : unclaimableColour);
    Tint(offerBackground, completed ? completedColour : claimed ? claimedColour : Color(1, 1, 1, 1));
    if (upToObject) upToObject->SetActive(manager->IsMultiOffer(data->id));
    // Stays at -1 unless the manager writes an earlier reward; the test for a value above zero
    // below then leaves the text empty.
    float previousReward = -1;
    const bool isDiscount = manager->IsDiscountOffer(data->id, previousReward);
    if (discountRewardObject) discountRewardObject->SetActive(isDiscount);
    if (discountReward) {
        discountReward->SetText(isDiscount && previousReward > 0 ? ToShortestText(previousReward) : std::string());
    }
    if (claimed) {
        if (offerReward) offerReward->SetText("Claimed");
    } else {
        if (offerReward) offerReward->SetText(Format("{0}", data->payout));
        const ConversionTime time = manager->GetConversionTime(data->conversion_time);
        Tint(conversionTimeImage, SpriteProvider::GetColor("conversion_" + std::string(EnumName(time))));
        if (conversionTimeText) conversionTimeText->SetText(ConversionLabel(time));
    }
    // Set in both directions, because a reused tile may have shown a claimed offer before and
    // needs these elements back.
    for (const Ref<SceneObject>& element : stateDependantElements) {
        if (element) element->SetActive(!claimed);
    }
}

// The announcement lists every offer with a state, so the tile looks for its own id, written in
// decimal as the list has it, and otherwise skips the redraw.
void OfferwallOffer::OnOfferCompleted(const std::vector<std::string>& ids) {
    if (data && std::ranges::find(ids, Format("{0}", data->id)) != ids.end()) UpdateOffer();
}

void OfferwallOffer::ShowIcon(const std::shared_ptr<Texture>& texture) {
    if (icon) icon->texture = texture;
}

// Tries the cached picture, then the WebP converter for such files, then a plain download, and
// ends at the default picture. The address is taken by value because `data` may be replaced while
// the coroutine is suspended.
Task<> OfferwallOffer::LoadImageFromUrlAsync(std::string url) {
    if (cachedTexture) co_return ShowIcon(cachedTexture);
    if (url.empty()) co_return ShowIcon(defaultTexture);
    std::shared_ptr<Texture> texture;
    // Only the end of the address counts, in either case: "icon.WEBP" goes to the converter,
    // "icon.webp?v=2" to the plain download. A null from the converter also falls through to that
    // download.
    if (ToLower(url).ends_with(".webp")) texture = co_await WebPConverter::ConvertWebPToTexture(url);
    if (!texture) {
        // An icon is not essential, so a failed request is only logged and the tile goes on to the
        // default picture. The size limit bounds what one icon may download.
        try {
            const HttpResponse response =
                co_await Http::Send({.url = url, .maxResponseBytes = PictureBudget::maxFileBytes});
            if (response.Succeeded() && response.status < 400) texture = PictureBudget::Decode(response.body);
        } catch (const std::exception& error) {
            EngineLog::Info(Format("[OfferwallOffer] No icon: {0}", error));
        }
    }
    // A tile rebound to another offer meanwhile keeps that offer's icon.
    if (!data || data->icon != url) co_return;
    // Only a real picture is cached. After a failure the cache stays empty, so the next
    // `UpdateOffer` tries the address again.
    if (texture) cachedTexture = texture;
    ShowIcon(texture ? texture : defaultTexture);
}

void OfferwallOffer::GetOffer() {
    if (!data) return;
    if (offerState != OfferState::Completed) {
        if (const auto details = WindowOfType<OfferDetailWindow>()) {
            // Handed over before the window is shown, since its `UpdateData` fills nothing without
            // an offer. The tile's present texture goes along and saves a second download.
            details->FeedData(*data, icon ? icon->texture : nullptr);
            details->Show();
        }
        return;
    }
    const auto manager = OfferwallManager::Instance();
    // A second tap during a claim ends here; `OnClaimed` clears the flag on success and failure
    // alike, so a failed claim can be tried again.
    if (!manager || isClaiming) return;
    isClaiming = true;
    if (const auto processing = WindowOfType<ProcessingWindow>()) processing->Show();
    // The answer may come after the tile is gone, so the callback holds a `Ref` and tests it
    // before use.
    manager->ClaimOffer(data->id, [self = Ref<OfferwallOffer>(this)](bool success, int amount) {
        if (self) self->OnClaimed(success, amount);
    });
}

// Ends a claim that `GetOffer` began. On success the tile is redrawn from the manager's state, the
// profile display gets the amount with the tile's position, and the balance event tells other
// listeners.
void OfferwallOffer::OnClaimed(bool success, int amount) {
    isClaiming = false;
    const auto processing = WindowOfType<ProcessingWindow>();
    if (success) {
        UpdateOffer();
        if (_profileDisplay) _profileDisplay->RefreshSats(amount, Object().Position());
        GlobalData::OnUserBalanceChanged.Raise();
    } else {
        // Hidden before the dialog is shown, so the two are not up together. The call at the end
        // of the method is the one that serves the success path.
        if (processing) processing->HideInstant();
        if (const auto dialog = WindowOfType<DialogWindow>()) {
            dialog->Show("Error", "Failed to claim offer, try again later", {"OK"}, {dialog->HideAction()});
        }
    }
    if (processing) processing->HideInstant();
}

// ---- List window

void OfferwallWindowData::Describe(TypeBuilder<OfferwallWindowData>& type) {
    type.Field("navbarItem", &OfferwallWindowData::navbarItem);
    type.Field("profilePanel", &OfferwallWindowData::profilePanel);
    type.Field("offersParent", &OfferwallWindowData::offersParent);
    type.Field("offerwallOfferTemplate", &OfferwallWindowData::offerwallOfferTemplate);
    type.Field("scrollRect", &OfferwallWindowData::scrollRect);
}

void OfferwallWindow::Describe(TypeBuilder<OfferwallWindow>& type) {
    type.Base<BaseWindow<OfferwallWindowData>>();
    type.Field("noOffersFound", &OfferwallWindow::noOffersFound);
    type.Field("layoutGroups", &OfferwallWindow::layoutGroups);
}

void OfferwallWindow::OnCreated() {
    BaseWindow::OnCreated();
    // Dropping the subscription first keeps it single even if this runs more than once.
    GlobalData::OnUserLoggedIn.Unsubscribe(this, &OfferwallWindow::OnUserLoggedIn);
    GlobalData::OnUserLoggedIn.Subscribe(this, &OfferwallWindow::OnUserLoggedIn);
}

// A sign-in can change whose offers these are, so the fetch is forced. The user itself is not
// looked at.
void OfferwallWindow::OnUserLoggedIn(const std::optional<User>&) {
    GetOffers(true);
}

void OfferwallWindow::OnDisabled() {
    BaseWindow::OnDisabled();
    if (data.scrollRect) data.scrollRect->SetNormalizedPosition(0);
}

// Returns without being initialized while there is no manager, and is called again by
// `InstanceCreated`. The navigation bar item is registered only if it has an id.
void OfferwallWindow::Initialize() {
    OfferwallManager::InstanceCreated.Unsubscribe(this, &OfferwallWindow::Initialize);
    if (!OfferwallManager::Instance()) {
        OfferwallManager::InstanceCreated.Subscribe(this, &OfferwallWindow::Initialize);
        return;
    }
    if (UINavBar::Instance() && !data.navbarItem.id.empty()) UINavBar::Instance()->RegisterNavbarItem(data.navbarItem);
    SetIsInitialized(true);
}

void OfferwallWindow::UpdateData() {
    GetOffers(false);
    if (data.profilePanel) data.profilePanel->UpdateData();
}

// Empties the window's own lists at once, but leaves the tiles on screen as they are until the
// answer arrives in `OnOffersFetched`.
void OfferwallWindow::GetOffers(bool force) {
    offerIndexMap.clear();
    offers.clear();
    const auto manager = OfferwallManager::Instance();
    if (!manager) return;
    manager->GetOffers(force, [self = Ref<OfferwallWindow>(this)](const std::vector<OfferData>& fetched) {
        if (self) self->OnOffersFetched(fetched);
    });
}

// The caller has to make sure that the template and the parent are set. The new tile goes to the
// end of the pool, which is the index that the caller uses next.
void OfferwallWindow::CreateElement() {
    const Ref<OfferwallOffer> tile = CopyObjectOf(data.offerwallOfferTemplate, data.offersParent);
    pool.push_back(tile);
}

// Tile i of the pool shows offer i. The pool grows to fit the longest list so far, and tiles
// beyond the present list are hidden for later use.
void OfferwallWindow::OnOffersFetched(const std::vector<OfferData>& currentOffers) {
    if (noOffersFound) noOffersFound->SetActive(currentOffers.empty());
    offers = currentOffers;
    offerIndexMap.clear();
    if (!data.offerwallOfferTemplate || !data.offersParent) return;
    for (std::size_t i = 0; i < offers.size(); ++i) {
        // `i` is never more than one past the last tile, because the pool grows within the same
        // loop, so one new tile is enough.
        if (i >= pool.size()) CreateElement();
        // Bound before it is activated, so a reused tile does not appear with its former offer.
        pool[i]->Initialize(offers[i], data.profilePanel);
        pool[i]->Object().SetActive(true);
        offerIndexMap[offers[i].id] = static_cast<int>(i);
    }
    if (pool.size() <= offers.size()) return;
    // With 5 tiles and 3 offers, tiles 3 and 4 are hidden. That changes the length of the list, so
    // the layout groups are rebuilt afterwards.
    for (std::size_t i = offers.size(); i < pool.size(); ++i) pool[i]->Object().SetActive(false);
    if (noOffersFound && !offers.empty()) noOffersFound->SetActive(false);
    if (data.profilePanel) data.profilePanel->UpdateData();
    RebuildLayoutGroups();
}

Task<> OfferwallWindow::RebuildLayoutGroups() {
    for (const Ref<LayoutGroup>& group : std::vector(layoutGroups)) {
        co_await Delay(layoutGroupPause);
        if (group) group->GetRect().RebuildLayout();
    }
}

// ---- Detail window

void OfferDetailWindowData::Describe(TypeBuilder<OfferDetailWindowData>& type) {
    type.Field("image", &OfferDetailWindowData::image);
    type.Field("title", &OfferDetailWindowData::title);
    type.Field("reward", &OfferDetailWindowData::reward);
    type.Field("conversionTime", &OfferDetailWindowData::conversionTime);
    type.Field("descriptionShort", &OfferDetailWindowData::descriptionShort);
    type.Field("descriptionLong", &OfferDetailWindowData::descriptionLong);
    type.Field("disclaimer", &OfferDetailWindowData::disclaimer);
    type.Field("descriptionScrollRect", &OfferDetailWindowData::descriptionScrollRect);
    type.Field("buttonText", &OfferDetailWindowData::buttonText);
}

void OfferDetailWindow::Describe(TypeBuilder<OfferDetailWindow>& type) {
    type.Base<BaseWindow<OfferDetailWindowData>>();
    type.Action("OpenAppLink", &OfferDetailWindow::OpenAppLink);
}

// Keeps a copy of the offer, so the window does not depend on the tile or the list afterwards.
// Only the picture is set here, and a null texture clears the one of the previous offer; the texts
// follow in `UpdateData`.
void OfferDetailWindow::FeedData(const OfferData& offer, std::shared_ptr<Texture> texture) {
    offerData = offer;
    if (data.image) data.image->texture = std::move(texture);
}

void OfferDetailWindow::UpdateData() {
    if (!offerData) return;
    const OfferData& offer = *offerData;
    if (data.title) data.title->SetText(offer.name);
    if (data.reward) data.reward->SetText(Format("{0}", offer.payout));
    if (data.conversionTime) data.conversionTime->SetText(TimeFormatter::FormatTime(offer.conversion_time));
    if (data.descriptionShort) {
        data.descriptionShort->SetText(HtmlToRichTextConverter::ConvertToRichText(offer.conversion_instructions_short));
    }
    // The HTML is converted first and split second, so the split works on rich text, not on tags.
    const auto parts = HtmlToRichTextConverter::SplitDescriptionAndDisclaimer(
        HtmlToRichTextConverter::ConvertToRichText(offer.conversion_instructions_long));
    if (data.descriptionLong) data.descriptionLong->SetText(parts.description);
    if (data.disclaimer) data.disclaimer->SetText(parts.disclaimer);
    if (data.buttonText) data.buttonText->SetText(Format("Earn up to {0} SATS", offer.payout));
}

void OfferDetailWindow::OnEnabled() {
    BaseWindow::OnEnabled();
    ScrollToTop();
}

// Waits a frame so that the texts set during opening are in place. The layout is then rebuilt
// before scrolling, because a normalized position depends on the height of the content; 1 is the
// top.
Task<> OfferDetailWindow::ScrollToTop() {
    co_await NextFrame();
    if (!data.descriptionScrollRect) co_return;
    data.descriptionScrollRect->GetRect().RebuildLayout();
    data.descriptionScrollRect->SetNormalizedPosition(1);
}

// Plain http is kept as it is, not raised to https.
std::string OfferDetailWindow::LandingAddress(const std::string& landingPage) {
    if (landingPage.contains("https://") || landingPage.contains("http://")) return landingPage;
    return "https://" + landingPage;
}

void OfferDetailWindow::OpenAppLink() const {
    if (!offerData) return;
    const std::string url = LandingAddress(offerData->landing_page);
    // Logged before the address is opened, as opening it can take the player out of the app. The
    // payout is sent as text, the id as a number.
    AnalyticsManager::LogEvent("user_clicked_offer_link", {{"offer_id", offerData->id},
                                                           {"offer_name", offerData->name},
                                                           {"offer_payout", Format("{0}", offerData->payout)}});
    AddressOpener::Open(url);
}

// ---- Button and pointer

void ShowOfferwallButton::Describe(TypeBuilder<ShowOfferwallButton>& type) {
    type.Base<CustomButton>();
    type.Field("debugOnly", &ShowOfferwallButton::debugOnly);
    type.Action("ShowOfferwall", &ShowOfferwallButton::ShowOfferwall);
    type.Action("DebugCompleteOffer", &ShowOfferwallButton::DebugCompleteOffer);
}

void ShowOfferwallButton::Initialize() {
    Init();
    CustomButton::Initialize();
}

// Can run up to three times: without a manager, with one whose offers are not ready, and once they
// are. The button stays hidden until the last. Every pass first drops the subscription that may
// have led to it, so none is left doubled.
void ShowOfferwallButton::Init() {
    OfferwallManager::InstanceCreated.Unsubscribe(this, &ShowOfferwallButton::Init);
    const auto manager = OfferwallManager::Instance();
    if (!manager) {
        OfferwallManager::InstanceCreated.Subscribe(this, &ShowOfferwallButton::Init);
        Object().SetActive(false);
        return;
    }
    manager->OnOffersInitialized.Unsubscribe(this, &ShowOfferwallButton::Init);
    // An ordinary button needs only the offers; one with `debugOnly` also needs debug mode. The
    // mode is read when this runs, so a later switch does not show or hide the button by itself.
    Object().SetActive(manager->OffersInitialized() && (!debugOnly || TindraWeb3Settings::IsDebugMode()));
    if (!manager->OffersInitialized()) manager->OnOffersInitialized.Subscribe(this, &ShowOfferwallButton::Init);
    isInitialized = true;
}

void ShowOfferwallButton::ShowOfferwall() {
    if (!isInitialized) return;
    if (const auto window = WindowOfType<OfferwallWindow>()) window->Show();
}

void ShowOfferwallButton::DebugCompleteOffer() {
    const auto manager = OfferwallManager::Instance();
    // The debug condition is tested again here, so the action does not rely on the button being
    // hidden.
    if (!manager || (debugOnly && !TindraWeb3Settings::IsDebugMode())) return;
    manager->GetOffers(false, [](const std::vector<OfferData>& offers) {
        // The offers may arrive later, so the manager is looked up anew instead of being captured.
        // An empty list ends here, before an index is drawn from it.
        const auto manager = OfferwallManager::Instance();
        if (offers.empty() || !manager) return;
        const auto index = static_cast<std::size_t>(Random::Range(0, static_cast<int>(offers.size())));
        manager->DebugCompleteOffer(offers[index].id);
    });
}

void MouseClickEffect::Describe(TypeBuilder<MouseClickEffect>& type) {
    type.Base<Component>();
    type.Field("clickIndicator", &MouseClickEffect::clickIndicator);
    type.Field("idleColor", &MouseClickEffect::idleColor);
    type.Action("ResetColor", &MouseClickEffect::ResetColor);
}

// Places the indicator at the pointer every frame, converting the screen position into the
// parent's coordinates. Without a parent that has a `UiRect` it stays where it is, but still
// flashes.
void MouseClickEffect::OnFrame() {
    if (!clickIndicator) return;
    UiRect& indicator = clickIndicator->GetRect();
    if (const Ref<SceneObject> parent = clickIndicator->Object().Parent()) {
        if (const auto area = parent->GetComponent<UiRect>()) indicator.SetAt(area->FromScreen(Input::MousePosition()));
    }
    if (Input::MouseDown()) {
        clickIndicator->color = Color(1, 0, 0, 1);
        ResetColorLater();
    }
}

// Not awaited by `OnFrame`, so the indicator goes on following the pointer during the flash.
Task<> MouseClickEffect::ResetColorLater() {
    co_await Delay(pressFlashSeconds);
    ResetColor();
}

// Tests the indicator again, since it may have been destroyed during the delay.
void MouseClickEffect::ResetColor() {
    if (clickIndicator) clickIndicator->color = idleColor;
}

}  // namespace sw::TindraWeb3SDK::Offerwall
