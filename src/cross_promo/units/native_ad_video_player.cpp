/*
 * Shows embedded squares in a raw image of the interface. Each frame without an ad asks the
 * service for a square; once one is found, it plays into this component's texture, and its `shown`
 * event turns the image on. When the square hides, its handler clears the state, and the search
 * starts again with the next frame.
 */
#include "cross_promo/units/native_ad_video_player.h"

#include "cross_promo/service/cross_promo_service.h"
#include "cross_promo/units/embedded_square.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "framework/core/core.h"
#include "framework/logging/log.h"

namespace sw::Halvex::CrossPromo {

void NativeAdVideoPlayer::Describe(TypeBuilder<NativeAdVideoPlayer>& type) {
    type.Base<UiComponent>();
    type.Field("placement", &NativeAdVideoPlayer::placement);
    type.Field("renderTextureResolution", &NativeAdVideoPlayer::renderTextureResolution);
    type.Field("displayImage", &NativeAdVideoPlayer::displayImage);
}

// The image gets the texture once; later squares draw into the same one.
void NativeAdVideoPlayer::OnCreated() {
    renderTexture = std::make_shared<Texture>(renderTextureResolution, renderTextureResolution);
    if (displayImage) displayImage->texture = renderTexture;
}

void NativeAdVideoPlayer::OnFrame() {
    if (isShowingAd) return;
    const Ref<CrossPromoService> service = Core::GetService<CrossPromoService>();
    if (!service || !service->IsAdAvailable(AdUnit::EmbeddedSquare, Placement())) return;
    Log::Info("[CP] Show Ad");
    isShowingAd = true;
    if (!currentAd) {
        // An ad of another type gives null here and counts as no ad.
        currentAd = std::dynamic_pointer_cast<EmbeddedSquare>(service->GetAd(AdUnit::EmbeddedSquare, Placement()));
    }
    if (!currentAd) {
        // Otherwise the next frames would never look again.
        isShowingAd = false;
        return;
    }
    // Subscribed before `Show`, so that an event raised during the call is not missed.
    currentAd->shown.Subscribe(this, &NativeAdVideoPlayer::OnAdShown);
    // The square may hide after this component is gone, hence the check of `self`.
    currentAd->Show(renderTexture, &Object(), [self = Ref<NativeAdVideoPlayer>(this)](EmbeddedSquare&) {
        if (self) self->HideAd();
    });
}

// Unsubscribes at once: the square raises `shown` for every creative, but the image needs turning
// on only once.
void NativeAdVideoPlayer::OnAdShown() {
    if (currentAd) currentAd->shown.Unsubscribe(this, &NativeAdVideoPlayer::OnAdShown);
    if (displayImage) displayImage->SetEnabled(true);
}

void NativeAdVideoPlayer::HideAd() {
    // `OnDestroyed` hides the square, whose handler can lead back here.
    if (isInOnDestroy) return;
    currentAd = nullptr;
    isShowingAd = false;
    if (displayImage) displayImage->SetEnabled(false);
}

void NativeAdVideoPlayer::OnPointerClick(const Touch&) {
    Log::Info("[CP] Clicked an ad");
    if (currentAd) currentAd->Click();
}

void NativeAdVideoPlayer::OnDestroyed() {
    isInOnDestroy = true;
    // The member is emptied first; the local pointer keeps the square alive through `Hide`.
    if (const std::shared_ptr<EmbeddedSquare> ad = std::exchange(currentAd, nullptr)) {
        ad->shown.Unsubscribe(this, &NativeAdVideoPlayer::OnAdShown);
        if (!ad->IsDestroyed()) ad->Hide();
    }
    if (displayImage) displayImage->texture = nullptr;
    renderTexture = nullptr;
}

}  // namespace sw::Halvex::CrossPromo
