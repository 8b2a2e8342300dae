#pragma once

#include <functional>
#include <memory>
#include <string>

#include "sandbox/ui/overlay.h"

// What the mediation's stand-in puts on the screen.
namespace sw::Sandbox {

/// An ad for a made-up product.
struct Creative {
    /// They come round in turn.
    static const Creative& Number(int number);

    const char* id;
    const char* product;
    const char* slogan;
    const char* callToAction;
    /// A glyph of the icon font.
    const char* icon;
    Color top;
    Color bottom;
    /// The advertiser's page, which a tap on the ad opens; null where the game decides what a tap opens.
    const char* address = nullptr;
};

std::unique_ptr<Overlay> OpenFullscreenAd(const Creative& creative, std::function<void()> clicked,
                                          std::function<void()> closed);
/// `progress` is from 0 to 1.
void ShowCountdown(const Overlay& fullscreenAd, const std::string& text, float progress, bool canClose);

std::unique_ptr<Overlay> OpenBannerAd(const Creative& creative, std::function<void()> clicked);

std::unique_ptr<Overlay> OpenMediationDebugger(const std::string& labels, const std::string& values,
                                               std::function<void()> closed);

}  // namespace sw::Sandbox
