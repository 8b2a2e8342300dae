/*
 * Runs the configured consent views one after another and keeps their latest answers for lookup.
 * Initialization merges the configuration into one record for each view name, sorts the records by
 * priority and starts the automatic request. A request is checked against the supported kinds,
 * then shows a new view for each matching record and gathers the answers. `ApplyConsentChange`
 * writes them to the shared maps and raises the events. Lookups read those maps, except for the
 * advertising identifier, whose status comes from its own service.
 */
#include "framework/privacy/consent_service.h"

#include <algorithm>
#include <array>
#include <limits>

#include "framework/core/core.h"
#include "framework/core/service_declaration.h"
#include "framework/logging/log.h"
#include "framework/services/advertising_id/advertising_id.h"
#include "framework/utility/reflection_utility.h"

namespace sw::Halvex {
namespace {

constexpr const char* serviceName = "ConsentService";
constexpr const char* nodeName = "ConsentConfigNode";
constexpr const char* askOperation = "AskForConsentAsync";

/// The single kinds, in the order in which they are asked for.
constexpr std::array consentPriority{ConsentType::Legal, ConsentType::AdvertisingIdentifier};

// Clears bits: `All` without `Legal` is 3 & ~1 = 2, `AdvertisingIdentifier`. The callers test for
// support this way, since `None` means that `removed` covers the whole mask.
ConsentType Without(ConsentType mask, ConsentType removed) {
    return ConsentType{std::to_underlying(mask) & ~std::to_underlying(removed)};
}

// The place of the first kind that the mask contains: `Legal` and `All` give 0,
// `AdvertisingIdentifier` gives 1. A mask with neither gives the largest int and so sorts last.
int GetPriorityIndex(ConsentType mask) {
    const auto first = std::ranges::find_if(consentPriority, [&](ConsentType kind) { return Overlaps(mask, kind); });
    return first == consentPriority.end() ? std::numeric_limits<int>::max()
                                          : static_cast<int>(first - consentPriority.begin());
}

std::string AnswerText(const ConsentViewResult& answer) {
    if (!answer.error.empty()) return Format("an error: '{0}'.", answer.error);
    std::string text;
    for (const Consent& consent : answer.consents) {
        text += Format("\n{0} : {1} : {2}", consent.type, consent.serviceIdentifier, consent.status);
    }
    return text;
}

}  // namespace

void IConsentService::Describe(TypeBuilder<IConsentService>& type) {
    DescribeService(type).Identifying();
}

void ConsentTypeViewConfiguration::Describe(TypeBuilder<ConsentTypeViewConfiguration>& type) {
    type.Field("consentType", &ConsentTypeViewConfiguration::consentType);
    type.Field("consentViewTypeName", &ConsentTypeViewConfiguration::consentViewTypeName);
    type.Field("askForConsentAutomatically", &ConsentTypeViewConfiguration::askForConsentAutomatically);
}

void ConsentConfigNode::Describe(TypeBuilder<ConsentConfigNode>& type) {
    type.Base<ConfigNode>();
    type.Field("consentTypeViewConfigurations", &ConsentConfigNode::consentTypeViewConfigurations);
}

void ConsentService::Describe(TypeBuilder<ConsentService>& type) {
    DescribeService<IConsentService>(type).Requires<>();
}

std::shared_ptr<IConsentView> ConsentService::ConsentViewInfo::CreateView() const {
    // The configuration names the type only by a string, so a type that is no consent view throws
    // here, at a request, and not during initialization.
    if (auto view = consentViewType->Create<IConsentView>()) return view;
    throw InvalidOperationError(consentViewType->FullName() + " is no consent view.");
}

void ConsentService::OnInitialize() {
    configNode = Core::GetConfigNode<ConsentConfigNode>();
    // Without the node no views are set up and `supportedConsentTypes` stays `None`, so later
    // requests for any kind are refused.
    if (!Core::config->ContainsKey(ConsentConfigNode::configKey)) {
        Log::ErrorFormat("'{0}' is not set up. This is required for {1} to work.", nodeName, serviceName);
        return;
    }
    CreateViewsInfos();
    // The task is not awaited, so initialization does not wait for the user's answers.
    AskForConsentAutomatically();
}

void ConsentService::OnDeinitialize() {
    consentViewInfos.clear();
    supportedConsentTypes = ConsentType::None;
    didAskForConsent.clear();
}

void ConsentService::CreateViewsInfos() {
    ViewsByName views;
    for (const ConsentTypeViewConfiguration& entry : configNode->consentTypeViewConfigurations) {
        if (ConsentViewInfo* view = GetOrCreateConsentViewInfo(views, entry.consentViewTypeName)) {
            // Entries with the same view name share a record. One for `Legal` and one for
            // `AdvertisingIdentifier` add up to 1 | 2 = 3, and the view is shown once for both.
            view->consentType = view->consentType | entry.consentType;
            supportedConsentTypes = supportedConsentTypes | entry.consentType;
        }
    }
    for (const auto& [name, view] : views) consentViewInfos.push_back(view);
    // The requests walk this list as it stands, so the sorting decides who asks first. It is
    // stable: views of equal priority keep the order they had in `views`.
    std::ranges::stable_sort(consentViewInfos, {},
                             [](const ConsentViewInfo& view) { return GetPriorityIndex(view.consentType); });
}

ConsentService::ConsentViewInfo* ConsentService::GetOrCreateConsentViewInfo(ViewsByName& views,
                                                                            const std::string& typeName) {
    // An empty name is a valid setting and not a mistake, so it is passed over without an error in
    // the log.
    if (typeName.empty()) return nullptr;
    const Type* type = ReflectionUtility::GetTypeIncludingFormerNames(typeName);
    if (!type) {
        Log::ErrorFormat("{0} consent view type '{1}' not found. Check '{2}'.", serviceName, typeName, nodeName);
        return nullptr;
    }
    // `try_emplace` leaves an existing record alone, so the kinds gathered so far survive. The
    // pointer leads into the map and is meant for use before the next insertion.
    return &views.try_emplace(typeName, ConsentViewInfo{type}).first->second;
}

Task<> ConsentService::AskForConsentAutomatically() {
    // Puts the questions off to a later frame, so that none is asked from within `OnInitialize`.
    co_await NextFrame();
    Log::InfoFormat("{0} {1}", serviceName, "AskForConsentAutomatically");
    ConsentType mask = ConsentType::None;
    for (const ConsentTypeViewConfiguration& entry : configNode->consentTypeViewConfigurations) {
        // One joint request lets the views run in priority order and apply their answers as one
        // batch. An entry without a view adds no supported kind, and including it could get the
        // whole request refused.
        if (entry.askForConsentAutomatically && !entry.consentViewTypeName.empty()) mask = mask | entry.consentType;
    }
    if (mask != ConsentType::None) co_await AskForConsentAsync(mask);
}

Task<ConsentViewResult> ConsentService::AskForConsentAsync(ConsentType consentType) {
    // All or nothing: if only `Legal` is supported, a request for `All` leaves 3 & ~1 = 2 missing
    // and no view is shown. A request for `None` passes, matches no view and gives an empty
    // result.
    if (const ConsentType missing = Without(consentType, supportedConsentTypes); missing != ConsentType::None) {
        Log::ErrorFormat(
            "{0} {1} unable to ask for consent of type '{2}'. Supported consent types are '{3}'. Configure consent "
            "views for missing types in '{4}'.",
            serviceName, askOperation, missing, supportedConsentTypes, nodeName);
        co_return Refuse("Unable to ask for consent. Unsupported consent type.");
    }

    ConsentViewResult combined;
    // Walks a copy, because `OnDeinitialize` can clear the member while a view is being awaited.
    for (const ConsentViewInfo& info : std::vector(consentViewInfos)) {
        if (!Overlaps(info.consentType, consentType)) continue;
        const std::string& viewName = info.consentViewType->Name();
        Log::InfoFormat("{0} {1} for type {2} using view {3}.", serviceName, askOperation, info.consentType, viewName);
        const std::shared_ptr<IConsentView> view = info.CreateView();
        // Checks all kinds configured for the view, not just the requested ones, so a wrong
        // setting comes out even when the request covers only part of them.
        if (Without(info.consentType, view->SupportedConsentTypes()) != ConsentType::None) {
            Log::ErrorFormat(
                "{0} {1} '{2}' does not support consent types '{3}'. Asking for consent type '{4}' failed. Fix "
                "configuration in '{5}'.",
                serviceName, askOperation, viewName, Without(consentType, view->SupportedConsentTypes()), consentType,
                nodeName);
            co_return Refuse("Configuration error. Invalid consent type for view.");
        }
        // The next view starts only after this answer is in. An error in the answer does not stop
        // the loop.
        Collect(info, co_await view->Show(), combined);
    }
    // Decisions from the views that succeeded are applied even when another view failed and
    // `combined` carries an error.
    ApplyConsentChange(combined.consents);
    co_return combined;
}

// The event also reaches listeners that did not make the request. The automatic request depends on
// it, as its result is dropped.
ConsentViewResult ConsentService::Refuse(const std::string& error) const {
    askForConsentFailed.Raise(error);
    return {.error = error};
}

void ConsentService::Collect(const ConsentViewInfo& view, const ConsentViewResult& answer,
                             ConsentViewResult& combined) {
    Log::Info([&] {
        return Format("{0} {1} for type {2} using view {3}. Result is {4}", serviceName, askOperation, view.consentType,
                      view.consentViewType->Name(), AnswerText(answer));
    });
    if (answer.error.empty()) {
        combined.consents.insert(combined.consents.end(), answer.consents.begin(), answer.consents.end());
        return;
    }
    didAskForConsent[view.consentType] = true;
    askForConsentFailed.Raise(answer.error);
    // One general text, however many views failed. The details are in `consentErrors`.
    combined.error = "Error while showing consents in at least one consent view.";
    combined.consentErrors[view.consentType] = answer.error;
}

Task<ConsentViewResult> ConsentService::OpenConsentManagementAsync() {
    // The mask must be exactly `Legal`. A record that combines it with another kind does not
    // match.
    const auto legal = std::ranges::find(consentViewInfos, ConsentType::Legal, &ConsentViewInfo::consentType);
    if (legal == consentViewInfos.end()) {
        co_return {.error = "Unable to open consent management: legal consent view is not configured."};
    }
    const std::shared_ptr<IConsentView> view = legal->CreateView();
    const ConsentViewResult answer = co_await view->ShowLegalConsentManagement();
    // Changed decisions take the same path as first answers, so they replace the old ones and
    // raise the same events. After an error the stored decisions stay as they were.
    if (answer.error.empty()) ApplyConsentChange(answer.consents);
    co_return answer;
}

void ConsentService::ApplyConsentChange(const std::vector<Consent>& batch) {
    // Each kind once, in order of appearance. Three `Legal` consents and one
    // `AdvertisingIdentifier` raise `consentStatusChanged` four times, but `consentChanged` only
    // twice.
    std::vector<ConsentType> kinds;
    for (const Consent& consent : batch) {
        if (std::ranges::count(kinds, consent.type) == 0) kinds.push_back(consent.type);
        didAskForConsent[consent.type] = true;
        // A later consent replaces an earlier one with the same identifier. One without an
        // identifier has no key here and shows only in the flags and events.
        if (!consent.serviceIdentifier.empty()) consents[consent.serviceIdentifier] = consent;
        consentStatusChanged.Raise(consent.type, consent.serviceIdentifier, consent.status);
    }
    // Raised after the loop, so that a listener that calls `GetConsents` finds the whole batch in
    // place.
    for (const ConsentType kind : kinds) consentChanged.Raise(kind);
}

bool ConsentService::DidAskForConsent(ConsentType consentType) const {
    // `None` needs its own test, since `all_of` would skip both kinds and give true. For `All`,
    // both kinds must have an entry.
    return consentType != ConsentType::None && std::ranges::all_of(consentPriority, [&](ConsentType kind) {
               return !Overlaps(consentType, kind) || didAskForConsent.contains(kind);
           });
}

std::vector<Consent> ConsentService::GetConsents(ConsentType consentType) const {
    // Only the two single kinds pass. `None` and `All` give a warning and an empty list.
    if (std::ranges::count(consentPriority, consentType) == 0) {
        Log::WarningFormat("{0} {1} invalid '{2}'. {1} method does not support '{2}' parameter in form of bitmask.",
                           serviceName, "GetConsents", "consentType");
        return {};
    }
    // Asks for the current status instead of searching `consents`, which holds only consents with
    // an identifier.
    if (consentType == ConsentType::AdvertisingIdentifier) {
        return {Consent{.type = consentType, .status = AdvertisingIdStatus()}};
    }
    std::vector<Consent> found;
    for (const auto& [identifier, consent] : consents) {
        if (consent.type == consentType) found.push_back(consent);
    }
    return found;
}

ConsentStatus ConsentService::AdvertisingIdStatus() const {
    const auto declaresNone = [](const ConsentTypeViewConfiguration& entry) {
        return entry.consentType == ConsentType::AdvertisingIdentifier && entry.consentViewTypeName.empty();
    };
    // The configuration goes before the service: a declared absence gives `Unavailable` even if
    // the service runs. The node is null before initialization, hence the first test.
    if (configNode && std::ranges::any_of(configNode->consentTypeViewConfigurations, declaresNone)) {
        return ConsentStatus::Unavailable;
    }
    const Ref service = Core::GetService<IAdvertisingIdService>();
    // The cached status is there at once, so this lookup needs no await.
    return service ? service->GetCachedConsentStatus() : ConsentStatus::Unknown;
}

ConsentStatus ConsentService::GetConsentStatus(const std::string& serviceId) const {
    const auto found = consents.find(serviceId);
    // An identifier that no applied batch has named gives `Unknown`, not `Denied`.
    return found == consents.end() ? ConsentStatus::Unknown : found->second.status;
}

}  // namespace sw::Halvex
