#include "rewards/home/promo_banner/cross_promotion.h"

#include "base/clock.h"
#include "base/format.h"
#include "base/work_pool.h"
#include "engine/log/engine_log.h"
#include "engine/net/http.h"
#include "engine/render/picture_budget.h"
#include "engine/system/address_opener.h"
#include "game_framework/model/gateway/sdk_manager.h"

namespace sw::TindraWeb3SDK {
namespace {

using RemoteConfig = KVT::SDKManager::RemoteConfig;

}  // namespace

void CrossPromotion::Describe(TypeBuilder<CrossPromotion>& type) {
    type.Base<Component>();
    type.Field("rawImage", &CrossPromotion::rawImage);
    type.Field("promoBtn", &CrossPromotion::promoBtn);
    type.Field("videoSubtext", &CrossPromotion::videoSubtext);
    type.Action("OnClickUrl", &CrossPromotion::OnClickUrl);
}

void CrossPromotion::OnCreated() {
    cg = Object().GetComponent<CanvasGroup>();
    if (!cg) return;
    cg->alpha = 0;
    Object().SetActive(false);
    if (promoBtn) promoBtn->onClick.Clear();
    if (rawImage) rawImage->color = {0, 0, 0, 1};
    RemoteConfig::onRemoteConfigFetched.Subscribe(this, &CrossPromotion::OnRemoteConfigFetched);
    // A fetch that came before this banner counts too.
    if (RemoteConfig::isReady) OnRemoteConfigFetched();
}

void CrossPromotion::OnDestroyed() {
    RemoteConfig::onRemoteConfigFetched.Unsubscribe(this, &CrossPromotion::OnRemoteConfigFetched);
}

void CrossPromotion::ResetState() {
    gifUrl.clear();
    openUrl.clear();
}

// Hidden, the banner also leaves its room among its neighbours and takes no taps.
void CrossPromotion::Hide() {
    if (cg && cg->alpha == 1) cg->alpha = 0;
    Object().SetActive(false);
    if (promoBtn) promoBtn->onClick.Clear();
}

void CrossPromotion::StopPlaying() {
    download.Stop();
    player.Stop();
    frames.clear();
    delays.clear();
    picture = nullptr;
    framesRoom = {};
}

void CrossPromotion::OnRemoteConfigFetched() {
    ++generation;
    ResetState();
    StopPlaying();
    if (!RemoteConfig::GetParameter(PROMO_VIDEO_CAN_PLAY_KEY, false)) return Hide();
    // Remote text is taken as it comes: expanding settings in it could carry a secret one into a request or a link.
    gifUrl = RemoteConfig::GetParameter(PROMO_VIDEO_LINK_KEY, "");
    if (gifUrl.empty()) return Hide();
    openUrl = RemoteConfig::GetParameter(PROMO_VIDEO_OPEN_URL_KEY, "");
    if (openUrl.empty()) return Hide();
    const std::string subtext = RemoteConfig::GetParameter(PROMO_VIDEO_SUBTEXT_KEY, "");
    if (!subtext.empty() && videoSubtext) videoSubtext->SetText(subtext);
    download = DownloadAndPlayGif(gifUrl);
}

Task<> CrossPromotion::DownloadAndPlayGif(std::string url) {
    const int fetch = generation;
    const HttpResponse response = co_await Http::Send({.url = url, .maxResponseBytes = PictureBudget::maxFileBytes});
    if (fetch != generation) co_return;
    if (!response.Succeeded()) {
        EngineLog::Error("GIF download failed: " + response.error);
        co_return Hide();
    }
    GifAnimation animation;
    try {
        animation = co_await DecodeGif(response.body);
    } catch (const FormatError& error) {
        EngineLog::Error(Format("GIF decode failed: {0}", error.what()));
        co_return Hide();
    }
    if (fetch != generation) co_return;
    if (animation.frames.empty()) co_return Hide();
    frames = std::move(animation.frames);
    delays = std::move(animation.delays);
    framesRoom = std::move(animation.reservation);
    cg->alpha = 1;
    Object().SetActive(true);
    if (promoBtn) {
        promoBtn->onClick.Clear();
        promoBtn->onClick.Subscribe(this, &CrossPromotion::OnClickUrl);
    }
    if (rawImage) rawImage->color = {1, 1, 1, 1};
    player = PlayGif();
}

Task<GifAnimation> CrossPromotion::DecodeGif(std::string bytes) {
    return RunOnWorkPool([bytes = std::move(bytes)] { return GifDecoder::DecodeGif(bytes); });
}

Task<> CrossPromotion::PlayGif() {
    for (std::size_t i = 0; !frames.empty(); i = (i + 1) % frames.size()) {
        ShowFrame(i);
        // A wait that allocates nothing, since the banner plays for as long as the game runs. A hidden banner waits.
        const double until = Clock::RealTime() + (i < delays.size() ? delays[i] : 0.1f);
        co_await WaitUntil([this, until] { return Clock::RealTime() >= until && Object().IsActiveInHierarchy(); });
    }
}

// Each frame is drawn over the one before in one picture, which is made anew only when the size changes.
void CrossPromotion::ShowFrame(std::size_t index) {
    const GifFrame& frame = frames[index];
    if (!picture || Size2{picture->Width(), picture->Height()} != frame.size) {
        picture = std::make_shared<Texture>(frame.size.x, frame.size.y);
    }
    frame.DrawOnto(picture->EditPixels());
    if (rawImage) rawImage->texture = picture;
}

void CrossPromotion::OnClickUrl() {
    if (!openUrl.empty()) AddressOpener::Open(openUrl);
}

}  // namespace sw::TindraWeb3SDK
