/*
 * Finds the kinds of ad by reflection, starts a controller for each, and hands out controllers and
 * new selectors. A kind counts when some controller class carries a mark with the full name of its
 * result interface. `Initialize` fetches the configuration first and then fills `controllerDict`,
 * which the lookup, the event broadcast and `Deinitialize` all go through.
 */
#include "ads/advertisements_service.h"

#include "ads/advertisements_config.h"
#include "ads/controllers/ad_unit_controller.h"
#include "ads/extension_points.h"
#include "ads/selectors/simple_selectors.h"
#include "base/text.h"
#include "framework/attribution/attribution.h"
#include "framework/core/component_host.h"
#include "framework/core/core.h"
#include "framework/core/service_declaration.h"
#include "framework/logging/log.h"
#include "framework/privacy/consent.h"
#include "framework/utility/reflection_utility.h"

namespace sw::Halvex::Advertisements {
namespace {

constexpr const char* serviceName = "AdvertisementsService";

// Scans the registered controller classes anew on each call, and `GetAdResultTypes` calls it once
// for every candidate kind, so the result is better kept than asked for repeatedly.
std::vector<const Type*> ControllerClassesOf(const Type& resultKind) {
    std::vector<const Type*> classes = ReflectionUtility::GetInheritingTypes(TypeOf<AnyAdUnitController>());
    std::erase_if(classes, [&](const Type* type) {
        // The mark holds a full name, whereas configuration entries hold the short one. A
        // controller class without the mark serves no kind.
        const std::string* served = type->FindMark(AnyAdUnitController::resultKindMark);
        return !served || *served != resultKind.FullName();
    });
    return classes;
}

// Without a dot, `rfind` gives `npos`, and adding 1 wraps to 0, so the whole name is kept.
std::string WithoutNamespaces(std::string_view name) {
    return std::string(name.substr(name.rfind('.') + 1));
}

}  // namespace

void AdvertisementsService::Describe(TypeBuilder<AdvertisementsService>& type) {
    DescribeService<IAdvertisementsService>(type)
        .Requires<>()
        .After<IComponentHostService, IAttributionService, IConsentService, IUserJourneyService>();
}

// The result interfaces are abstract, so the search has to include such types. Concrete result
// classes may turn up as well, but they drop out unless a controller is marked with their name.
std::vector<const Type*> AdvertisementsService::GetAdResultTypes() {
    std::vector<const Type*> kinds = ReflectionUtility::GetInheritingTypes(
        TypeOf<IAdResult>(), {.includeAbstract = true, .includeInterfaces = true});
    std::erase_if(kinds, [](const Type* kind) { return ControllerClassesOf(*kind).empty(); });
    return kinds;
}

// For "A.AdUnitController<A.IBannerAdResult>", `nameEnd` is 18 and the name is cut to
// "AdUnitController". The rest, "A.IBannerAdResult>", loses its bracket and namespace, which gives
// "AdUnitController<IBannerAdResult>". A name such as "A.FirstReadySelector`1" has no closing
// bracket and gives just "FirstReadySelector".
std::string AdvertisementsService::GetTypeLabel(const Type& type) {
    const std::string& fullName = type.FullName();
    const std::size_t nameEnd = fullName.find_first_of("`<");
    const std::string name = WithoutNamespaces(fullName.substr(0, nameEnd));
    if (!fullName.ends_with('>')) return name;

    std::vector<std::string> arguments = Split(TrimEnd(fullName.substr(nameEnd + 1), ">"), ", ");
    for (std::string& argument : arguments) argument = WithoutNamespaces(argument);
    return name + "<" + JoinValues(arguments, ", ") + ">";
}

void AdvertisementsService::Initialize() {
    if (isInitialized) return;
    // Set before any controller starts, because `GetAdUnitController` tests this pointer. A
    // controller that looks up another one while starting therefore does not enter `Initialize`
    // again, and finds only those added so far.
    configNode = Core::GetConfigNode<AdvertisementsConfigNode>();
    if (configNode->adUnitConfigs.empty()) {
        Log::InfoFormat("[{0}] No ad unit configurations found, creating defaults", serviceName);
        configNode->InitializeTypes();
    }

    // If a controller throws while starting, `isInitialized` stays false. The next `Initialize`
    // then runs in full, and this drops what the failed run had added.
    controllerDict.clear();
    for (const Type* kind : GetAdResultTypes()) AddController(*kind);
    if (controllerDict.empty()) Log::InfoFormat("[{0}] No suitable providers found", serviceName);

    isInitialized = true;
    // Without a host service nothing is subscribed, and stopping is left to whoever calls
    // `Deinitialize`.
    if (const auto host = Core::GetService<IComponentHostService>()) {
        host->applicationQuit.Subscribe(this, &AdvertisementsService::Deinitialize);
    }
}

void AdvertisementsService::AddController(const Type& resultKind) {
    const std::vector<const Type*> classes = ControllerClassesOf(resultKind);
    std::shared_ptr<AnyAdUnitController> controller;
    if (classes.empty()) {
        Log::InfoFormat("[{0}:{1}] Failed creating a type of controller for {2}", serviceName, "Initialize",
                        resultKind.Name());
    } else {
        if (classes.size() > 1) {
            Log::InfoFormat("[{0}:{1}] Multiple controller types found for {2},", serviceName, "Initialize",
                            resultKind.Name());
        }
        // With several candidates the first one found is taken, and the message above is the only
        // sign of it.
        controller = ReflectionUtility::CreateInstance(classes.front()).AsShared<AnyAdUnitController>();
        if (!controller) {
            Log::InfoFormat("[{0}:{1}] Failed creating an instance of {2}", serviceName, "Initialize",
                            "AdUnitController<" + resultKind.Name() + ">");
        }
    }
    if (!controller) {
        Log::InfoFormat("[{0}] Controller not created for {1}", serviceName, resultKind.FullName());
        return;
    }
    // One that fails to start has no selector, and must never be handed out.
    controller->Initialize();
    // The key is the address of the `Type` object, so lookups compare identity and not names.
    controllerDict[&resultKind] = controller;
}

void AdvertisementsService::Deinitialize() {
    for (const auto& [kind, controller] : controllerDict) controller->Deinitialize();
}

Ref<IAdUnitControllerBase> AdvertisementsService::GetAdUnitController(const Type& resultKind) {
    if (!configNode) Initialize();
    if (const auto found = controllerDict.find(&resultKind); found != controllerDict.end()) return found->second;
    Log::InfoFormat("[{0}:{1}] could not find an instance of controller for result type {2}", serviceName,
                    "GetAdUnitController", resultKind.Name());
    return nullptr;
}

// Reads the configuration through `Core` and not through `configNode`, so it does not depend on
// `Initialize` having run. An exception for a kind without an entry or a selector name passes to
// the caller. An unknown, abstract or uncreatable class ends in a first-ready selector that is
// built directly, without reflection.
std::shared_ptr<ISelector> AdvertisementsService::GetSelector(const Type& resultKind) const {
    const Type* type = Core::GetConfigNode<AdvertisementsConfigNode>()->GetSelectorTypeForAdUnit(resultKind);
    if (!type) {
        Log::ErrorFormat("[Advertisements:{0}] NO SELECTOR TYPE FOUND for {1}.", "GetSelector", resultKind.Name());
    }
    std::shared_ptr<ISelector> selector = type && !type->IsAbstract() ? type->Create<ISelector>() : nullptr;
    if (!selector) {
        selector = std::make_shared<Selectors::FirstReadySelector>();
        Log::InfoFormat("[{0}:{1}] Failed creating selector instance of '{2}', using '{3}' as fallback.", serviceName,
                        "GetSelector", type ? type->FullName() : "", TypeOf<Selectors::FirstReadySelector>().Name());
    }
    // Done here for configured and fallback selectors alike, so callers must not initialize the
    // selector a second time.
    selector->Initialize(resultKind);
    return selector;
}

// A standard exception from a listener is logged and stops here, so it cannot break the show in
// progress. The handlers that `RaiseEvent` calls before this have no such protection.
void AdvertisementsService::RaiseFullscreenAdShown(bool isShown) const {
    try {
        fullscreenAdShown.Raise(isShown);
    } catch (const std::exception& error) {
        Log::ErrorFormat("[{0}:{1}] Exception while invoking event {2}.", serviceName, "FullscreenAdShown", error);
    }
}

}  // namespace sw::Halvex::Advertisements
