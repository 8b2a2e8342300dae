#include "framework/assets/assets_service.h"

#include <algorithm>

#include "base/text.h"
#include "base/url.h"
#include "framework/core/component_host.h"
#include "framework/core/core.h"
#include "framework/core/service_declaration.h"
#include "framework/logging/log.h"

namespace sw::Halvex {
namespace {

using Code = AssetsRequestStatusCode;

CachedFile VariantCache(const std::string& resource, const AssetsResourceVariant& variant) {
    return {CachedFile::resourcesFolder, variant.identifier.empty() ? resource : resource + "/" + variant.identifier};
}

bool IsPackaged(const AssetsResourceVariant& variant) {
    return !variant.streamingAssetsPath.empty() && variant.versionInStreamingAssets >= variant.requiredVersion;
}

bool HoldsVersion(const CachedFile& file, std::uint32_t required, std::string_view description) {
    const std::optional<std::uint32_t> version = file.Version();
    if (version > required) {
        Log::WarningFormat(
            "Cached resource {0} version is higher than required. It can cause unexpected error in future updates.",
            description);
    }
    return version >= required;
}

bool HoldsVariant(const CachedFile& file, const AssetsResourceVariant& variant) {
    return HoldsVersion(file, variant.requiredVersion, Format("'{0}'", file.BasePath()));
}

bool HoldsUrl(const CachedFile& file, const std::string& url, std::uint32_t version) {
    return HoldsVersion(file, version, Format("for URL '{0}'", url));
}

// The handlers below belong to the request, so they cannot outlive it.
template <class Request>
std::shared_ptr<Request> NewLoad(std::function<void(Request&)> ended, std::function<void(Request&)> progressUpdated) {
    const auto request = std::make_shared<Request>();
    if (ended) request->finished.Subscribe(std::bind_front(ended, std::ref(*request)));
    if (progressUpdated) request->progressUpdated.Subscribe(std::bind_front(progressUpdated, std::ref(*request)));
    return request;
}

std::shared_ptr<AssetRequest> NewDownload(IAssetsService::Progress progressChangedTo,
                                          IAssetsService::Downloaded succeeded, IAssetsService::Downloaded failed) {
    return NewLoad<AssetRequest>(
        [succeeded, failed](AssetRequest& request) {
            if (const auto& callback = request.isSuccessful ? succeeded : failed) callback(request);
        },
        [progressChangedTo](AssetRequest& request) {
            if (progressChangedTo) progressChangedTo(request.progress);
        });
}

}  // namespace

void IAssetsService::Describe(TypeBuilder<IAssetsService>& type) {
    DescribeService(type).TypeKey("assetsServiceType", "Halvex.Assets.AssetsService").FailsTheStart();
}

void AssetsService::Describe(TypeBuilder<AssetsService>& type) {
    type.Name("Halvex.Assets.AssetsService");
    DescribeService<IAssetsService>(type).Requires<IComponentHostService>();
}

void AssetsService::OnInitialize() {
    configNode = Core::GetConfigNode<AssetsConfigNode>();
    defaultVariants.clear();
    ClearCache();
}

void AssetsService::OnDeinitialize() {
    defaultVariants.clear();
    for (const auto& [path, download] : std::exchange(downloads, {})) {
        const Request request = download.lock();
        if (request && request->state == AssetRequestState::Downloading) request->Cancel();
    }
}

void AssetsService::ClearCache() const {
    std::vector<CachedFile> undefined = CachedFile::All(CachedFile::resourcesFolder);
    for (const AssetsResource& resource : configNode->resources) {
        for (const AssetsResourceVariant& variant : resource.GetVariants()) {
            Guarded([&] { std::erase(undefined, VariantCache(resource.identifier, variant)); });
        }
    }
    for (const CachedFile& file : undefined) {
        Log::InfoFormat("Removed undefined assets resource from the cache: {0}", file.BasePath());
        file.Delete();
    }

    const std::chrono::duration<double> retention(configNode->TemporaryResourcesRetentionTimeSpan().TotalSeconds());
    for (const CachedFile& file : CachedFile::All(CachedFile::temporaryFolder)) {
        if (Clock::Wall() - file.LastUse() <= retention) continue;
        Log::InfoFormat("Removed unused assets temporary file from the cache: {0}", file.BasePath());
        file.Delete();
    }
}

void AssetsService::AddDefaultVariant(std::string variantIdentifier) {
    defaultVariants.push_back(std::move(variantIdentifier));
}

const AssetsResourceVariant& AssetsService::GetVariant(const ResourceId& id) const {
    const auto resource = std::ranges::find(configNode->resources, id.resource, &AssetsResource::identifier);
    if (resource == configNode->resources.end()) {
        throw ArgumentError(Format("Could not find resource named \"{0}\" in Assets config.", id.resource));
    }
    if (!id.variant && !resource->HasVariants()) return resource->defaultVariant;
    for (const AssetsResourceVariant& variant : resource->GetVariants()) {
        if (id.variant ? variant.identifier == id.variant
                       : std::ranges::count(defaultVariants, variant.identifier) > 0) {
            return variant;
        }
    }
    if (id.variant) {
        throw ArgumentError(
            Format("Variant with identifier \"{0}\" does not exist in \"{1}\" resource.", id.variant, id.resource));
    }
    throw ArgumentError(
        Format("Resource with identifier \"{0}\" contains at least one variant. None from default variants were found. "
               "Use GetVariant with variantName instead.",
               id.resource));
}

CachedFile AssetsService::CacheOf(const ResourceId& id) const {
    return VariantCache(id.resource, GetVariant(id));
}

std::string AssetsService::UrlOf(const AssetsResourceVariant& variant) const {
    const std::string& own = variant.customServerConfig.url;
    const std::string& server = own.empty() ? configNode->serverConfig.url : own;
    if (server.empty()) throw ArgumentError("Server url cannot be empty.");
    return TrimEnd(server, "/") + "/" + TrimStart(variant.serverRelativePath, "/");
}

AssetsService::Request AssetsService::RunningDownload(const CachedFile& file) const {
    const auto entry = downloads.find(file.BasePath());
    const Request request = entry != downloads.end() ? entry->second.lock() : nullptr;
    return request && request->state == AssetRequestState::Downloading ? request : nullptr;
}

std::shared_ptr<AssetRequest> AssetsService::GetCurrentDownloadRequest(const ResourceId& id) const {
    return RunningDownload(CacheOf(id));
}

void AssetsService::CancelDownload(const ResourceId& id) {
    if (const Request request = GetCurrentDownloadRequest(id)) return request->Cancel();
    Log::WarningFormat(id.variant
                           ? "There is no asset download request being active for the resource: {0} with variant {1}."
                           : "There is no asset download request being active for the resource: {0}.",
                       id.resource, id.variant);
}

bool AssetsService::IsResourceUpToDate(const ResourceId& id) const {
    const AssetsResourceVariant& variant = GetVariant(id);
    if (IsPackaged(variant)) return true;
    const CachedFile file = CacheOf(id);
    if (!file.Version()) Log::WarningFormat("Checking version of file {0}, but it does not exist!", file.BasePath());
    return HoldsVariant(file, variant);
}

void AssetsService::DeleteCachedResource(const ResourceId& id) {
    CacheOf(id).Delete();
}

std::filesystem::path AssetsService::GetCachedResourcePath(const ResourceId& id) const {
    return CacheOf(id).FilePath();
}

bool AssetsService::IsTemporaryResourceUpToDate(const std::string& url, std::uint32_t resourceVersion) const {
    return Url::TryParse(url) && HoldsUrl(CachedFile::ForUrl(url), url, resourceVersion);
}

void AssetsService::DeleteTemporaryResource(const std::string& url) {
    CachedFile::ForUrl(url).Delete();
}

std::filesystem::path AssetsService::GetCachedTemporaryResourcePath(const std::string& url) const {
    const CachedFile file = CachedFile::ForUrl(url);
    file.MarkUsed();
    return file.FilePath();
}

std::shared_ptr<AssetRequest> AssetsService::DownloadResource(const ResourceId& id, Progress progressChangedTo,
                                                              Downloaded succeeded, Downloaded failed) {
    const Request request = NewDownload(progressChangedTo, succeeded, failed);
    Fetch(request, id);
    return request;
}

std::shared_ptr<AssetRequest> AssetsService::DownloadTemporaryResource(const std::string& url,
                                                                       std::uint32_t resourceVersion,
                                                                       Progress progressChangedTo, Downloaded succeeded,
                                                                       Downloaded failed) {
    const Request request = NewDownload(progressChangedTo, succeeded, failed);
    FetchTemporary(request, url, resourceVersion);
    return request;
}

std::shared_ptr<TextureRequest> AssetsService::LoadTexture(const ResourceId& id, TextureCallback ended,
                                                           TextureCallback progressUpdated) {
    const auto request = NewLoad(ended, progressUpdated);
    Fetch(request, id);
    return request;
}

std::shared_ptr<TextureRequest> AssetsService::LoadTemporaryTexture(const std::string& url,
                                                                    std::uint32_t resourceVersion, TextureLoadArgs args,
                                                                    TextureCallback ended,
                                                                    TextureCallback progressUpdated) {
    const auto request = NewLoad(ended, progressUpdated);
    request->textureLoadArgs = args;
    FetchTemporary(request, url, resourceVersion);
    return request;
}

std::shared_ptr<BundleRequest> AssetsService::LoadBundle(const ResourceId& id, BundleCallback ended,
                                                         BundleCallback progressUpdated) {
    const auto request = NewLoad(ended, progressUpdated);
    Fetch(request, id);
    return request;
}

std::shared_ptr<BundleRequest> AssetsService::LoadTemporaryBundle(const std::string& url, std::uint32_t resourceVersion,
                                                                  BundleCallback ended,
                                                                  BundleCallback progressUpdated) {
    const auto request = NewLoad(ended, progressUpdated);
    FetchTemporary(request, url, resourceVersion);
    return request;
}

void AssetsService::Fetch(const Request& request, const ResourceId& id) {
    const AssetsResourceVariant& variant = GetVariant(id);
    const std::string name =
        Format(variant.identifier.empty() ? "\"{0}\"" : "\"{0}\" variant \"{1}\"", id.resource, variant.identifier);
    if (IsPackaged(variant)) {
        if (variant.versionInStreamingAssets > variant.requiredVersion) {
            Log::WarningFormat(
                "Resource {0} version in streaming assets is higher than required. It can cause unexpected error in "
                "future updates.",
                name);
        }
        Log::InfoFormat("Loading resource {0} from streaming assets...", name);
        return Deliver(request, PathInside(Application::StreamingAssetsPath(), variant.streamingAssetsPath));
    }

    const CachedFile file = CacheOf(id);
    if (!variant.resourceName.empty()) {
        const CachedFile older(CachedFile::resourcesFolder, variant.resourceName);
        if (older != file && HoldsVariant(older, variant)) {
            Log::InfoFormat("Moving resource {0} to the new path...", name);
            older.MoveTo(file);
        }
    }
    if (HoldsVariant(file, variant)) {
        Log::InfoFormat("Loading resource {0} from local cache...", name);
        return Deliver(request, file.FilePath());
    }
    if (RunningDownload(file)) {
        return request->Finish(Code::alreadyDownloading,
                               "Another request is already downloading the resource variant. Check if any request is "
                               "downloading the variant before starting the download. ");
    }
    request->fileUrl = UrlOf(variant);
    Log::InfoFormat("Downloading resource {0} from remote server...", name);
    Download(request, file, variant.requiredVersion);
}

void AssetsService::FetchTemporary(const Request& request, const std::string& url, std::uint32_t version) {
    request->fileUrl = url;
    if (url.empty()) {
        Log::ErrorFormat("Invalid url `{0}`.", url);
        return request->Finish(Code::badWebRequest, Code::GetMessage(Code::badWebRequest));
    }
    std::optional<CachedFile> file;
    try {
        file = CachedFile::ForUrl(url);
    } catch (const Error& error) {
        Log::WarningFormat("Cache processing failed `{0}`. This will result in a failed request.", error);
        return request->Finish(Code::badWebRequest, error.what());
    }

    if (HoldsUrl(*file, url, version)) {
        file->MarkUsed();
        Log::InfoFormat("Will load resource '{0}' from local cache under path '{1}'.", url, file->FilePath());
        return Deliver(request, file->FilePath());
    }
    if (const Request running = RunningDownload(*file)) {
        // Two downloads to one place would move and delete each other's file, so this one waits its turn.
        request->state = AssetRequestState::Downloading;
        running->fileDownloadRequest->executed.Subscribe([service = Ref(this), request, url, version] {
            if (request->isDone) return;
            service ? service->FetchTemporary(request, url, version) : request->Cancel();
        });
        return;
    }
    Log::InfoFormat(request->NeedsLoading() ? "Will download resource '{0}' from remote server."
                                            : "Downloading resource \"{0}\" from remote server...",
                    url);
    Download(request, *file, version);
}

void AssetsService::Download(const Request& request, const CachedFile& file, std::uint32_t version) {
    const auto download = std::make_shared<FileDownloadRequest>(request->fileUrl, file.BasePath(), configNode->timeout);
    download->overwriteIfExists = true;
    download->dispatchEventsInMainThread = true;
    // The download keeps itself alive while it runs, and the request through these handlers.
    download->downloadProgressChangedTo.Subscribe([request](float progress) {
        if (!request->isDone) request->SetProgress(progress);
    });
    download->executed.Subscribe(this, [this, request, file, version] {
        if (!request->isDone) Guarded([&] { OnDownloaded(request, file, version); });
    });
    request->fileDownloadRequest = download.get();
    request->destinationPath = file.BasePath();
    request->state = AssetRequestState::Downloading;
    std::erase_if(downloads, [](const auto& entry) { return entry.second.expired(); });
    downloads[file.BasePath()] = request;
    download->StartDownload();
}

void AssetsService::OnDownloaded(const Request& request, const CachedFile& file, std::uint32_t version) {
    const FileDownloadRequest& download = *request->fileDownloadRequest;
    int code = Code::AnalyzeFileDownloaderStatusCode(download.statusCode);
    if (code == Code::success) {
        code = file.Store(
            AssetMetadata::For(version, download.request.response.headers.Find("Content-Type").value_or("")));
    }
    if (code == Code::success) return Deliver(request, file.FilePath());
    file.Delete();
    request->Finish(code, download.error.value_or(std::string(Code::GetMessage(code))));
}

void AssetsService::Deliver(const Request& request, std::filesystem::path file) {
    request->destinationPath = std::move(file);
    request->fileDownloadRequest = nullptr;
    if (!request->NeedsLoading()) return request->Finish(Code::success);

    request->state = AssetRequestState::Loading;
    const Task<> loading = Load(request);
    if (Core::componentHost) Core::componentHost->StartRoutine(loading);
    // It ends without finishing the request when the host stops.
    loading.Then(Lifetime::Forever(), [request] {
        request->Finish(Code::clientClosedRequest, Code::GetMessage(Code::clientClosedRequest));
    });
}

Task<> AssetsService::Load(Request request) {
    co_await NextFrame();
    try {
        request->Load();
    } catch (const Error& error) {
        co_return request->Finish(Code::resourceLoadFailed, error.what());
    }
    request->Finish(Code::success);
}

}  // namespace sw::Halvex
