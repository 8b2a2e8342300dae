/*
 * Builds the parts of cross promotion and routes calls for ads, clicks and impressions to them.
 * The constructor makes the unit controllers, `Initialize` reads the configuration and creates the
 * filter, waterfall source and targets through reflection, and `PrepareQueues` then hands the
 * controllers to the source. Requests for an ad go to the controller of its unit, with the
 * "offline" queue replacing the placement when the network is missing. Clicks and impressions walk
 * their target lists in priority order until one target reports that it handled the event.
 */
#include "cross_promo/service/cross_promo_service.h"

#include <algorithm>

#include "base/class_name.h"
#include "base/format.h"
#include "cross_promo/icons/interactive_icons.h"
#include "cross_promo/more_games/more_games_page.h"
#include "cross_promo/network/ad_filters.h"
#include "cross_promo/network/network_handler.h"
#include "cross_promo/service/ad_data.h"
#include "cross_promo/service/config_node.h"
#include "cross_promo/units/banner.h"
#include "cross_promo/units/embedded_square.h"
#include "cross_promo/units/fullscreen_units.h"
#include "engine/system/app_info.h"
#include "framework/assets/assets.h"
#include "framework/core/core.h"
#include "framework/core/service_declaration.h"
#include "framework/logging/log.h"
#include "framework/privacy/consent.h"
#include "framework/services/advertising_id/advertising_id.h"
#include "framework/services/metadata/application_metadata.h"
#include "framework/utility/reflection_utility.h"

namespace sw::Halvex::CrossPromo {
namespace {

// Only the length is read here, as the bound in `IndexOf`. It has to match `unitCount`, the size
// of `controllers`: with 6 entries the valid indexes are 0 to 5.
constexpr AdUnit allUnits[] = {AdUnit::EmbeddedSquare, AdUnit::Banner,    AdUnit::Interstitial,
                               AdUnit::Rewarded,       AdUnit::MoreGames, AdUnit::InteractiveIcon};

// Turns a unit into its slot in `controllers` and in the list of configurations. A value cast from
// outside the enum, such as 6, throws here before it can index past the end of either.
std::size_t IndexOf(AdUnit adUnit) {
    const auto index = static_cast<std::size_t>(adUnit);
    if (index >= std::size(allUnits)) {
        throw ArgumentError("Specified argument was out of the range of valid values. (Parameter 'adUnit')");
    }
    return index;
}

// Asks reflection for the types that inherit from `Interface`, so a new filter or target is picked
// up without being named in this file. The callers rely on no particular order of the result,
// except the filter choice, which may take the first entry.
template <class Interface>
std::vector<const Type*> ConcreteKinds() {
    return ReflectionUtility::GetInheritingTypes(TypeOf<Interface>());
}

}  // namespace

// The assets service is a requirement, while the three under `After` concern order:
// `GetAdvertisingId`, for one, copes with its service being absent.
void CrossPromoService::Describe(TypeBuilder<CrossPromoService>& type) {
    DescribeService<>(type)
        .Requires<IAssetsService>()
        .After<IConsentService, IAdvertisingIdService, IApplicationMetadataService>()
        .FailsTheStart(false);
}

// The controllers exist from construction on, so `GetAdUnitController` already returns them before
// `Initialize` has run. Each is stored through `IndexOf`, which ties its slot to the enum value
// and not to the order of these lines.
CrossPromoService::CrossPromoService() : assetsDownloadManager(std::make_unique<CrossPromo::AssetsDownloadManager>()) {
    controllers[IndexOf(AdUnit::EmbeddedSquare)] = std::make_shared<EmbeddedSquareController>();
    controllers[IndexOf(AdUnit::Banner)] = std::make_shared<CrossPromoBannerController>();
    controllers[IndexOf(AdUnit::Interstitial)] = std::make_shared<CrossPromoInterstitialController>();
    controllers[IndexOf(AdUnit::Rewarded)] = std::make_shared<CrossPromoRewardedController>();
    controllers[IndexOf(AdUnit::MoreGames)] = std::make_shared<MoreGamesPageController>();
    controllers[IndexOf(AdUnit::InteractiveIcon)] = std::make_shared<InteractiveIconsController>();
}

CrossPromoService::~CrossPromoService() = default;

// The flag is set only after all steps have succeeded, and before the queues are prepared. If a
// step fails, the service stays uninitialized and no queue is requested.
void CrossPromoService::Initialize() {
    if (!MayInitialize()) return;
    if (!InitializeSteps()) return;
    isInitialized = true;
    if (configNode->prepareQueuesOnInit) {
        Log::Info("[CP] Initialized.");
        PrepareQueues();
    } else {
        Log::Info("[CP] Initialized without queues.");
    }
}

// Returns false for a missing configuration, an empty source name or a source that can't be
// created. A missing filter or click target is only logged, and the start goes on. The order
// matters: targets are ready before the controllers are initialized, and the controllers before
// `PrepareQueues` lets the source ask for them.
bool CrossPromoService::InitializeSteps() {
    configNode = Core::GetConfigNode<CrossPromoConfigNode>();
    if (!configNode) {
        Log::ErrorFormat("Config {0} was null. This breaks {1} initialization.", "CrossPromoConfigNode",
                         "CrossPromoService");
        return false;
    }
    // Set before any queue is prepared, so the configured limit already holds for the first
    // downloads.
    assetsDownloadManager->SetMaximumActiveDownloads(configNode->maximumConcurrentDownloads);
    if (configNode->waterfallsSource.empty()) {
        Log::Error("Could not initialize Cross-Promotion service. The waterfall source is not set!");
        return false;
    }

    const std::vector<const Type*> filters = ConcreteKinds<IAdFilter>();
    const Type* filterType = nullptr;
    // In the editor only the type named "EditorAdFilter" will do, and without it there is no
    // filter even if others were found. Elsewhere the first type found is taken.
    if (AppInfo::isEditor) {
        const auto found = std::ranges::find(filters, std::string("EditorAdFilter"), &Type::Name);
        if (found != filters.end()) filterType = *found;
    } else if (!filters.empty()) {
        filterType = filters.front();
    }
    adFilter = filterType ? ReflectionUtility::CreateInstance(filterType).AsShared<IAdFilter>() : nullptr;
    if (!adFilter) Log::Error("Could not find IAdFilter type in cross promotion service.");

    // The configured text is the full class name. Null ends the start here, before any target or
    // controller has been initialized.
    waterfallsSource = ReflectionUtility::CreateInstance<IWaterfallsSource>(configNode->waterfallsSource);
    if (!waterfallsSource) {
        Log::Error(
            "Could not initialize Cross-Promotion service. The waterfall source instance type is not assignable "
            "to IWaterfallsSource!");
        return false;
    }

    // Targets are initialized in the order reflection lists them, and sorted afterwards. Their
    // `Initialize` must therefore not count on one of higher priority having gone first.
    for (const Type* kind : ConcreteKinds<IImpressionTarget>()) {
        if (auto target = ReflectionUtility::CreateInstance(kind).AsShared<IImpressionTarget>()) {
            impressionTargets.push_back(target);
            target->Initialize();
        }
    }
    // Highest priority first, with ties kept in their found order: priorities 5, 10, 10 become 10,
    // 10, 5, and the two tens don't swap.
    std::ranges::stable_sort(impressionTargets, std::ranges::greater(), &IImpressionTarget::Priority);

    if (adFilter) adFilter->Initialize();

    clickTargets.Clear();
    for (const Type* kind : ConcreteKinds<IClickTarget>()) {
        if (auto target = ReflectionUtility::CreateInstance(kind).AsShared<IClickTarget>()) {
            // The queue serves the smallest key first, so the sign is turned to put the highest
            // priority in front: 10 and 5 become -10 and -5, and -10 leads.
            clickTargets.Enqueue(target, -static_cast<float>(target->Priority()));
        }
    }
    if (clickTargets.Count() == 0) {
        Log::ErrorFormat("The platform {0} does not have a proper implementation of IClickTarget!",
                         AppInfo::platformName);
    }
    // Runs once the list is complete, so these targets are initialized in queue order, unlike the
    // impression targets.
    for (const auto& target : clickTargets.Items()) target->Initialize();

    for (const AdUnit unit : {AdUnit::EmbeddedSquare, AdUnit::Banner, AdUnit::Interstitial, AdUnit::Rewarded}) {
        if (const AdUnitControllerPtr& controller = controllers[IndexOf(unit)]) controller->Initialize();
    }
    // Handled apart from the four units above because this controller is given the leading click
    // target before its own `Initialize`. With no click target it gets null, since `First` is
    // asked only of a queue that has entries.
    if (const AdUnitControllerPtr& moreGames = controllers[IndexOf(AdUnit::MoreGames)]) {
        if (auto* page = dynamic_cast<IMoreGamesController*>(moreGames.get())) {
            page->SetClickTarget(clickTargets.Count() > 0 ? clickTargets.First() : nullptr);
        }
        moreGames->Initialize();
    }
    if (const AdUnitControllerPtr& icons = controllers[IndexOf(AdUnit::InteractiveIcon)]) icons->Initialize();
    return true;
}

// The waterfall source is told first, and even when the start did not complete; the rest is undone
// only after a full start. The controllers are deinitialized but stay in their slots, so a later
// `Initialize` can use them again.
void CrossPromoService::Deinitialize() {
    if (waterfallsSource) waterfallsSource->Deinitialize();
    if (!isInitialized) return;
    for (const auto& target : impressionTargets) target->Deinitialize();
    impressionTargets.clear();
    for (const auto& target : clickTargets.Items()) target->Deinitialize();
    clickTargets.Clear();
    for (const AdUnitControllerPtr& controller : controllers) {
        if (controller) controller->Deinitialize();
    }
    if (adFilter) adFilter->Deinitialize();
    assetsDownloadManager->StopAllDownloads();
    // From here on `GetAdUnitConfiguration` returns null, so the calls that rely on a default
    // placement find no ad.
    configNode = nullptr;
    isInitialized = false;
}

AdUnitControllerPtr CrossPromoService::GetAdUnitController(AdUnit adUnit) const {
    return controllers[IndexOf(adUnit)];
}

// The index is computed first, so an invalid unit throws even while there is no configuration. The
// list below must follow the numeric order of `AdUnit`, as the index picks straight from it. The
// returned pointer points into the configuration node and must not outlive it.
const AdUnitConfiguration* CrossPromoService::GetAdUnitConfiguration(AdUnit adUnit) const {
    const std::size_t index = IndexOf(adUnit);
    if (!configNode) return nullptr;
    const AdUnitConfiguration* configurations[] = {
        &configNode->embeddedSquareConfiguration, &configNode->bannerConfiguration,
        &configNode->interstitialConfiguration,   &configNode->rewardedConfiguration,
        &configNode->moreGamesConfiguration,      &configNode->interactiveIconsConfiguration};
    return configurations[index];
}

// Without a configuration the placement is empty, which the overload below answers with false.
bool CrossPromoService::IsAdAvailable(AdUnit adUnit) {
    const AdUnitConfiguration* configuration = GetAdUnitConfiguration(adUnit);
    return IsAdAvailable(adUnit, configuration ? configuration->defaultPlacementIdentifier : std::string());
}

bool CrossPromoService::IsAdAvailable(AdUnit adUnit, const std::string& placement) {
    // Tested before the switch to the offline queue, so an empty placement gives false even while
    // offline.
    if (placement.empty()) return false;
    const AdUnitControllerPtr controller = GetAdUnitController(adUnit);
    if (!controller) return false;
    return controller->IsAdAvailableForPlacement(NetworkHandler::Offline() ? CrossPromoConfigNode::OfflineQueueName
                                                                           : placement);
}

AdPtr CrossPromoService::GetAd(AdUnit adUnit) {
    const AdUnitConfiguration* configuration = GetAdUnitConfiguration(adUnit);
    if (!configuration) return nullptr;
    return GetAd(adUnit, configuration->defaultPlacementIdentifier);
}

// Unlike `IsAdAvailable`, this doesn't turn an empty placement away but passes it on to the
// controller. Null means there is no controller, or is the controller's own answer.
AdPtr CrossPromoService::GetAd(AdUnit adUnit, const std::string& placement) {
    const AdUnitControllerPtr controller = GetAdUnitController(adUnit);
    if (!controller) return nullptr;
    return controller->GetAdForPlacement(
        NetworkHandler::IsNetworkNotReachable() ? CrossPromoConfigNode::OfflineQueueName : placement);
}

// Compares exact types, so a class derived from `Banner` is not taken for a banner and throws like
// any other unknown class.
AdUnit CrossPromoService::UnitOfAdClass(const std::type_info& adClass) {
    if (adClass == typeid(Banner)) return AdUnit::Banner;
    if (adClass == typeid(EmbeddedSquare)) return AdUnit::EmbeddedSquare;
    if (adClass == typeid(Interstitial)) return AdUnit::Interstitial;
    if (adClass == typeid(Rewarded)) return AdUnit::Rewarded;
    if (adClass == typeid(MoreGames)) return AdUnit::MoreGames;
    if (adClass == typeid(InteractiveIcon)) return AdUnit::InteractiveIcon;
    throw ArgumentError(Format("Unsupported ad type: {0}", ClassName(adClass)));
}

bool CrossPromoService::IsFullscreenAdCurrentlyDisplayed() const {
    return std::ranges::any_of(controllers, [](const AdUnitControllerPtr& controller) {
        // The cast gives null both for an empty slot and for a controller that shows no fullscreen
        // ads, so either is simply passed over.
        const auto* fullscreen = dynamic_cast<const IFullscreenAdController*>(controller.get());
        return fullscreen && fullscreen->IsCurrentlyDisplayingFullscreenAd();
    });
}

// Does nothing before the source exists, when the source is already initialized, or after an
// earlier request. This lets `Initialize` and later callers both ask without starting the queues
// twice.
void CrossPromoService::PrepareQueues() {
    if (!waterfallsSource || waterfallsSource->IsInitialized() || areQueuesPrepared) return;
    Log::Info("[CP] Queues preparation has been requested...");
    // Set before the source is called, so a call that comes back here from within its `Initialize`
    // returns at once.
    areQueuesPrepared = true;
    // The source may keep this callback longer than the service lives. The life token is checked
    // before `this` is used, and the answer is null once the service is gone.
    waterfallsSource->Initialize(
        [this, life = Owner(this).life](AdUnit unit) { return life.IsAlive() ? GetAdUnitController(unit) : nullptr; });
    std::vector<std::string> prepared;
    for (const std::string& name : configNode ? configNode->additionalQueues : std::vector<std::string>()) {
        // A name listed twice is requested once: "a", "b", "a" leads to requests for "a" and "b".
        if (std::ranges::find(prepared, name) != prepared.end()) continue;
        prepared.push_back(name);
        waterfallsSource->PrepareQueueByName(name, false);
    }
    // Requested after the additional queues and even when none are configured, because `GetAd` and
    // `IsAdAvailable` fall back on this queue without a network.
    waterfallsSource->PrepareQueueByName(CrossPromoConfigNode::OfflineQueueName, true);
    auto* moreGamesSource = dynamic_cast<IMoreGamesWaterfallSource*>(waterfallsSource.get());
    auto moreGames = std::dynamic_pointer_cast<IMoreGamesController>(controllers[IndexOf(AdUnit::MoreGames)]);
    // Both sides must support more games before they are joined. Only a source without that
    // support is logged.
    if (moreGamesSource && moreGames) {
        moreGamesSource->AttachMoreGamesController(moreGames);
    } else if (!moreGamesSource) {
        Log::Info("[CP] current waterfallSource does not support MoreGames.");
    }
}

// The cache changes only when the id is supported, carries no error and isn't empty. In every
// other case the previous value is returned, which is `NoAdvertisingId` until a good id has
// arrived or one has been set, so callers needn't handle a failure apart.
Task<std::string> CrossPromoService::GetAdvertisingId() {
    const Ref<IAdvertisingIdService> ids = Core::GetService<IAdvertisingIdService>();
    if (!ids) {
        Log::Info("[CP] Advertisement service was not available.");
        co_return cachedAdvertisingId;
    }
    const AdvertisingIdInfo info = co_await ids->GetAdvertisingIdInfoAsync();
    if (info.isSupported && info.errorMessage.empty() && !info.id.empty()) cachedAdvertisingId = info.id;
    co_return cachedAdvertisingId;
}

bool CrossPromoService::IsAppOffline() const {
    return NetworkHandler::Offline();
}

// Not a coroutine itself: it picks the default queue name, empty when there is no configuration,
// and returns the task of the overload below.
Task<std::shared_ptr<SelectorData>> CrossPromoService::GetPatternSelectorDataAsync(AdUnit adUnit,
                                                                                   CancellationToken cancellationToken,
                                                                                   std::optional<TimeSpan> timeout) {
    const AdUnitConfiguration* configuration = GetAdUnitConfiguration(adUnit);
    return GetPatternSelectorDataAsync(adUnit, configuration ? configuration->defaultPlacementIdentifier : "",
                                       std::move(cancellationToken), timeout);
}

// The name and token are taken by value, so they stay valid while the coroutine is suspended. A
// null result means there is no source or that the source had no data; the log tells the two
// apart.
Task<std::shared_ptr<SelectorData>> CrossPromoService::GetPatternSelectorDataAsync(AdUnit adUnit, std::string queueName,
                                                                                   CancellationToken cancellationToken,
                                                                                   std::optional<TimeSpan> timeout) {
    if (!waterfallsSource) {
        Log::Error("[CP] Waterfall source is not initialized.");
        co_return nullptr;
    }
    // This copy keeps the source alive across the wait, even if the member is replaced meanwhile.
    const std::shared_ptr<IWaterfallsSource> source = waterfallsSource;
    std::shared_ptr<SelectorData> data =
        co_await source->GetPatternSelectorDataAsync(adUnit, queueName, std::move(cancellationToken), timeout);
    if (!data) {
        Log::WarningFormat("[CP] Waterfall source returned null selector data for ad unit {0} and queue {1}.", adUnit,
                           queueName);
    }
    co_return data;
}

// Without a filter every ad passes, which is why a missing filter needn't stop the start.
bool CrossPromoService::CanShowAd(const IAdFilterArgs& args) {
    return !adFilter || adFilter->IsTargetAppNotInstalled(args);
}

// The one identifier fills both the bundle id and the numeric id, so the filter can read whichever
// its platform uses.
bool CrossPromoService::CanShowAd(const AdData& adData) {
    if (adData.ignoreWhitelist) return true;
    AdFilterArgs args;
    args.bundleId = adData.internalIdentifier;
    args.numericId = adData.internalIdentifier;
    args.name = adData.name;
    return CanShowAd(args);
}

// The targets are asked one after another: the next is tried only when the one before has finished
// with false. False at the end means that none took the click, which is also the answer for an
// empty list. An exception from a target reaches the awaiting caller, unlike in the impression
// calls.
Task<bool> CrossPromoService::ExecuteClickAsync(AdUnit adUnit, AdInfoPtr info) {
    for (const auto& target : clickTargets.Items()) {
        if (co_await target->ExecuteClick(adUnit, info)) co_return true;
    }
    co_return false;
}

Task<bool> CrossPromoService::ExecuteClickAsync(AdUnit adUnit, AdInfoPtr adInfo, std::string appId,
                                                std::vector<std::string> eventEndpoints) {
    for (const auto& target : clickTargets.Items()) {
        const auto tracking = adInfo->TrackingEvents();
        // Built anew for each target, because the list is moved into the call and would be empty
        // for the next one. Without tracking events the endpoints go out as given.
        std::vector<std::string> urls = tracking ? tracking->ProcessUrls(eventEndpoints) : eventEndpoints;
        if (co_await target->ExecuteClick(adUnit, adInfo, appId, std::move(urls))) co_return true;
    }
    co_return false;
}

// `info` must not be null when the queue is to advance, since its placement names the queue. The
// queue moves on before any target has run, so it advances whether or not the impression is later
// handled.
void CrossPromoService::ExecuteImpression(AdUnit adUnit, AdInfoPtr info, bool doAdvanceQueue) {
    if (doAdvanceQueue) {
        if (const AdUnitControllerPtr controller = GetAdUnitController(adUnit)) {
            controller->AdvanceQueue(info->PlacementIdentifier());
        }
    }
    RunImpression(adUnit, std::move(info));
}

// Nobody waits for this task, so exceptions are caught and logged here. The try block surrounds
// the whole loop: a target that throws ends the run, and those after it aren't asked.
Task<> CrossPromoService::RunImpression(AdUnit adUnit, AdInfoPtr info) {
    // The targets are held for the whole run: a restart may empty the list meanwhile.
    const std::vector<std::shared_ptr<IImpressionTarget>> targets = impressionTargets;
    try {
        for (const auto& target : targets) {
            if (co_await target->ExecuteImpression(adUnit, info)) co_return;
        }
    } catch (const std::exception& error) {
        Log::WarningFormat("[cp] Error when processing impression: {0}.", error.what());
    }
}

void CrossPromoService::ExecuteImpression(AdInfoPtr adInfo, std::vector<std::string> impressionEndpoints) {
    ExecuteImpression(std::move(adInfo), std::move(impressionEndpoints), true);
}

// This form takes no unit and doesn't advance a queue; it only starts the targets with the given
// endpoints.
void CrossPromoService::ExecuteImpression(AdInfoPtr adInfo, std::vector<std::string> impressionEndpoints,
                                          bool processUrls) {
    RunSplitImpression(std::move(adInfo), std::move(impressionEndpoints), processUrls);
}

// Follows the same pattern as `RunImpression`, with its own copy of the target list and an end at
// the first target that returns true. The endpoints are passed without a move, so each target gets
// the full list, and `processUrls` is handed on for the target to act on.
Task<> CrossPromoService::RunSplitImpression(AdInfoPtr adInfo, std::vector<std::string> impressionEndpoints,
                                             bool processUrls) {
    const std::vector<std::shared_ptr<IImpressionTarget>> targets = impressionTargets;
    try {
        for (const auto& target : targets) {
            if (co_await target->ExecuteImpression(adInfo, impressionEndpoints, processUrls)) co_return;
        }
    } catch (const std::exception& error) {
        Log::WarningFormat("[CP] Error when processing impression: {0}.", error.what());
    }
}

}  // namespace sw::Halvex::CrossPromo
