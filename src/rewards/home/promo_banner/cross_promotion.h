#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "rewards/home/promo_banner/gif_decoder.h"

namespace sw::TindraWeb3SDK {

/// A banner that remote configuration switches on: it downloads an animated GIF, plays it in a loop and opens a link
/// when tapped. It stays hidden while it has nothing to show. The frames stay colour indices until they are drawn,
/// one at a time, into `picture`.
class CrossPromotion final : public Component {
public:
    static constexpr std::string_view PROMO_VIDEO_CAN_PLAY_KEY = "PROMO_VIDEO_CAN_PLAY";
    static constexpr std::string_view PROMO_VIDEO_LINK_KEY = "PROMO_VIDEO_LINK";
    static constexpr std::string_view PROMO_VIDEO_OPEN_URL_KEY = "PROMO_OPEN_URL";
    static constexpr std::string_view PROMO_VIDEO_SUBTEXT_KEY = "PROMO_VIDEO_SUBTEXT";

    static void Describe(TypeBuilder<CrossPromotion>& type);

    void OnRemoteConfigFetched();
    Task<> DownloadAndPlayGif(std::string url);
    /// On a worker thread.
    static Task<GifAnimation> DecodeGif(std::string bytes);
    void OnClickUrl();
    void ResetState();
    bool IsShown() const { return cg && cg->alpha == 1; }

    Ref<RawImage> rawImage;
    Ref<Button> promoBtn;
    Ref<Text> videoSubtext;
    Ref<CanvasGroup> cg;
    /// Kept as colour indices; `picture` shows the current one.
    std::vector<GifFrame> frames;
    std::vector<float> delays;
    std::shared_ptr<Texture> picture;
    std::string gifUrl;
    std::string openUrl;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    Task<> PlayGif();
    void ShowFrame(std::size_t index);
    void Hide();
    void StopPlaying();

    /// Of `frames`, and of `picture` at the largest frame's size.
    PictureBudget::Reservation framesRoom;
    AnyTask download;
    AnyTask player;
    /// Rises with every fetched configuration, so that a download that ends after a newer one is dropped.
    int generation = 0;
};

}  // namespace sw::TindraWeb3SDK
