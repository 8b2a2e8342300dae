/*
 * Builds the address and headers of the home endpoints; the package id is percent-encoded so that
 * no character in it can end or split the query value.
 */
#include "rewards/home/api_arguments.h"

#include "base/format.h"
#include "base/url.h"
#include "engine/system/app_info.h"
#include "rewards/core/network/request_handler.h"
#include "rewards/core/settings.h"

namespace sw::TindraWeb3SDK {

std::string HomeApiUrl(std::string_view path) {
    return Format("{0}{1}gameId={2}&platform=android", TindraWeb3Settings::BaseUrl(), path,
                  PercentEncode(AppInfo::PackageId()));
}

HttpHeaders HomeApiHeaders() {
    return LoginHeaders();
}

}  // namespace sw::TindraWeb3SDK
