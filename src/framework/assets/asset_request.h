#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "base/enum.h"
#include "base/event.h"
#include "framework/assets/file_download_request.h"

namespace sw {
class Texture;
}

namespace sw::Halvex {

struct AssetsRequestStatusCode {
    static constexpr int success = 0;
    static constexpr int unknownError = 1;
    static constexpr int resourceSaveFailed = 100;
    static constexpr int noSpaceOnDisk = 101;
    static constexpr int resourceLoadFailed = 200;
    static constexpr int badWebRequest = 400;
    static constexpr int webRequestCanceled = 401;
    static constexpr int alreadyDownloading = 402;
    static constexpr int clientClosedRequest = 499;
    static constexpr int serverError = 500;

    /// Empty for an unknown code.
    static std::string_view GetMessage(int statusCode);
    static int AnalyzeFileDownloaderStatusCode(int downloaderCode);
};

/// How a download stands. Only the assets service changes it.
struct IAssetFileDownloadRequest {
    /// `destinationPath` as a file: address; empty unless it succeeded.
    std::string DownloadedFileLocation() const;

    /// Empty for a configured resource that needed no download.
    std::string fileUrl;
    /// After a success, the file with its extension.
    std::filesystem::path destinationPath;
    bool isDone = false;
    bool isSuccessful = false;
    std::string error;
    /// An `AssetsRequestStatusCode`, not an HTTP status.
    int statusCode = AssetsRequestStatusCode::success;
};

enum class AssetRequestState { Idle, Downloading, Loading };

/// Fetches a file if need be, and in the derived classes loads it. It runs whether or not the caller keeps it.
class AssetRequest : public IAssetFileDownloadRequest, public Tracked {
public:
    /// Only while it downloads.
    void Cancel();

    AssetRequestState state = AssetRequestState::Idle;
    /// From 0 to 1.
    float progress = 0;
    /// The running download.
    Ref<FileDownloadRequest> fileDownloadRequest;

    /// A request that fails at once has finished before it is returned: pass callbacks, or look at `isDone`.
    Event<> finished;
    Event<> progressUpdated;

private:
    friend class AssetsService;

    virtual bool NeedsLoading() const { return false; }
    /// Throws an `Error` that says why it cannot.
    virtual void Load() {}
    void SetProgress(float value);
    void Finish(int code, std::string_view message = {});
};

enum class TextureFormat { Rgba32, Compressed };
SW_DESCRIBE_ENUM(TextureFormat, Rgba32, Compressed)

/// Wishes only: the engine keeps every texture as `Rgba32` and decides the rest itself.
struct TextureLoadArgs {
    TextureFormat format = TextureFormat::Rgba32;
    int mipCount = 1;
    bool linear = false;
};

class TextureRequest final : public AssetRequest {
public:
    TextureLoadArgs textureLoadArgs;
    std::shared_ptr<Texture> loadedTexture;

private:
    bool NeedsLoading() const override { return true; }
    void Load() override;
};

/// A package of assets, which only its user knows how to read. It counts as loaded while anyone holds it.
struct AssetBundle {
    std::string bytes;
};

class BundleRequest final : public AssetRequest {
public:
    std::shared_ptr<AssetBundle> bundle;

private:
    bool NeedsLoading() const override { return true; }
    void Load() override;
};

}  // namespace sw::Halvex
