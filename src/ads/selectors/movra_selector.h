#pragma once

#include "ads/ad_selector.h"
#include "ads/selectors/movra_config.h"

namespace sw::Halvex::Advertisements::Selectors {

/// Decides by interval, cap and expected revenue whether the mediation or cross promotion goes first; the other stands
/// by. Its counts last for the run.
class MovraSelector final : public Tracked, public ISelector {
public:
    static void Describe(TypeBuilder<MovraSelector>& type);

    void Initialize(const Type& itsResultKind) override;
    /// With cross promotion disabled, it gives the mediation provider even when that is not ready.
    Task<AdProviderPtr> SelectProvider(AdProviders providers, std::string placement, bool immediate,
                                       CancellationToken token) override;
    void OnFinished(const IAdResult& result) override;

private:
    struct Selection {
        AdProviderPtr nonCrossPromo;
        AdProviderPtr crossPromo;
        std::string placement;
        bool immediate = false;
        CancellationToken token;

        AdProviderPtr selectedProvider;
        AdProviderPtr fallbackProvider;
        bool crossPromoNoFillOnly = false;
        bool crossPromoMaxImpressionsNotReached = false;
    };

    Task<AdProviderPtr> SelectBetweenBoth(Selection selection);
    bool IsCrossPromoDisabled() const;
    void ChooseOrder(Selection& selection) const;
    Task<> WaitForImport(CancellationToken token);
    Task<AdProviderPtr> RetryMediationLoop(Selection selection);
    bool PaysTooLittle(const Selection& selection) const;
    void AddCpTrackingParameters(const Selection& selection) const;
    AdProviderPtr ReadyNow(const Selection& selection) const;
    Task<AdProviderPtr> RunCycles(Selection selection);
    Task<AdProviderPtr> RunCycle(Selection selection);
    bool IsCancelled(const Selection& selection) const;
    /// A preparation that takes longer than `mediationTimeout` is left running.
    Task<bool> PrepareOrTimeout(AdProviderPtr provider, Selection selection);

    const Type* resultKind = nullptr;
    std::string logPreamble = "[MovraSelector";
    std::shared_ptr<MovraSelectorConfigNode> configNode;
    /// The node's own record, so that imported values show at once.
    std::shared_ptr<MovraSelectorAdUnitConfig> adUnitConfig;
    MovraFirebaseConfigurationImporter importer;
    /// Since the last cross-promotion impression.
    int nonCrossPromoAdCounter = 0;
    int crossPromoAdCounter = 0;
    bool firstNonCpFired = false;
};

}  // namespace sw::Halvex::Advertisements::Selectors
