/*
 * Looks up the services that receive tracking events, and reads typed settings out of fetched text
 * values.
 */
#include "ads/business_logic/tracking_common.h"

#include "base/text.h"
#include "framework/core/core.h"

namespace sw::Halvex::BusinessLogic {

EventSinks::EventSinks()
    : firebase(Core::GetService<IFirebaseService>()),
      facebook(Core::GetService<IFacebookService>()),
      attribution(Core::GetService<IAttributionService>()) {}

std::optional<std::string> RemoteSettings::Text(std::string_view key) const {
    if (!values) return std::nullopt;
    const auto found = values->find(key);
    return found == values->end() ? std::nullopt : std::optional(found->second);
}

std::optional<bool> RemoteSettings::Flag(std::string_view key) const {
    // A key that is present with other text, such as "1", gives false rather than empty, so
    // callers can tell "off" from "not set".
    return Text(key).transform([](const std::string& text) { return ToUpper(text) == "TRUE"; });
}

std::optional<std::vector<std::string>> RemoteSettings::List(std::string_view key) const {
    return Text(key).transform([](const std::string& text) {
        // Empty parts are dropped before the trim, so "a,, b" gives "a" and "b".
        std::vector<std::string> items = Split(text, ',', EmptyParts::Remove);
        for (std::string& item : items) item = Trim(item);
        return items;
    });
}

}  // namespace sw::Halvex::BusinessLogic
