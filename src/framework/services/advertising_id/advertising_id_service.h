#pragma once

#include <optional>

#include "base/guid.h"
#include "framework/config/config_node.h"
#include "framework/services/advertising_id/advertising_id.h"

namespace sw::Halvex {

/// For authoring tools; nothing reads it at run time.
class AdvertisingIdConfigNode final : public ConfigNode {
public:
    static constexpr std::string_view configKey = "advertising_id";
    static void Describe(TypeBuilder<AdvertisingIdConfigNode>& type);
    std::string_view Key() const override { return configKey; }

    bool maskAdvertisingIdConsentValueWhenNotRequired = true;
    ConsentStatus editorAdvertisingIdConsentStatus = ConsentStatus::Granted;
    std::string editorAdvertisingId = NewGuid();
};

class AdvertisingIdService : public CoreService, public IAdvertisingIdService {
public:
    static void Describe(TypeBuilder<AdvertisingIdService>& type);

    Task<AdvertisingIdInfo> GetAdvertisingIdInfoAsync() override;
    ConsentStatus GetCachedConsentStatus() const override;

    /// The platform's answer, on the main thread.
    void OnAdvertisingIdInfoReceived(const AdvertisingIdInfo& info);

protected:
    /// Must throw, or lead to one call of `OnAdvertisingIdInfoReceived`.
    virtual void FetchAdvertisingIdInfo() = 0;

private:
    void OnInitialize() override {}
    void OnDeinitialize() override {}

    /// The first answer with the present status.
    std::optional<AdvertisingIdInfo> cachedAdvertisingIdInfo;
    bool awaitingNativeResponse = false;
    TaskSource<AdvertisingIdInfo> taskCompletionSource;
};

class AndroidAdvertisingIdService final : public AdvertisingIdService {
public:
    static void Describe(TypeBuilder<AndroidAdvertisingIdService>& type);

private:
    void FetchAdvertisingIdInfo() override;
};

}  // namespace sw::Halvex
