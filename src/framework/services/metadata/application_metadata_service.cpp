/*
 * Answers for the app's store identifier and for its privacy and terms links. Links picks the pair
 * for the device's language or else the general pair, and ForView adds the mobile layout on
 * request. The language comes from SystemLocaleProvider, so its Initialize has to run before the
 * first link is asked for.
 */
#include "framework/services/metadata/application_metadata_service.h"

#include <algorithm>
#include <array>

#include "base/text.h"
#include "engine/system/app_info.h"
#include "framework/core/core.h"
#include "framework/core/service_declaration.h"
#include "framework/services/metadata/system_locale_provider.h"

namespace sw::Halvex {
namespace {

constexpr std::string_view mobileViewUrlSuffix = "?layout=mobile";
constexpr std::array<std::string_view, 2> earlierEndpoints{"https://reports.halvex.example/",
                                                           "https://postbacks.halvex.example/"};

std::string ForView(std::string link, bool mobile) {
    if (!mobile) return link;
    // The query ends at '#' or at the end of the text; the suffix must go before a fragment, which
    // browsers do not send to the server. A '?' counts only ahead of that point. So page?a=1#top
    // becomes page?a=1&layout=mobile#top, while page#top becomes page?layout=mobile#top.
    const std::size_t endOfQuery = std::min(link.find('#'), link.size());
    std::string suffix(mobileViewUrlSuffix);
    if (link.find('?') < endOfQuery) suffix.front() = '&';
    return link.insert(endOfQuery, suffix);
}

}  // namespace

void IApplicationMetadataService::Describe(TypeBuilder<IApplicationMetadataService>& type) {
    DescribeService(type).Identifying();
}

void LocalizedPrivacyPolicyUrls::Describe(TypeBuilder<LocalizedPrivacyPolicyUrls>& type) {
    type.Field("isoLanguageCode", &LocalizedPrivacyPolicyUrls::isoLanguageCode);
    type.Field("privacyPolicyUrl", &LocalizedPrivacyPolicyUrls::privacyPolicyUrl);
    type.Field("termsOfServiceUrl", &LocalizedPrivacyPolicyUrls::termsOfServiceUrl);
}

void ApplicationMetadataConfigNode::Describe(TypeBuilder<ApplicationMetadataConfigNode>& type) {
    using Node = ApplicationMetadataConfigNode;
    type.Base<ConfigNode>();
    type.Field("companyIndex", &Node::companyIndex);
    type.Field("useCustomUrls", &Node::useCustomUrls);
    type.Field("termsOfServiceUrl", &Node::termsOfServiceUrl);
    type.Field("privacyPolicyUrl", &Node::privacyPolicyUrl);
    type.Field("localizedUrls", &Node::localizedUrls);
    type.Field("advertisingAttributionReportEndpoint", &Node::advertisingAttributionReportEndpoint);
    type.Field("appStoreId", &Node::appStoreId);
}

bool ApplicationMetadataConfigNode::UpgradeVersion() {
    // Only an exact match with an earlier endpoint is replaced, so a custom one stays. A second
    // run changes nothing and returns false, as the new endpoint is not in the list.
    if (std::ranges::count(earlierEndpoints, advertisingAttributionReportEndpoint) == 0) return false;
    advertisingAttributionReportEndpoint = attributionEndpoint;
    return true;
}

void ApplicationMetadataService::Describe(TypeBuilder<ApplicationMetadataService>& type) {
    DescribeService<IApplicationMetadataService>(type).Requires<>();
}

void ApplicationMetadataService::OnInitialize() {
    storeApplicationIdentifier = AppInfo::PackageId();
    // Without a configuration the identifier still works, but configNode stays null and Links
    // throws.
    if (Core::config) configNode = Core::GetConfigNode<ApplicationMetadataConfigNode>();
}

std::string ApplicationMetadataService::GetPrivacyPolicyUrl(bool shouldGetMobileView) const {
    return ForView(Links().privacyPolicyUrl, shouldGetMobileView);
}

std::string ApplicationMetadataService::GetTermsOfServiceUrl(bool shouldGetMobileView) const {
    return ForView(Links().termsOfServiceUrl, shouldGetMobileView);
}

LocalizedPrivacyPolicyUrls ApplicationMetadataService::Links() const {
    if (!configNode) throw InvalidOperationError("The application metadata service has not started.");
    const std::string& language = SystemLocaleProvider::cultureInfo.twoLetterIsoLanguageName;
    // The first match wins and is taken whole, both links together. Case does not matter, so DE in
    // the configuration matches de. Region plays no part: de-AT and de-DE get the same links.
    for (const LocalizedPrivacyPolicyUrls& links : configNode->localizedUrls) {
        if (EqualsIgnoreCase(links.isoLanguageCode, language)) return links;
    }
    return {.privacyPolicyUrl = configNode->privacyPolicyUrl, .termsOfServiceUrl = configNode->termsOfServiceUrl};
}

}  // namespace sw::Halvex
