#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cross_promo/contract/interfaces.h"
#include "cross_promo/service/ad_unit_controller_base.h"
#include "cross_promo/service/cross_promo_service.h"
#include "support/framework/services_run.h"

// Cross promotion over the framework and the sandbox.
namespace sw::test {

/// Records what the service asks of it, and fills no queue by itself.
class ScriptedWaterfallSource final : public Halvex::CrossPromo::IWaterfallsSource {
public:
    static void Describe(TypeBuilder<ScriptedWaterfallSource>& type);

    bool IsInitialized() const override { return isInitialized; }
    void Initialize(ControllerLookup lookup) override {
        isInitialized = true;
        getAdController = std::move(lookup);
    }
    void PrepareQueueByName(std::string queueName, bool cache) override {
        preparedQueues.push_back(queueName + (cache ? " cached" : ""));
    }
    void Deinitialize() override { isInitialized = false; }
    Task<std::shared_ptr<Halvex::CrossPromo::IAdSignature>> GetSkAdNetworkSignatureAsync(std::string,
                                                                                         Halvex::CrossPromo::AdUnit,
                                                                                         std::uint16_t) override {
        co_return nullptr;
    }
    Task<std::shared_ptr<Halvex::CrossPromo::SelectorData>> GetPatternSelectorDataAsync(
        Halvex::CrossPromo::AdUnit, std::string, CancellationToken, std::optional<TimeSpan>) override {
        co_return selectorData;
    }

    /// Of every instance, in order.
    static inline std::vector<std::string> preparedQueues;
    static inline std::shared_ptr<Halvex::CrossPromo::SelectorData> selectorData;
    ControllerLookup getAdController;

private:
    bool isInitialized = false;
};

/// Takes every click, and records it.
class RecordingClickTarget final : public Halvex::CrossPromo::IClickTarget {
public:
    static void Describe(TypeBuilder<RecordingClickTarget>& type);

    std::int32_t Priority() const override { return -100; }
    void Initialize() override {}
    void Deinitialize() override {}
    Task<bool> ExecuteClick(Halvex::CrossPromo::AdUnit, Halvex::CrossPromo::AdInfoPtr adInfo) override {
        clicks.push_back(adInfo->PromotedAppId());
        co_return true;
    }
    Task<bool> ExecuteClick(Halvex::CrossPromo::AdUnit, Halvex::CrossPromo::AdInfoPtr, std::string appId,
                            std::vector<std::string>) override {
        clicks.push_back(appId);
        co_return true;
    }

    static inline std::vector<std::string> clicks;
};

/// The configuration that names `ScriptedWaterfallSource`, with these members of "CrossPromo" added.
std::string CrossPromoConfig(std::string_view members = {});
/// With the service registered, over the sandbox, consent given.
void StartCrossPromo(std::string_view configOverrides = CrossPromoConfig());
Halvex::CrossPromo::CrossPromoService& CrossPromo();

/// A promoted app whose creatives the sandbox's file server holds, the video under `game + ".mp4"`.
Halvex::CrossPromo::WaterfallEntry EntryFor(const std::string& game, const std::string& placement,
                                            bool withHtml = false);
/// The address under which `EntryFor` puts that file, which it does not create.
std::string CreativeUrl(const std::string& file);
/// Puts the file on the file server.
void ServeCreative(const std::string& file);

/// A controller with the base's behaviour alone.
class BareController final : public Halvex::CrossPromo::CrossPromoAdUnitControllerBase {
public:
    explicit BareController(Halvex::CrossPromo::AdUnit itsUnit = Halvex::CrossPromo::AdUnit::Interstitial)
        : unit(itsUnit) {}
    Halvex::CrossPromo::AdUnit SupportedAdUnit() const override { return unit; }
    std::string DefaultPlacement() const override { return "default"; }
    Halvex::CrossPromo::AdQueue& Queue(const std::string& placement) { return *queues.at(placement); }

private:
    Halvex::CrossPromo::AdUnit unit;
};

}  // namespace sw::test
