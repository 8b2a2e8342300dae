#pragma once

#include <memory>
#include <string>

#include "engine/ui/pointer_handler.h"
#include "engine/ui/ui_component.h"

namespace sw {
class RawImage;
class Texture;
}  // namespace sw

namespace sw::Halvex::CrossPromo {

class EmbeddedSquare;

/// Plays the embedded squares of a placement in a raw image of the canvas, one after another, and opens the promoted
/// game when tapped. While no square is showing it looks for one every frame.
class NativeAdVideoPlayer final : public UiComponent, public PointerHandler {
public:
    static void Describe(TypeBuilder<NativeAdVideoPlayer>& type);

    void OnPointerClick(const Touch&) override;

    /// "default" when empty.
    std::string placement;
    /// Pixels a side of the texture that the videos are drawn into.
    int renderTextureResolution = 512;
    Ref<RawImage> displayImage;

    bool IsShowingAd() const { return isShowingAd; }
    const std::shared_ptr<EmbeddedSquare>& CurrentAd() const { return currentAd; }
    const std::shared_ptr<Texture>& RenderTexture() const { return renderTexture; }

private:
    void OnCreated() override;
    void OnFrame() override;
    void OnDestroyed() override;

    std::string Placement() const { return placement.empty() ? "default" : placement; }
    void OnAdShown();
    void HideAd();

    std::shared_ptr<Texture> renderTexture;
    bool isShowingAd = false;
    bool isInOnDestroy = false;
    std::shared_ptr<EmbeddedSquare> currentAd;
};

}  // namespace sw::Halvex::CrossPromo
