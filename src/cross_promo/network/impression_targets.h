#pragma once

#include "cross_promo/contract/interfaces.h"
#include "engine/net/http.h"

namespace sw::Halvex::CrossPromo {

/// Fires each address once with a short time-out.
class WebRequestImpressionTarget final : public IImpressionTarget {
public:
    static constexpr double timeoutSeconds = 10;
    static void Describe(TypeBuilder<WebRequestImpressionTarget>& type);

    std::int32_t Priority() const override { return 1; }
    void Initialize() override {}
    void Deinitialize() override {}
    Task<bool> ExecuteImpression(AdUnit adUnit, AdInfoPtr adInfo) override;
    Task<bool> ExecuteImpression(AdInfoPtr adInfo, std::vector<std::string> impressionEndpoints) override;
    Task<bool> ExecuteImpression(AdInfoPtr adInfo, std::vector<std::string> impressionEndpoints,
                                 bool processUrls) override;
    /// Ends when the request has finished, however it did.
    static Task<HttpResponse> SendWebRequestAsync(HttpRequest request) { return Http::Send(std::move(request)); }
};

/// Fires the addresses through the network handler, which retries for as long as there is no connection.
class DefaultImpressionTarget final : public IImpressionTarget {
public:
    static void Describe(TypeBuilder<DefaultImpressionTarget>& type);

    std::int32_t Priority() const override { return 0; }
    void Initialize() override {}
    void Deinitialize() override {}
    Task<bool> ExecuteImpression(AdUnit adUnit, AdInfoPtr adInfo) override;
    Task<bool> ExecuteImpression(AdInfoPtr adInfo, std::vector<std::string> impressionEndpoints) override;
    Task<bool> ExecuteImpression(AdInfoPtr adInfo, std::vector<std::string> impressionEndpoints,
                                 bool processUrls) override;
};

}  // namespace sw::Halvex::CrossPromo
