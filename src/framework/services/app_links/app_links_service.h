#pragma once

#include "base/enum.h"
#include "framework/core/service.h"
#include "framework/services/app_links/app_link.h"

namespace sw::Halvex {

enum class AppOpenTrigger { Launch, BackFromBackground };
SW_DESCRIBE_ENUM(AppOpenTrigger, Launch, BackFromBackground)

class IAppLinksService : public virtual ICoreService {
public:
    static void Describe(TypeBuilder<IAppLinksService>& type);

    /// The last link that opened the application, or null.
    std::shared_ptr<IAppLink> appLink;
    /// For a launch it is raised while the service starts: who comes later reads `appLink`.
    Event<IAppLink&, AppOpenTrigger> appOpenedWithAppLink;
};

class AppLinksService : public CoreService, public IAppLinksService {
protected:
    /// Throws `FormatError`, and then keeps the earlier link.
    void DecodeUniversalLink(const std::string& text);
    void OnLaunchAfterAppLink() const;
    void OnOpenFromBackgroundWithAppLink() const;
};

class AndroidAppLinksService final : public AppLinksService {
public:
    static void Describe(TypeBuilder<AndroidAppLinksService>& type);

    /// Main thread only.
    static void AppHasNewIntent();

private:
    void OnInitialize() override;
    void OnDeinitialize() override;
    /// Returns whether the activity's intent held a usable link.
    bool GetAppLinkFromIntent();

    static inline Ref<AndroidAppLinksService> appLinksService;
};

}  // namespace sw::Halvex
