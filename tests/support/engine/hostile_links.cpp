/*
 * Collects the addresses that reach the opener while a recording handler takes the place of the
 * real one.
 */
#include "support/engine/hostile_links.h"

#include "engine/system/address_opener.h"

namespace sw::test {

std::vector<std::string> AddressesOpenedFor(const std::function<void(std::string_view link)>& open) {
    std::vector<std::string> opened;
    AddressOpener::SetHandler([&](const std::string& address) { return opened.push_back(address), true; });
    for (const std::string_view link : webAndStoreLinks) open(link);
    for (const std::string_view link : hostileLinks) open(link);
    // The handler refers to the local `opened`, so it must be gone before the return.
    AddressOpener::SetHandler({});
    return opened;
}

}  // namespace sw::test
