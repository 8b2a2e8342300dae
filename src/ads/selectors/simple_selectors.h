#pragma once

#include "ads/ad_selector.h"

namespace sw::Halvex::Advertisements::Selectors {

/// Null when the list has none.
AdProviderPtr FirstCrossPromo(const AdProviders& providers);
AdProviderPtr FirstMediation(const AdProviders& providers);

/// Takes a provider that is ready, or else prepares all and takes the first to become so. The others load on.
class FirstReadySelector : public Tracked, public ISelector {
public:
    static void Describe(TypeBuilder<FirstReadySelector>& type);

    void Initialize(const Type&) override {}
    Task<AdProviderPtr> SelectProvider(AdProviders providers, std::string placement, bool immediate,
                                       CancellationToken token) override;
    void OnFinished(const IAdResult&) override {}
};

/// Tries cross promotion alone first.
class CrossPromoFirstSelector final : public FirstReadySelector {
public:
    static void Describe(TypeBuilder<CrossPromoFirstSelector>& type);

    Task<AdProviderPtr> SelectProvider(AdProviders providers, std::string placement, bool immediate,
                                       CancellationToken token) override;
};

/// Tries the mediation alone first.
class CrossPromoLastSelector final : public FirstReadySelector {
public:
    static void Describe(TypeBuilder<CrossPromoLastSelector>& type);

    Task<AdProviderPtr> SelectProvider(AdProviders providers, std::string placement, bool immediate,
                                       CancellationToken token) override;
};

}  // namespace sw::Halvex::Advertisements::Selectors
