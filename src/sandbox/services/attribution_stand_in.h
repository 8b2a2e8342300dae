#pragma once

#include "platform/apps_flyer_sdk.h"
#include "sandbox/core/stand_in.h"

namespace sw::Sandbox {

/// After its start it tells where the install came from, and resolves the links that open the game to their queries.
/// There is no billing library, and so no purchase connector.
class AttributionStandIn final : public StandIn, public Platform::AppsFlyerSdk {
public:
    explicit AttributionStandIn(Sandbox& itsSandbox);

    void Init(const std::string& devKey, const std::string& appId,
              Ref<Platform::AppsFlyerReceiver> itsReceiver) override;
    void SubscribeForDeepLink() override { resolvesLinks = true; }
    void SetIsDebug(bool enabled) override;
    void EnableTcfDataCollection(bool enabled) override;
    void SetCustomerUserId(const std::string& id) override;
    void SetAppInviteOneLinkId(const std::string& id) override;
    void Start() override;
    void UpdateServerUninstallToken(const std::string& token) override;
    std::string GetAppsFlyerId() override;

    void SendEvent(const std::string& name, const Platform::TextMap& parameters) override;
    void LogAdRevenue(const Platform::AdRevenueData& data, const Platform::TextMap& parameters) override;
    void SetAdditionalData(const Platform::TextMap& data) override;

    Platform::ValueMap CallbackTextToMap(const std::string& text) const override;
    Platform::DeepLinkEventArgs ReadDeepLink(const std::string& text) const override;

private:
    void SendConversionData() const;
    void ResolveLink(const std::string& link) const;

    Ref<Platform::AppsFlyerReceiver> receiver;
    bool resolvesLinks = false;
};

}  // namespace sw::Sandbox
