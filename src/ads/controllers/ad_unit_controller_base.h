#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ads/ad_controller.h"
#include "ads/ad_selector.h"

namespace sw::Halvex::Advertisements {

class AdvertisementsConfigNode;

/// The providers and the selector of one ad unit, and the pass that selects and loads an ad. A new pass cancels the one
/// before it, which then reports nothing.
class AdUnitControllerBase : public Tracked, public virtual IAdUnitControllerBase {
public:
    void Initialize() override;
    void Deinitialize() override;

    AdState State() const override;
    AdProviderPtr CurrentProvider() const override { return currentProvider; }
    const AdProviders& Providers() const override { return providers; }

protected:
    /// The `IAdUnitProvider` of the unit's kind.
    virtual const Type& ProviderInterface() const = 0;
    /// A new result of the unit's kind for `currentPlacement`.
    virtual AdResultPtr GetDefaultResult() const = 0;
    virtual void StateChangedHandler(AdState newState) = 0;
    /// The result may be null.
    virtual void HandleFinish(AdResultPtr result) = 0;
    virtual void HandleShowFailed(const std::string& reason) = 0;

    /// `immediate` says that a show is waiting; the pass then does not report `Ready` itself.
    Task<> PrepareInternal(std::string placement, bool immediate);
    void SendPrepareCallback(bool result);
    AdResultPtr GetFailedResult(std::string reason) const;

    void SetCurrentProvider(AdProviderPtr provider);
    /// Whether the current provider's states reach `StateChangedHandler`.
    bool IsListening() const { return providerSubscription != Subscription::None; }
    void StopListening();

    std::string Name() const;
    std::string SelectorName() const;

    static constexpr const char* logTag = "Advertisements";

    AdProviders providers;
    std::shared_ptr<ISelector> currentSelector;
    AdProviderPtr currentProvider;
    std::string currentPlacement;
    bool prepareOnFinished = false;
    bool retryPrepareOnFailed = false;
    std::vector<PrepareCallback> prepareCallbacks;
    /// Of the latest pass, so it stays cancelled only after `Deinitialize`.
    CancellationSource cancelTokenSource;
    bool isCurrentlyShowing = false;
    /// A show was requested and waits for its provider.
    bool isShowPending = false;
    /// From a full-screen ad's `willShow` to its end. A pass would cut the controller off from the provider that shows.
    bool isShowOpen = false;

private:
    AdProviders CreateProviders() const;
    Task<> DelayedPrepare(std::string placement);
    CancellationToken RestartCancellation();
    Task<bool> Select(std::string placement, bool immediate, CancellationToken token);
    Task<> Load(AdProviderPtr provider, std::string placement, CancellationToken token);

    std::shared_ptr<AdvertisementsConfigNode> configNode;
    Subscription providerSubscription = Subscription::None;
};

}  // namespace sw::Halvex::Advertisements
