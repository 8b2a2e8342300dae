#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/attribution/attribution.h"
#include "framework/firebase/analytics.h"
#include "framework/firebase/remote_config.h"
#include "framework/services/facebook/facebook.h"

namespace sw::Halvex::BusinessLogic {

/// The preference that names where the install came from.
inline constexpr const char* adSourcePrefsKey = "MOVRA_ad_source";

/// Where the trackers send their events, looked up on construction. Any may be absent.
struct EventSinks {
    EventSinks();

    Ref<IFirebaseService> firebase;
    Ref<IFacebookService> facebook;
    Ref<IAttributionService> attribution;
};

/// Remote values as the trackers read them. Each reading is empty when the key is absent.
struct RemoteSettings {
    std::optional<std::string> Text(std::string_view key) const;
    /// Whether it says "true", in any case.
    std::optional<bool> Flag(std::string_view key) const;
    /// Split at commas and trimmed.
    std::optional<std::vector<std::string>> List(std::string_view key) const;

    /// Empty until a fetch has succeeded.
    std::optional<RemoteConfigValues> values;
};

}  // namespace sw::Halvex::BusinessLogic
