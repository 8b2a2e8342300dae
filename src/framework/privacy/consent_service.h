/*
 * Declares the configuration that assigns views to consent kinds, and the service that works from
 * it. At initialization the service turns the entries into `ConsentViewInfo` records, and each
 * request makes its views from those. Answers go into the maps at the end of the class, which the
 * const getters read.
 */
#pragma once

#include <memory>
#include <optional>

#include "framework/config/config_node.h"
#include "framework/privacy/consent.h"

namespace sw::Halvex {

struct ConsentTypeViewConfiguration {
    static void Describe(TypeBuilder<ConsentTypeViewConfiguration>& type);

    // A mask: one entry can cover several kinds if its view supports all of them.
    ConsentType consentType = ConsentType::None;
    /// Left empty for `AdvertisingIdentifier`, it says that this build has no such identifier.
    std::string consentViewTypeName;
    // Joins this entry's kinds to the one request that the service makes by itself after it
    // starts.
    bool askForConsentAutomatically = false;
};

class ConsentConfigNode final : public ConfigNode {
public:
    // The service also looks for this key to tell whether the node was set up at all.
    static constexpr std::string_view configKey = "consent";
    static void Describe(TypeBuilder<ConsentConfigNode>& type);
    std::string_view Key() const override { return configKey; }

    std::vector<ConsentTypeViewConfiguration> consentTypeViewConfigurations;
};

/// Stores nothing: the platforms behind the views remember the decisions, and tell them again at each start.
class ConsentService final : public CoreService, public IConsentService {
public:
    static void Describe(TypeBuilder<ConsentService>& type);

    std::vector<Consent> GetConsents(ConsentType consentType) const override;
    ConsentStatus GetConsentStatus(const std::string& serviceId) const override;
    bool DidAskForConsent(ConsentType consentType) const override;
    Task<ConsentViewResult> AskForConsentAsync(ConsentType consentType) override;
    Task<ConsentViewResult> OpenConsentManagementAsync() override;

private:
    struct ConsentViewInfo {
        std::shared_ptr<IConsentView> CreateView() const;

        // Not null in a stored record, since an unknown type name gets no record.
        const Type* consentViewType;
        // The kinds of all entries that name this view, joined.
        ConsentType consentType = ConsentType::None;
    };
    using ViewsByName = OrderedMap<std::string, ConsentViewInfo>;

    void OnInitialize() override;
    void OnDeinitialize() override;

    void CreateViewsInfos();
    // Gives null for an empty or unknown name, otherwise a pointer into `views` through which the
    // caller adds its kinds.
    static ConsentViewInfo* GetOrCreateConsentViewInfo(ViewsByName& views, const std::string& typeName);
    Task<> AskForConsentAutomatically();
    ConsentViewResult Refuse(const std::string& error) const;
    void Collect(const ConsentViewInfo& view, const ConsentViewResult& answer, ConsentViewResult& combined);
    void ApplyConsentChange(const std::vector<Consent>& batch);
    ConsentStatus AdvertisingIdStatus() const;

    // Null until `OnInitialize` has run.
    std::shared_ptr<ConsentConfigNode> configNode;
    // The latest answer for each service identifier.
    OrderedMap<std::string, Consent> consents;
    // Sorted by priority, which is the order of asking.
    std::vector<ConsentViewInfo> consentViewInfos;
    // The kinds of all records joined. `AskForConsentAsync` refuses a request that goes beyond
    // them.
    ConsentType supportedConsentTypes = ConsentType::None;
    /// By single kind, or by the whole mask of a view that failed.
    OrderedMap<ConsentType, bool> didAskForConsent;
};

}  // namespace sw::Halvex
