/*
 * Opens the overlays for a full-screen ad, a banner and the mediation debugger, and fills their
 * parts by name. The caller owns the overlay it gets back, and takes it off the screen by letting
 * it go. Both kinds of ad are dressed by the same helper from one fixed table of creatives. Taps
 * go to the callbacks that the caller passed in.
 */
#include "sandbox/mediation/ad_views.h"

#include "base/format.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace sw::Sandbox {
namespace {

// Callers may keep pointers to these entries, which last as long as the program. Their order is
// the order in which a rising number deals them out.
const Creative creatives[] = {
    {"moon-beans",
     "Moon Beans",
     "Coffee, roasted in low gravity.",
     "Pour a cup",
     "coffee",
     {0.96f, 0.52f, 0.26f, 1},
     {0.55f, 0.15f, 0.33f, 1},
     "https://moon-beans.example/"},
    {"fernly",
     "Fernly",
     "The houseplant that texts you back.",
     "Adopt one",
     "leaf",
     {0.16f, 0.74f, 0.52f, 1},
     {0.04f, 0.31f, 0.40f, 1},
     "https://fernly.example/"},
    {"nimbus-brolly",
     "Nimbus Brolly",
     "It opens before it rains.",
     "Stay dry",
     "umbrella",
     {0.24f, 0.62f, 0.98f, 1},
     {0.22f, 0.19f, 0.62f, 1},
     "https://nimbus-brolly.example/"},
    {"pocket-comet",
     "Pocket Comet",
     "Weekend trips, very far away.",
     "Book a seat",
     "rocket",
     {0.83f, 0.35f, 0.86f, 1},
     {0.25f, 0.14f, 0.55f, 1},
     "https://pocket-comet.example/"},
};

/// The names of an ad's parts start with `prefix`.
void Dress(const Overlay& view, const std::string& prefix, const Creative& creative, std::function<void()> clicked) {
    // Each ad layout needs the same five parts. With the prefix "AdBanner", the button is looked
    // up as "AdBannerActionButton".
    Image& backdrop = view.Find<Image>(prefix + "Backdrop");
    backdrop.topColor = creative.top;
    backdrop.bottomColor = creative.bottom;
    Text& icon = view.Find<Text>(prefix + "Icon");
    icon.SetText(Format("<icon={0}>", creative.icon));
    icon.color = creative.bottom;
    view.Find<Text>(prefix + "Product").SetText(creative.product);
    view.Find<Text>(prefix + "Slogan").SetText(creative.slogan);

    view.Find<Text>(prefix + "ActionButton").SetText(creative.callToAction);
    view.OnClick(prefix + "ActionButton", std::move(clicked));
}

}  // namespace

// The remainder keeps a growing count inside the table: of the four creatives, 3 gives the last, 4
// the first again and 5 the second.
const Creative& Creative::Number(int number) {
    return creatives[static_cast<std::size_t>(number) % std::size(creatives)];
}

std::unique_ptr<Overlay> OpenFullscreenAd(const Creative& creative, std::function<void()> clicked,
                                          std::function<void()> closed) {
    auto view = std::make_unique<Overlay>("sandbox/ads/fullscreen");
    Dress(*view, "Ad", creative, std::move(clicked));
    view->OnClick("AdCloseButton", std::move(closed));
    return view;
}

void ShowCountdown(const Overlay& fullscreenAd, const std::string& text, float progress, bool canClose) {
    fullscreenAd.Find<Text>("AdCountdown").SetText(text);
    fullscreenAd.Find<Image>("AdProgress").fillAmount = progress;
    // While `canClose` is false the whole button is inactive, so `closed` cannot run.
    fullscreenAd.Find("AdCloseButton").SetActive(canClose);
}

std::unique_ptr<Overlay> OpenBannerAd(const Creative& creative, std::function<void()> clicked) {
    auto view = std::make_unique<Overlay>("sandbox/ads/banner");
    Dress(*view, "AdBanner", creative, std::move(clicked));
    return view;
}

// The two columns are separate texts, so rows match only if both have the same number of lines.
std::unique_ptr<Overlay> OpenMediationDebugger(const std::string& labels, const std::string& values,
                                               std::function<void()> closed) {
    auto view = std::make_unique<Overlay>("sandbox/ads/debugger");
    view->Find<Text>("MediationLabels").SetText(labels);
    view->Find<Text>("MediationValues").SetText(values);
    view->OnClick("MediationCloseButton", std::move(closed));
    return view;
}

}  // namespace sw::Sandbox
