#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/task.h"
#include "engine/render/texture.h"

namespace sw::TindraWeb3SDK {

/// Fetches pictures over http and https, and keeps the good ones for the rest of the run.
class ImageDownloader {
public:
    struct ImageData {
        std::string url;
        std::shared_ptr<Texture> texture;
    };
    using Picture = std::shared_ptr<const ImageData>;

    /// Null for an empty address and after a failure; `onComplete` is then not called. Wrap it in `WhileAlive`.
    static Task<Picture> DownloadIconImage(std::string url, std::function<void(const Picture&)> onComplete = {});
};

}  // namespace sw::TindraWeb3SDK
