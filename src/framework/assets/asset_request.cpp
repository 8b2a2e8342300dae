/*
 * Settles asset requests and loads what they fetched. `Finish` records the outcome, clears the
 * running download and raises `finished`; `Cancel` ends a download through it as well. The `Load`
 * overrides turn the file at `destinationPath` into a texture or a bundle and report failure by
 * throwing. Downloader results are translated into the status codes and messages that requests
 * carry.
 */
#include "framework/assets/asset_request.h"

#include <map>

#include "base/files.h"
#include "base/url.h"
#include "engine/render/picture_budget.h"
#include "engine/render/texture.h"
#include "framework/logging/log.h"

namespace sw::Halvex {

using Code = AssetsRequestStatusCode;

std::string_view Code::GetMessage(int statusCode) {
    switch (statusCode) {
        case success: return "Loading the resource has loaded successfully.";
        case unknownError: return "Unknown assets request error.";
        case resourceSaveFailed: return "Unknown error while saving the resource on disk.";
        case noSpaceOnDisk: return "Not enough space on disk to save the resource.";
        case resourceLoadFailed: return "Unknown error while loading the resource to memory.";
        case badWebRequest: return "Invalid web request. Check settings of the resource variant in the config.";
        case webRequestCanceled: return "Web request has been cancelled.";
        case alreadyDownloading: return "Already downloading the assets resource by another request.";
        case clientClosedRequest: return "Client closed the request.";
        case serverError: return "Unknown server error.";
        default: return {};
    }
}

// A file that already exists counts as a failed save. A downloader code without a case here
// becomes `unknownError`.
int Code::AnalyzeFileDownloaderStatusCode(int downloaderCode) {
    using Downloader = FileDownloaderStatusCode;
    switch (downloaderCode) {
        case Downloader::success: return success;
        case Downloader::fileSaveFailed:
        case Downloader::fileAlreadyExist: return resourceSaveFailed;
        case Downloader::noSpaceOnDisk: return noSpaceOnDisk;
        case Downloader::badWebRequest: return badWebRequest;
        case Downloader::webRequestCanceled: return webRequestCanceled;
        case Downloader::serverError: return serverError;
        default: return unknownError;
    }
}

std::string IAssetFileDownloadRequest::DownloadedFileLocation() const {
    return isSuccessful ? FileUrl(destinationPath) : std::string();
}

void AssetRequest::Cancel() {
    // Loading cannot be cancelled either; the request is left as it was.
    if (state != AssetRequestState::Downloading) {
        return Log::Warning("Cannot cancel request which is currently not downloading file.");
    }
    if (fileDownloadRequest) fileDownloadRequest->CancelDownload();
    Finish(Code::clientClosedRequest, Code::GetMessage(Code::clientClosedRequest));
}

void AssetRequest::SetProgress(float value) {
    // Stored before the event, so that handlers read the new value.
    progress = value;
    progressUpdated.Raise();
}

void AssetRequest::Finish(int code, std::string_view message) {
    // The first outcome stands: once a request was cancelled with 499, a late success changes
    // nothing and raises no second event.
    if (std::exchange(isDone, true)) return;
    isSuccessful = code == Code::success;
    statusCode = code;
    error = message;
    state = AssetRequestState::Idle;
    fileDownloadRequest = nullptr;
    if (isSuccessful) {
        // Set without `progressUpdated`; listeners learn of the end from `finished`.
        progress = 1;
        Log::Info("Asset request has been completed.");
    } else if (error.empty()) {
        Log::Error("Asset request finished with an unknown error.");
    } else {
        Log::ErrorFormat("Asset request finished with an error: \"{0}\".", error);
    }
    // Comes last, so that handlers see the final result and an idle request.
    finished.Raise();
}

void TextureRequest::Load() {
    // Another format only earns a warning, and decoding goes ahead regardless.
    if (textureLoadArgs.format != TextureFormat::Rgba32) {
        Log::WarningFormat("Current platform does not support this format {0}. The texture will be decompressed.",
                           textureLoadArgs.format);
    }
    try {
        loadedTexture = PictureBudget::Decode(ReadFile(destinationPath));
    } catch (const Error&) {
        // A file that cannot be read and one that cannot be decoded end in the same message.
        throw FormatError("Requested texture cannot be loaded. Make sure it is encoded as jpg or png.");
    }
}

void BundleRequest::Load() {
    // Shared by all bundle requests. Weak pointers keep no bundle alive: once the last holder lets
    // go, its entry expires and the path can be loaded again.
    static std::map<std::filesystem::path, std::weak_ptr<AssetBundle>> loaded;
    auto bytes = FileUtility::ReadBinaryFile(destinationPath, TargetDirectory::Global);
    // A path seen for the first time gets an empty weak pointer, which counts as expired and so
    // passes. An unreadable file and a bundle still in use throw the same error.
    if (!bytes || !loaded[destinationPath].expired()) {
        throw InvalidOperationError(
            "Requested asset bundle cannot be loaded. Make sure it has not been loaded already.");
    }
    bundle = std::make_shared<AssetBundle>(std::move(*bytes));
    // The request holds the bundle too, so keeping the request is enough to block a second load of
    // this path.
    loaded[destinationPath] = bundle;
}

}  // namespace sw::Halvex
