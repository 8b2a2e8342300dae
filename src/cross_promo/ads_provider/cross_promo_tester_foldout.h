/*
 * Declares a tester section whose button handlers share the placement picked last, the service
 * found when the section was filled, and the banner kept so that it can be hidden.
 */
#pragma once

#include <memory>
#include <string>

#include "base/ref.h"
#include "cross_promo/contract/ad_unit.h"
#include "framework/tester/tester_gui_foldout.h"

namespace sw::Halvex::CrossPromo {
class Banner;
class CrossPromoService;
class IAd;
}  // namespace sw::Halvex::CrossPromo

namespace sw::Halvex::Advertisements::CrossPromoProvider {

/// Shows the cross-promotion ads of each unit and placement straight through the service, and tells whether one is
/// available.
class CrossPromoTesterGUIFoldout final : public Tracked, public ITesterGUIFoldout {
public:
    static constexpr const char* Tag = "[CrossPromoTesterGUI]";
    static void Describe(TypeBuilder<CrossPromoTesterGUIFoldout>& type);

    std::string Name() const override { return "Cross-Promotion"; }
    void FillContent(IElementFactory& factory) override;

    const std::string& Placement() const { return placement; }

private:
    void ShowAd(CrossPromo::AdUnit unit);
    void ShowBanner();
    void HideBanner();
    void Report(const std::string& message);
    void Follow(const std::shared_ptr<CrossPromo::IAd>& ad, const std::string& prefix);

    // Equals the first dropdown entry, so an ad can be requested before anything is picked.
    std::string placement = "default";
    Ref<CrossPromo::CrossPromoService> service;
    std::shared_ptr<CrossPromo::Banner> banner;
    // Not owned; null until FillContent runs, and until then Report only logs.
    IElementFactory* content = nullptr;
};

}  // namespace sw::Halvex::Advertisements::CrossPromoProvider
