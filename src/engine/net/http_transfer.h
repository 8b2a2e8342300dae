#pragma once

#include <memory>

#include <curl/curl.h>

#include "base/file_descriptor.h"
#include "engine/net/http.h"

namespace sw {

/// One exchange of `Http`. It runs the caller's code only in `Report`, never inside libcurl.
class HttpTransfer {
public:
    explicit HttpTransfer(HttpRequest itsRequest);
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    static HttpTransfer& Of(CURL* handle);

    Task<HttpResponse> GetTask() const { return result.GetTask(); }
    bool IsFinished() const { return finished; }

    /// Returns whether this call started it. A started transfer must finish or be aborted before it is destroyed.
    bool StartOnce(CURLM* itsMulti);
    void Finish(CURLcode code);
    void Abort(HttpFailure failure, std::string_view error);
    void CheckCancellation();
    /// Aborts when cancelled or out of time.
    void CheckLimits();
    /// Tells the caller of new progress and, once finished, ends the task.
    void Report();

private:
    static std::size_t OnHeader(char* data, std::size_t, std::size_t size, void* self);
    static std::size_t OnBody(char* data, std::size_t, std::size_t size, void* self);

    bool SetAddress();
    bool SetMethodAndHeaders();
    void SetTransport();
    bool OpenPartialFile();
    void KeepOrDropPartialFile();
    bool Receive(std::string_view bytes);
    void JudgeStatus();
    void Release();
    bool IsRepeatable() const;
    bool HasWantedBody() const;
    /// Keeps the first failure. Returns false, for the steps above.
    bool Fail(HttpFailure failure, std::string_view error);
    bool FailWithErrno();

    HttpRequest request;
    HttpResponse response;
    TaskSource<HttpResponse> result;

    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headerLines{nullptr, curl_slist_free_all};
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy{nullptr, curl_easy_cleanup};
    CURLM* multi = nullptr;
    std::string partialPath;
    FileDescriptor partialFile;

    double sentAt;
    double heardAt;
    std::uint64_t received = 0;
    std::uint64_t reported = 0;
    std::uint64_t total = 0;
    bool finished = false;
};

}  // namespace sw
