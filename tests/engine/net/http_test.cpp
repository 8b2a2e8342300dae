/*
 * Sends requests to a scripted server on this machine and checks the failure, status and body that
 * come back. Transfers run on their own, but a task gets its result only inside Http::Pump. Time
 * is manual, so timeouts pass only when a test advances the clock. Most cases go through Fetch,
 * which does the whole round; tests about timing use Send and pump for themselves.
 */
#include "engine/net/http.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include "base/clock.h"
#include "base/files.h"
#include "raw_server.h"
#include "support/temp_folder.h"

namespace sw {
namespace {

using enum HttpFailure;
using test::RawServer;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Pair;

RawServer::Answer Complete(int status, std::string_view body, std::string_view headers = {}) {
    return {fmt::format("HTTP/1.1 {} X\r\n{}Content-Length: {}\r\n\r\n{}", status, headers, body.size(), body)};
}

RawServer::Answer AnswerTo(const std::string& path) {
    // Promises six bytes and gives two. With a hang-up the answer is cut off; without one it stays
    // unfinished until SendMore.
    const std::string half = "HTTP/1.1 200 X\r\nContent-Length: 6\r\n\r\nab";
    if (path == "/ok") return Complete(200, "fine", "content-type:  text/plain\r\n");
    if (path == "/denied") return Complete(401, "who?");
    if (path == "/moved") return Complete(307, "", "Location: /ok\r\n");
    if (path == "/loop") return Complete(302, "", "Location: /loop\r\n");
    if (path == "/to-file") return Complete(302, "", "Location: file:///etc/passwd\r\n");
    if (path == "/garbage") return {"hello there\r\n\r\n", true};
    if (path == "/cut") return {half, true};
    if (path == "/slow") return {half};
    // Other paths, such as /held, get no bytes and keep their connection open; /drop closes it
    // without an answer.
    return {.hangUp = path == "/drop"};
}

struct HttpTest : testing::Test {
    HttpTest() {
        Clock::SetSource(time);
        // A client that heeded this proxy would send its requests to port 1 and fail to connect.
        // The exemption lists are removed so that they cannot hide it.
        setenv("http_proxy", "http://127.0.0.1:1", 1);
        unsetenv("no_proxy");
        unsetenv("NO_PROXY");
    }
    // The body runs before the members are destroyed, so transfers are dropped while the server
    // and the folder still exist.
    ~HttpTest() override { Http::DropAll(); }

    Task<HttpResponse> Send(HttpRequest request) {
        // Only bare paths get the server's address; full URLs, also malformed ones, pass through
        // as they are.
        if (request.url.starts_with('/')) request.url.insert(0, server.url);
        return Http::Send(std::move(request));
    }

    HttpResponse Fetch(HttpRequest request) {
        const Task<HttpResponse> task = Send(std::move(request));
        EXPECT_TRUE(Http::WaitForTransfers());
        // The transfer has ended, but no result may appear outside Pump.
        EXPECT_FALSE(task.IsDone());
        Http::Pump();
        return task.Result();
    }

    void PumpAfter(double seconds) {
        time->Advance(seconds);
        Http::Pump();
    }

    auto FileCount() const { return std::ranges::distance(std::filesystem::directory_iterator(folder.path)); }

    std::shared_ptr<ManualTime> time = std::make_shared<ManualTime>();
    RawServer server{AnswerTo};
    test::TempFolder folder;
    // Built from `folder`, so it must be declared after it.
    std::filesystem::path file = folder.path / "download";
};

TEST_F(HttpTest, SendsHeadersInOrderEvenWhenEmpty) {
    HttpRequest request{.url = "/ok", .method = "POST", .body = "{}"};
    request.headers.Set("Content-Type", "text/plain");
    request.headers.Set("Authorization", "Bearer ");
    request.headers.Set("app-token", "");
    // Names match without regard to case. The new value takes over the first entry, which keeps
    // its spelling and its place before Authorization.
    request.headers.Set("content-type", "application/json");
    EXPECT_EQ(Fetch(request).headers.Find("Content-Type"), "text/plain");
    // An empty value still sends its header, and the space after "Bearer" is kept.
    EXPECT_THAT(
        server.Requests(),
        ElementsAre(AllOf(HasSubstr("Content-Type: application/json\r\nAuthorization: Bearer \r\napp-token:\r\n"),
                          testing::StartsWith("POST /ok "), testing::EndsWith("\r\n\r\n{}"))));
}

TEST_F(HttpTest, TellsOutcomesApart) {
    WriteFileAtomically(file, "local");
    // Rows leave out a status of 0 and an empty body. A redirect counts as success when none may
    // be followed, but as a failure when a POST meets it or the limit runs out. With allowFiles a
    // request may name a file itself, yet a redirect to one is still refused. A cut answer keeps
    // the bytes that came, "ab".
    const struct {
        HttpRequest request;
        HttpFailure failure;
        int status = 0;
        std::string body;
    } cases[] = {
        {{"/denied"}, Status, 401, "who?"},
        {{"/moved"}, None, 200, "fine"},
        {{.url = "/moved", .maxRedirects = 0}, None, 307},
        {{"/moved", "POST"}, Redirect, 307},
        {{"/loop"}, Redirect, 302},
        {{.url = "/to-file", .allowFiles = true}, Redirect, 302},
        {{"/garbage"}, Interrupted},
        {{"/cut"}, Interrupted, 200, "ab"},
        {{.url = "/ok", .maxResponseBytes = 3}, TooLarge, 200},
        {{"http://127.0.0.1:1/"}, Connect},
        {{"127.0.0.1/no-scheme"}, InvalidRequest},
        {{.url = "/ok", .headers = {{{"A", "b\r\nInjected: c"}}}}, InvalidRequest},
        {{"file://" + file.string()}, InvalidRequest},
        {{.url = "file://" + file.string(), .allowFiles = true}, None, 0, "local"},
        {{.url = "/ok", .saveTo = file / "no-folder"}, File},
    };
    for (const auto& [request, failure, status, body] : cases) {
        SCOPED_TRACE(request.method + " " + request.url);
        const HttpResponse response = Fetch(request);
        // Names are compared instead of values, so that a mismatch is readable.
        EXPECT_EQ(EnumName(response.failure), EnumName(failure)) << response.error;
        EXPECT_EQ(response.status, status);
        EXPECT_EQ(response.body, body);
    }
}

TEST_F(HttpTest, APostWithoutAnAnswerIsNotSentAgain) {
    Fetch({"/ok"});  // The server keeps this connection open.
    EXPECT_EQ(Fetch({.url = "/drop", .method = "POST", .body = "pay"}).failure, Interrupted);
    // One for /ok and one for /drop. A third would mean that the POST was repeated after the kept
    // connection closed.
    EXPECT_EQ(server.Requests().size(), 2U);
}

TEST_F(HttpTest, HeldRequestsAreNotAwaitedAndEndByTheClockOrByCancelling) {
    const CancellationSource cancellation;
    const auto timed = Send({.url = "/held", .timeout = 14});
    const auto endless = Send({.url = "/held", .timeout = 0, .cancellation = cancellation.Token()});
    const auto quick = Send({"/ok"});
    // The callable gives the number of requests that may stay unfinished. Two are held, so
    // allowing 2 waits just for the quick one, and allowing 1 with no time to wait fails.
    EXPECT_TRUE(Http::WaitForTransfers([] { return 2U; }));
    EXPECT_FALSE(Http::WaitForTransfers([] { return 1U; }, 0));

    PumpAfter(13.9);
    EXPECT_TRUE(quick.Result().Succeeded());
    EXPECT_FALSE(timed.IsDone());
    // The clock now stands at 14.1, past the limit of 14.
    PumpAfter(0.2);
    EXPECT_EQ(timed.Result().failure, Timeout);
    EXPECT_EQ(timed.Result().status, 0);
    // A timeout of 0 means no limit, so this request outlasts any wait and ends by cancelling,
    // again at a Pump.
    PumpAfter(1000);
    cancellation.Cancel();
    Http::Pump();
    EXPECT_EQ(endless.Result().failure, Cancelled);
    EXPECT_EQ(Http::PendingCount(), 0U);
}

TEST_F(HttpTest, AWaiterMaySendTheNextRequest) {
    // The coroutine resumes inside Pump, so its second Send happens while Pump is still handing
    // out results.
    const auto chain = Spawn([&]() -> Task<std::string> {
        const HttpResponse first = co_await Send({"/denied"});
        co_return first.body + (co_await Send({"/ok"})).body;
    });
    while (!chain.IsDone()) Http::Pump();
    EXPECT_EQ(chain.Result(), "who?fine");
}

TEST_F(HttpTest, ADownloadLivesWhileBytesArriveAndOnlyACompleteOneReplacesTheFile) {
    WriteFileAtomically(file, "old");
    std::vector<std::pair<int, int>> progress;
    const auto stalled = Send(
        {.url = "/slow", .timeout = 0, .idleTimeout = 10, .saveTo = file, .onProgress = [&](int received, int total) {
             progress.emplace_back(received, total);
         }});
    while (progress.empty()) Http::Pump();
    // The idle limit of 10 counts from the last bytes. After 9 quiet seconds "cd" arrives, 9 more
    // make 18 in all and the download lives; 2 further ones make 11 since "cd" and end it.
    PumpAfter(9);
    server.SendMore("cd");
    while (progress.size() < 2) Http::Pump();
    PumpAfter(9);
    EXPECT_FALSE(stalled.IsDone());
    PumpAfter(2);
    EXPECT_EQ(stalled.Result().failure, Timeout);
    EXPECT_THAT(progress, ElementsAre(Pair(2, 6), Pair(4, 6)));

    // The body of an error answer goes to the response, and the file keeps its old content.
    EXPECT_EQ(Fetch({.url = "/denied", .saveTo = file}).body, "who?");
    // Without saveTo this same 307 is a success; a download needs a real body, so here it fails.
    EXPECT_EQ(Fetch({.url = "/moved", .maxRedirects = 0, .saveTo = file}).failure, Status);
    EXPECT_EQ(ReadFile(file), "old");
    EXPECT_TRUE(Fetch({.url = "/moved", .saveTo = file}).Succeeded());
    EXPECT_EQ(ReadFile(file), "fine");
    // Just the finished file is there, so the failed downloads left no partial ones behind.
    EXPECT_EQ(FileCount(), 1);
}

}  // namespace
}  // namespace sw
