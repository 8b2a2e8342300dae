#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/net/http.h"
#include "framework/utility/file_utility.h"

namespace sw::Halvex {

struct FileDownloaderStatusCode {
    static constexpr int success = 0;
    static constexpr int unknownError = 1;
    static constexpr int timeout = 2;
    static constexpr int fileSaveFailed = 100;
    static constexpr int noSpaceOnDisk = 101;
    static constexpr int fileAlreadyExist = 102;
    static constexpr int badWebRequest = 400;
    static constexpr int webRequestCanceled = 401;
    static constexpr int serverError = 500;

    /// Empty for an unknown code.
    static std::string_view GetMessage(int statusCode);
    static int AnalyzeHttpStatusCode(int httpStatusCode);
};

/// Downloads with one time-out for every stage, and keeps the last answer.
class CoreWebClient {
public:
    /// The milliseconds that may pass without a byte arriving. Setting less than 1 does nothing.
    int Timeout() const { return timeout; }
    void SetTimeout(int milliseconds);
    /// Of the last answer; 400 when there was none.
    int StatusCode() const;

    /// Keeps the answer in `response`. The client must outlive the task.
    Task<> Download(HttpRequest request);

    HttpResponse response;

private:
    int timeout = 60000;
};

/// Fetches one address into one file, which only a complete download replaces. Hold it by `std::shared_ptr` and start
/// it once; while it runs it keeps itself alive.
class FileDownloadRequest final : public Tracked, public std::enable_shared_from_this<FileDownloadRequest> {
public:
    using Path = std::filesystem::path;
    static inline bool dispatchEventsToMainThreadByDefault = false;

    FileDownloadRequest(std::string url, Path destination, int timeout = 0);
    FileDownloadRequest(std::string url, const Path& destination, TargetDirectory directory, int timeout = 0);
    /// Names the file as the address does.
    FileDownloadRequest(std::string url, TargetDirectory directory, int timeout = 0);

    /// The last part of the address's path, reduced to one harmless file name. Throws `FormatError` for no address.
    static std::string FileNameOf(std::string_view url);

    void StartDownload();
    /// The request fails in a later frame.
    void CancelDownload();

    const std::string fileUrl;
    const Path destinationPath;
    CoreWebClient request;
    bool overwriteIfExists = false;
    /// Transfers run in the main loop, so the events come on the main thread either way.
    bool dispatchEventsInMainThread = dispatchEventsToMainThreadByDefault;

    /// From 0 to 1, in whole percent.
    float downloadProgress = 0;
    bool completed = false;
    std::optional<std::string> error;
    int statusCode = FileDownloaderStatusCode::success;

    Event<> downloadProgressChanged;
    Event<float> downloadProgressChangedTo;
    Event<> succeded;
    Event<> failed;
    /// After either of those two.
    Event<> executed;

private:
    bool CreateFolder();
    Task<> Run();
    void OnProgress(std::uint64_t received, std::uint64_t total);
    void Complete();
    void Fail(std::string_view message, int code);

    CancellationSource cancellation;
};

}  // namespace sw::Halvex
