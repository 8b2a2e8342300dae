#include "rewards/core/util/image_downloader.h"

#include <map>

#include "base/format.h"
#include "engine/log/engine_log.h"
#include "engine/net/http.h"
#include "engine/render/picture_budget.h"

namespace sw::TindraWeb3SDK {
namespace {

std::map<std::string, ImageDownloader::Picture> imageCache;

Task<ImageDownloader::Picture> Download(std::string url) {
    const HttpResponse response = co_await Http::Send({.url = url, .maxResponseBytes = PictureBudget::maxFileBytes});
    if (!response.Succeeded()) throw IoError(response.error);
    const auto picture = std::make_shared<ImageDownloader::ImageData>(url, PictureBudget::Decode(response.body));
    imageCache.try_emplace(url, picture);
    co_return picture;
}

}  // namespace

Task<ImageDownloader::Picture> ImageDownloader::DownloadIconImage(std::string url,
                                                                  std::function<void(const Picture&)> onComplete) {
    if (url.empty()) co_return nullptr;
    try {
        const auto cached = imageCache.find(url);
        const Picture picture = cached != imageCache.end() ? cached->second : co_await Download(url);
        if (onComplete) onComplete(picture);
        co_return picture;
    } catch (const std::exception& error) {
        EngineLog::Info(Format("[ImageDownloader] {0}", error));
        co_return nullptr;
    }
}

}  // namespace sw::TindraWeb3SDK
