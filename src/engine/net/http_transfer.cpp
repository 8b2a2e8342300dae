/*
 * Carries one request through a libcurl easy handle, from the checks of its address, method and
 * headers to a response that holds an answer or a failure. StartOnce sets the handle up and adds
 * it to the multi handle; OnHeader and OnBody then fill the response or the partial file. Finish
 * and Abort both end in Release, which detaches the handle, settles the file and marks the
 * transfer finished. The response waits there until Report hands it to the task. Fail keeps the
 * first failure, so a cause noted inside a callback outlasts the general error that libcurl
 * returns afterwards.
 */
#include "engine/net/http_transfer.h"

#include <algorithm>
#include <cstring>

#include <fcntl.h>
#include <fmt/core.h>

#include "base/clock.h"
#include "base/text.h"

namespace sw {
namespace {

constexpr const char* webSchemes = "http,https";

bool IsToken(std::string_view text) {
    return !text.empty() &&
           std::ranges::all_of(text, [](char c) { return c > ' ' && c <= '~' && c != ':' && c != ';'; });
}

// A line break inside a value would begin another header line, and a zero byte would cut the text
// short at c_str.
bool IsOneLine(std::string_view text) {
    return std::ranges::none_of(text, [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
}

std::string PartOf(CURLU* address, CURLUPart part) {
    char* text = nullptr;
    curl_url_get(address, part, &text, 0);
    const std::unique_ptr<char, decltype(&curl_free)> owner(text, curl_free);
    return text ? text : "";
}

// The same code can concern the caller's address or the target of a redirect, and wasRedirected
// tells which: an unsupported protocol after a 302 is a Redirect failure.
HttpFailure FailureOf(CURLcode code, bool wasRedirected) {
    switch (code) {
        case CURLE_URL_MALFORMAT: return wasRedirected ? HttpFailure::Redirect : HttpFailure::InvalidRequest;
        case CURLE_UNSUPPORTED_PROTOCOL: return wasRedirected ? HttpFailure::Redirect : HttpFailure::Interrupted;
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_CONNECT:
        case CURLE_SSL_CONNECT_ERROR: return HttpFailure::Connect;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE: return HttpFailure::Certificate;
        case CURLE_OPERATION_TIMEDOUT: return HttpFailure::Timeout;
        case CURLE_TOO_MANY_REDIRECTS: return HttpFailure::Redirect;
        case CURLE_FILE_COULDNT_READ_FILE: return HttpFailure::File;
        default: return HttpFailure::Interrupted;
    }
}

}  // namespace

// Both times start when the request is queued, so the wait until StartOnce counts towards the
// limits.
HttpTransfer::HttpTransfer(HttpRequest itsRequest)
    : request(std::move(itsRequest)), sentAt(Clock::RealTime()), heardAt(sentAt) {}

HttpTransfer& HttpTransfer::Of(CURL* handle) {
    void* transfer = nullptr;
    curl_easy_getinfo(handle, CURLINFO_PRIVATE, &transfer);
    return *static_cast<HttpTransfer*>(transfer);
}

bool HttpTransfer::StartOnce(CURLM* itsMulti) {
    if (finished || multi) return false;
    CheckCancellation();
    if (finished) return false;
    multi = itsMulti;
    easy.reset(curl_easy_init());
    SetTransport();
    // The file comes after the checks, so a malformed request creates none. The Connect failure
    // below takes hold only when adding the handle failed, since the other steps have noted their
    // own.
    if (SetAddress() && SetMethodAndHeaders() && OpenPartialFile() &&
        curl_multi_add_handle(multi, easy.get()) == CURLM_OK) {
        return true;
    }
    Abort(HttpFailure::Connect, "The request cannot be started");
    return false;
}

void HttpTransfer::SetTransport() {
    CURL* handle = easy.get();
    curl_easy_setopt(handle, CURLOPT_PRIVATE, this);
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(handle, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(handle, CURLOPT_USERAGENT, "Sparkwheel");
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    // Otherwise aborting waits for a name lookup that is under way.
    curl_easy_setopt(handle, CURLOPT_QUICK_EXIT, 1L);
    // One connection per request: libcurl repeats a request when a reused connection closes without an answer,
    // though the server may have acted, and an idle connection ties up a thread of the local server.
    curl_easy_setopt(handle, CURLOPT_FRESH_CONNECT, 1L);
    curl_easy_setopt(handle, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, long{IsRepeatable() && request.maxRedirects > 0});
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, long{request.maxRedirects});
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, webSchemes);
}

bool HttpTransfer::SetAddress() {
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> address(curl_url(), curl_url_cleanup);
    if (!IsOneLine(request.url) ||
        curl_url_set(address.get(), CURLUPART_URL, request.url.c_str(), CURLU_ALLOW_SPACE) != CURLUE_OK) {
        return Fail(HttpFailure::InvalidRequest, "Malformed URL");
    }
    const std::string scheme = PartOf(address.get(), CURLUPART_SCHEME);
    if (scheme != "http" && scheme != "https" && !(scheme == "file" && request.allowFiles)) {
        return Fail(HttpFailure::InvalidRequest, "Only http and https addresses can be fetched");
    }
    const std::string host = PartOf(address.get(), CURLUPART_HOST);
    if (host == "127.0.0.1" || host == "localhost") curl_easy_setopt(easy.get(), CURLOPT_PROXY, "");

    // The parser flag above lets spaces through, and they are encoded here: "a b" becomes "a%20b".
    // libcurl copies this string, so a temporary will do.
    curl_easy_setopt(easy.get(), CURLOPT_URL, Replace(request.url, " ", "%20").c_str());
    return true;
}

bool HttpTransfer::SetMethodAndHeaders() {
    if (!IsToken(request.method)) return Fail(HttpFailure::InvalidRequest, "Malformed method");
    if (request.method == "HEAD") curl_easy_setopt(easy.get(), CURLOPT_NOBODY, 1L);
    if (!IsRepeatable()) {
        curl_easy_setopt(easy.get(), CURLOPT_CUSTOMREQUEST, request.method.c_str());
        curl_easy_setopt(easy.get(), CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        // libcurl keeps this pointer without copying the bytes, so request.body must stay
        // untouched until the handle is released. The explicit size lets the body hold zero bytes.
        curl_easy_setopt(easy.get(), CURLOPT_POSTFIELDS, request.body.data());
    }

    // To libcurl, "Name:" removes a header of its own and "Name;" sends an empty one.
    headerLines.reset(curl_slist_append(nullptr, "Expect:"));
    for (const auto& [name, value] : request.headers.fields) {
        if (!IsToken(name) || !IsOneLine(value)) return Fail(HttpFailure::InvalidRequest, "Malformed header");
        // A blank value gives "X-Tag;", another one "X-Tag: 5".
        const std::string line = IsBlank(value) ? name + ";" : name + ": " + value;
        curl_slist_append(headerLines.get(), line.c_str());
    }
    // The list is not copied either. headerLines is declared before easy and is therefore
    // destroyed after it.
    curl_easy_setopt(easy.get(), CURLOPT_HTTPHEADER, headerLines.get());
    return true;
}

bool HttpTransfer::OpenPartialFile() {
    if (request.saveTo.empty()) return true;
    // Beside the target, so that the rename stays within one folder and replaces the old file in
    // one step. mkostemp writes the name it chose over the X's.
    partialPath = request.saveTo.string() + ".part-XXXXXX";
    partialFile = FileDescriptor(mkostemp(partialPath.data(), O_CLOEXEC));
    return partialFile || FailWithErrno();
}

void HttpTransfer::KeepOrDropPartialFile() {
    if (!partialFile) return;
    // A failed rename turns success into failure, which is why the next line tests again and
    // removes the file.
    if (response.Succeeded() && std::rename(partialPath.c_str(), request.saveTo.c_str()) != 0) FailWithErrno();
    if (!response.Succeeded()) std::remove(partialPath.c_str());
    partialFile = {};
}

std::size_t HttpTransfer::OnHeader(char* data, std::size_t, std::size_t size, void* self) {
    auto& transfer = *static_cast<HttpTransfer*>(self);
    transfer.heardAt = Clock::RealTime();
    const std::string_view line(data, size);
    // A status line opens each answer in a chain of redirects. Clearing the headers leaves those
    // of the last one, such as the 200 after a 301.
    if (line.starts_with("HTTP/")) {
        long status = 0;
        curl_easy_getinfo(transfer.easy.get(), CURLINFO_RESPONSE_CODE, &status);
        transfer.response.status = static_cast<int>(status);
        transfer.response.headers = {};
    } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
        transfer.response.headers.fields.emplace_back(line.substr(0, colon), Trim(line.substr(colon + 1)));
    }
    return size;
}

std::size_t HttpTransfer::OnBody(char* data, std::size_t, std::size_t size, void* self) {
    return static_cast<HttpTransfer*>(self)->Receive({data, size}) ? size : CURL_WRITEFUNC_ERROR;
}

bool HttpTransfer::Receive(std::string_view bytes) {
    heardAt = Clock::RealTime();
    received += bytes.size();
    curl_off_t announced = 0;
    curl_easy_getinfo(easy.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
    // libcurl gives -1 for an unknown length. A known one is judged with the first bytes: at a
    // limit of 100, an announced 500 fails though only 16 have arrived.
    total = std::max<curl_off_t>(announced, 0);
    if (std::max(received, total) > request.maxResponseBytes) {
        return Fail(HttpFailure::TooLarge, fmt::format("The answer is larger than {} bytes", request.maxResponseBytes));
    }
    // The body of an error answer goes to memory even for a download, so the caller can read it
    // and the file gets none of it.
    if (!partialFile || !HasWantedBody()) {
        response.body += bytes;
        return true;
    }
    return partialFile.WriteAll(bytes) || FailWithErrno();
}

void HttpTransfer::Finish(CURLcode code) {
    if (code == CURLE_OK) {
        JudgeStatus();
    } else {
        Fail(FailureOf(code, response.status / 100 == 3), curl_easy_strerror(code));
    }
    Release();
}

void HttpTransfer::JudgeStatus() {
    // libcurl has already followed what it may, so this is, say, a POST answered by a 302. With
    // maxRedirects at 0 the same 302 succeeds, unless it was to be saved to a file.
    if (response.status / 100 == 3 && request.maxRedirects > 0 && response.headers.Find("Location")) {
        Fail(HttpFailure::Redirect, fmt::format("A {} is not redirected", request.method));
    } else if (response.status >= 400 || (partialFile && !HasWantedBody())) {
        Fail(HttpFailure::Status, fmt::format("HTTP status {}", response.status));
    }
}

void HttpTransfer::Abort(HttpFailure failure, std::string_view error) {
    if (finished) return;
    Fail(failure, error);
    Release();
}

void HttpTransfer::Release() {
    // libcurl wants the easy handle off the multi handle before it is cleaned up. A request
    // aborted before its start has no handle.
    if (easy) curl_multi_remove_handle(multi, easy.get());
    easy.reset();
    KeepOrDropPartialFile();
    finished = true;
}

void HttpTransfer::CheckCancellation() {
    if (request.cancellation.IsCancelled()) Abort(HttpFailure::Cancelled, "Request cancelled");
}

void HttpTransfer::CheckLimits() {
    CheckCancellation();
    const double now = Clock::RealTime();
    if ((request.timeout > 0 && now - sentAt >= request.timeout) ||
        (request.idleTimeout > 0 && now - heardAt >= request.idleTimeout)) {
        Abort(HttpFailure::Timeout, "Request timeout");
    }
}

void HttpTransfer::Report() {
    // Taken before the callback, which may call DropAll: that finishes the transfer, but its task
    // must not end.
    const bool isLast = finished;
    if (request.onProgress && response.Succeeded() && HasWantedBody() &&
        std::exchange(reported, received) != received) {
        Guarded([&] { request.onProgress(received, total); }, "A progress callback failed");
    }
    if (isLast) result.SetResult(std::move(response));
}

bool HttpTransfer::IsRepeatable() const {
    return request.method == "GET" || request.method == "HEAD";
}

bool HttpTransfer::HasWantedBody() const {
    return response.status < 300;  // A local file has status 0.
}

bool HttpTransfer::Fail(HttpFailure failure, std::string_view error) {
    if (response.Succeeded()) {
        response.failure = failure;
        response.error = error;
    }
    return false;
}

// Call it right after the failing system call, before another one can change errno.
bool HttpTransfer::FailWithErrno() {
    return Fail(errno == ENOSPC || errno == EDQUOT ? HttpFailure::DiskFull : HttpFailure::File, std::strerror(errno));
}

}  // namespace sw
