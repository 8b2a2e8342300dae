/*
 * Declares the service that gives out the store identifier and the legal links, with the
 * configuration behind it. One node holds a general pair of links and a list of pairs by language;
 * each request chooses anew, so no choice is stored.
 */
#pragma once

#include <memory>
#include <vector>

#include "framework/config/config_node.h"
#include "framework/services/metadata/application_metadata.h"

namespace sw::Halvex {

/// A node that authoring tools can bring up to date.
class IVersionedConfigNode {
public:
    virtual ~IVersionedConfigNode() = default;
    /// Returns whether it changed anything.
    virtual bool UpgradeVersion() = 0;
};

// Also the form in which the service hands out the general pair; isoLanguageCode is then empty.
struct LocalizedPrivacyPolicyUrls {
    static void Describe(TypeBuilder<LocalizedPrivacyPolicyUrls>& type);

    std::string isoLanguageCode;
    std::string privacyPolicyUrl;
    std::string termsOfServiceUrl;
};

class ApplicationMetadataConfigNode final : public ConfigNode, public IVersionedConfigNode {
public:
    static constexpr std::string_view configKey = "core_applicationMetadata";
    static constexpr std::string_view attributionEndpoint = "https://attribution.example/";
    static void Describe(TypeBuilder<ApplicationMetadataConfigNode>& type);
    std::string_view Key() const override { return configKey; }
    bool UpgradeVersion() override;

    std::string termsOfServiceUrl;
    std::string privacyPolicyUrl;
    // Searched in order, so the first entry for a language hides later ones.
    std::vector<LocalizedPrivacyPolicyUrls> localizedUrls;

    // For authoring tools and for the other mobile platform's build.
    int companyIndex = 0;
    bool useCustomUrls = false;
    // Starts with the current endpoint, so UpgradeVersion leaves a new node alone.
    std::string advertisingAttributionReportEndpoint{attributionEndpoint};
    std::string appStoreId;
};

class ApplicationMetadataService final : public CoreService, public IApplicationMetadataService {
public:
    static void Describe(TypeBuilder<ApplicationMetadataService>& type);

    // Needs no configuration, unlike the two links.
    std::string StoreApplicationIdentifier() const override { return storeApplicationIdentifier; }
    std::string GetPrivacyPolicyUrl(bool shouldGetMobileView = false) const override;
    std::string GetTermsOfServiceUrl(bool shouldGetMobileView = false) const override;

private:
    void OnInitialize() override;
    void OnDeinitialize() override {}
    LocalizedPrivacyPolicyUrls Links() const;

    // Null until OnInitialize, and afterwards too when there is no configuration.
    std::shared_ptr<ApplicationMetadataConfigNode> configNode;
    std::string storeApplicationIdentifier;
};

}  // namespace sw::Halvex
