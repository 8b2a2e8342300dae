/*
 * Picks the provider that will serve an ad request, judging by readiness and by whether it is
 * cross promotion. The two derived selectors give one kind a first chance alone through
 * `PrepareAsync`, then hand the request to `FirstReadySelector::SelectProvider`. A null result
 * means that no provider could be prepared.
 */
#include "ads/selectors/simple_selectors.h"

#include <algorithm>

#include "ads/advertisements_config.h"
#include "ads/prepare_async.h"
#include "framework/logging/log.h"

namespace sw::Halvex::Advertisements::Selectors {
namespace {

AdProviderPtr First(const AdProviders& providers, auto fits) {
    // List order decides between several that fit: the earliest wins.
    const auto found = std::ranges::find_if(providers, fits);
    return found == providers.end() ? nullptr : *found;
}

}  // namespace

AdProviderPtr FirstCrossPromo(const AdProviders& providers) {
    return First(providers, &IAdUnitProviderBase::IsCrossPromo);
}

AdProviderPtr FirstMediation(const AdProviders& providers) {
    return First(providers, std::not_fn(&IAdUnitProviderBase::IsCrossPromo));
}

void FirstReadySelector::Describe(TypeBuilder<FirstReadySelector>& type) {
    type.Name(defaultFallbackSelector).Base<ISelector>();
}

Task<AdProviderPtr> FirstReadySelector::SelectProvider(AdProviders providers, std::string placement, bool,
                                                       CancellationToken token) {
    // A provider that is ready already ends the search before any preparation is asked for.
    if (const AdProviderPtr ready = First(providers, &IAdUnitProviderBase::IsReady)) co_return ready;

    std::vector<Task<AdProviderPtr>> preparations;
    // All are asked for before the first wait, so a slow provider does not hold up one that stands
    // later in the list.
    for (const AdProviderPtr& provider : providers) preparations.push_back(PrepareAsync(provider, placement, token));
    while (!preparations.empty()) {
        const std::size_t index = co_await WhenAny({preparations.begin(), preparations.end()});
        if (const AdProviderPtr prepared = preparations[index].Result()) co_return prepared;
        // A null result drops out, or `WhenAny` would give the same finished task again. When the
        // second of three fails first, index 1 goes and the other two are awaited further.
        preparations.erase(preparations.begin() + static_cast<std::ptrdiff_t>(index));
    }
    co_return nullptr;
}

void CrossPromoFirstSelector::Describe(TypeBuilder<CrossPromoFirstSelector>& type) {
    type.Name("Halvex.Advertisements.Selectors.CrossPromoFirstSelector`1").Base<FirstReadySelector>();
}

Task<AdProviderPtr> CrossPromoFirstSelector::SelectProvider(AdProviders providers, std::string placement,
                                                            bool immediate, CancellationToken token) {
    if (const AdProviderPtr crossPromo = FirstCrossPromo(providers)) {
        if (co_await PrepareAsync(crossPromo, placement, token)) co_return crossPromo;
        Log::Info(
            "[Advertisements:CrossPromoFirstSelector] CrossPromo provider was not ready, falling back to default "
            "provider.");
    }
    // The whole list goes on, so cross promotion gets another try beside the others.
    co_return co_await FirstReadySelector::SelectProvider(providers, placement, immediate, token);
}

void CrossPromoLastSelector::Describe(TypeBuilder<CrossPromoLastSelector>& type) {
    type.Name("Halvex.Advertisements.Selectors.CrossPromoLastSelector`1").Base<FirstReadySelector>();
}

Task<AdProviderPtr> CrossPromoLastSelector::SelectProvider(AdProviders providers, std::string placement, bool immediate,
                                                           CancellationToken token) {
    if (const AdProviderPtr mediation = FirstMediation(providers)) {
        // One mediation provider gets this turn alone; further ones wait for the fallback.
        if (co_await PrepareAsync(mediation, placement, token)) co_return mediation;
    }
    co_return co_await FirstReadySelector::SelectProvider(providers, placement, immediate, token);
}

}  // namespace sw::Halvex::Advertisements::Selectors
