#include "framework/assets/file_download_request.h"

#include <algorithm>
#include <cctype>

#include "base/text.h"
#include "base/url.h"
#include "framework/logging/log.h"

namespace sw::Halvex {
namespace {

using Code = FileDownloaderStatusCode;

constexpr int httpBadRequest = 400;
constexpr std::size_t maxFileNameLength = 100;

}  // namespace

std::string_view Code::GetMessage(int statusCode) {
    switch (statusCode) {
        case success: return "File has been successfully downloaded.";
        case unknownError: return "Unknown file downloading error.";
        case timeout: return "Request timed out.";
        case fileSaveFailed: return "Unknown error while saving file on disk.";
        case noSpaceOnDisk: return "Not enough space on disk to save file.";
        case fileAlreadyExist:
            return "Destination target file exists. Set OverwriteIfExists to true, if you want to enable file "
                   "overwrites";
        case badWebRequest: return "Invalid web request.";
        case webRequestCanceled: return "Web request has been cancelled.";
        case serverError: return "Unknown server error.";
        default: return {};
    }
}

int Code::AnalyzeHttpStatusCode(int httpStatusCode) {
    switch (httpStatusCode / 100) {
        case 2: return success;
        case 5: return serverError;
        default: return badWebRequest;
    }
}

void CoreWebClient::SetTimeout(int milliseconds) {
    if (milliseconds >= 1) timeout = milliseconds;
}

int CoreWebClient::StatusCode() const {
    return response.status != 0 ? response.status : httpBadRequest;
}

Task<> CoreWebClient::Download(HttpRequest request) {
    request.timeout = 0;
    request.idleTimeout = timeout / 1000.0;
    response = co_await Http::Send(std::move(request));
}

FileDownloadRequest::FileDownloadRequest(std::string url, Path destination, int timeout)
    : fileUrl(std::move(url)), destinationPath(std::move(destination)) {
    request.SetTimeout(timeout);
}

FileDownloadRequest::FileDownloadRequest(std::string url, const Path& destination, TargetDirectory directory,
                                         int timeout)
    : FileDownloadRequest(std::move(url), FileUtility::GetGlobalPathToFile(destination, directory), timeout) {}

FileDownloadRequest::FileDownloadRequest(std::string url, TargetDirectory directory, int timeout)
    : FileDownloadRequest(url, FileNameOf(url), directory, timeout) {}

std::string FileDownloadRequest::FileNameOf(std::string_view url) {
    std::string name = Split(Url::Parse(url).path, '/').back().substr(0, maxFileNameLength);
    std::ranges::replace_if(name, [](unsigned char c) { return !std::isalnum(c) && c != '-' && c != '.'; }, '_');
    name = TrimStart(name, ".");
    return name.empty() ? "_" : name;
}

void FileDownloadRequest::StartDownload() {
    if (!overwriteIfExists && FileUtility::FileExists(destinationPath, TargetDirectory::Global)) {
        return Fail(Format("Destination target file ({0}) exists. Set OverwriteIfExists to true, if you want to enable "
                           "file overwrites.",
                           destinationPath),
                    Code::fileAlreadyExist);
    }
    if (CreateFolder()) Run();
}

void FileDownloadRequest::CancelDownload() {
    cancellation.Cancel();
}

bool FileDownloadRequest::CreateFolder() {
    std::error_code failure;
    if (destinationPath.has_parent_path()) std::filesystem::create_directories(destinationPath.parent_path(), failure);
    if (failure == std::errc::no_space_on_device) {
        Log::ErrorFormat("Can't start download, because disk is full. HResult: {0}, Message: {1} ", failure.value(),
                         failure.message());
        Fail("There is no space on the disk.", Code::noSpaceOnDisk);
    } else if (failure == std::errc::permission_denied) {
        constexpr const char* denied = "Can't start download, because cannot create directory: Permission denied.";
        Log::ErrorFormat("{0} Message: {1} ", denied, failure.message());
        Fail(denied, Code::unknownError);
    } else if (failure) {
        Fail("IOException: " + failure.message(), Code::unknownError);
    }
    return !failure;
}

Task<> FileDownloadRequest::Run() {
    const auto self = shared_from_this();
    co_await request.Download({.url = fileUrl,
                               .saveTo = destinationPath,
                               .onProgress = std::bind_front(&FileDownloadRequest::OnProgress, self),
                               .cancellation = cancellation.Token()});
    Complete();
}

void FileDownloadRequest::OnProgress(std::uint64_t received, std::uint64_t total) {
    downloadProgress = total != 0 ? static_cast<float>(received * 100 / total) / 100 : 0;
    downloadProgressChanged.Raise();
    downloadProgressChangedTo.Raise(downloadProgress);
}

void FileDownloadRequest::Complete() {
    const HttpResponse& response = request.response;
    switch (response.failure) {
        case HttpFailure::None:
            statusCode = Code::success;
            completed = true;
            succeded.Raise();
            return executed.Raise();
        case HttpFailure::Cancelled: return Fail("Request has been cancelled.", Code::webRequestCanceled);
        case HttpFailure::Timeout: return Fail(Code::GetMessage(Code::timeout), Code::timeout);
        case HttpFailure::DiskFull:
            Log::Error("Can't start download, because disk is full");
            return Fail("There is no space on the disk to download the file", Code::noSpaceOnDisk);
        case HttpFailure::File:
            return Fail(Format("Unhandled IO exception during file download.\n{0} ", response.error),
                        Code::fileSaveFailed);
        case HttpFailure::InvalidRequest:
            return Fail(Format("Unhandled exception during file download.\n{0} ", response.error),
                        Code::fileSaveFailed);
        default: return Fail(response.error, Code::AnalyzeHttpStatusCode(request.StatusCode()));
    }
}

void FileDownloadRequest::Fail(std::string_view message, int code) {
    error = message;
    statusCode = code == Code::success ? Code::unknownError : code;
    completed = true;
    failed.Raise();
    executed.Raise();
}

}  // namespace sw::Halvex
