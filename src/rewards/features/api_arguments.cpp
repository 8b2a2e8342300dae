#include "rewards/features/api_arguments.h"

#include "base/format.h"
#include "base/url.h"
#include "engine/system/app_info.h"
#include "rewards/core/settings.h"

namespace sw::TindraWeb3SDK {

std::string FeatureApiArguments() {
    return Format("gameId={0}&platform=android", PercentEncode(AppInfo::PackageId()));
}

std::string FeatureApiUrl(std::string_view path) {
    return Format("{0}{1}{2}", TindraWeb3Settings::BaseUrl(), path, FeatureApiArguments());
}

}  // namespace sw::TindraWeb3SDK
