/*
 * Runs HTTP transfers on libcurl's multi interface, driven by calls from the frame loop. Send only
 * queues a request. Pump moves what is already running, reports to the callers and then starts
 * what is new, so a request usually goes out at the end of the first Pump after it was sent. The
 * multi handle and the queue sit in one client that the functions share without a lock.
 * WaitForTransfers can do the starting and moving between pumps, but leaves the reporting to Pump.
 */
#include "engine/net/http.h"

#include <algorithm>
#include <chrono>
#include <memory>

#include <curl/curl.h>

#include "base/immortal.h"
#include "base/text.h"
#include "engine/net/http_transfer.h"

namespace sw {
namespace {

constexpr int pollMilliseconds = 1;

struct Client {
    /// Made by the first request, since setting up TLS takes a while.
    std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi{nullptr, curl_multi_cleanup};
    /// In sending order. Shared so that a callback may drop them all.
    std::vector<std::shared_ptr<HttpTransfer>> transfers;
};

Client& TheClient() {
    static Immortal<Client> client;
    return *client;
}

auto Named(std::string_view name) {
    return [name](const auto& field) { return EqualsIgnoreCase(field.first, name); };
}

void MoveData(Client& client) {
    int count = 0;
    curl_multi_perform(client.multi.get(), &count);
    while (const CURLMsg* message = curl_multi_info_read(client.multi.get(), &count)) {
        // The result is passed by value because Finish removes the easy handle, after which
        // libcurl no longer keeps the message valid.
        if (message->msg == CURLMSG_DONE) HttpTransfer::Of(message->easy_handle).Finish(message->data.result);
    }
}

void StartNew(Client& client) {
    bool any = false;
    for (const auto& transfer : client.transfers) any |= transfer->StartOnce(client.multi.get());
    // Gets the new transfers going now instead of a frame later; those that end here are reported
    // by the next Pump.
    if (any) MoveData(client);
}

/// By index, because the callbacks may send further requests.
void Report(Client& client) {
    for (std::size_t i = 0; i < client.transfers.size();) {
        const std::shared_ptr<HttpTransfer> transfer = client.transfers[i];
        transfer->CheckLimits();
        if (transfer->IsFinished()) {
            // Taken out before its callbacks run, so PendingCount no longer counts it there. The
            // index stays, since the next transfer has moved into its place.
            client.transfers.erase(client.transfers.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
        transfer->Report();
    }
}

}  // namespace

void HttpHeaders::Set(std::string_view name, std::string_view value) {
    if (const auto field = std::ranges::find_if(fields, Named(name)); field != fields.end()) {
        field->second = value;
    } else {
        fields.emplace_back(name, value);
    }
}

std::optional<std::string> HttpHeaders::Find(std::string_view name) const {
    const auto field = std::ranges::find_if(fields, Named(name));
    return field == fields.end() ? std::nullopt : std::optional(field->second);
}

Task<HttpResponse> Http::Send(HttpRequest request) {
    Client& client = TheClient();
    if (!client.multi) client.multi.reset(curl_multi_init());
    if (!client.multi) throw IoError("The HTTP client cannot be started.");
    const auto& transfer = client.transfers.emplace_back(std::make_shared<HttpTransfer>(std::move(request)));
    return transfer->GetTask();
}

void Http::Pump() {
    Client& client = TheClient();
    // Until the first Send the multi handle is null, and libcurl must not be given that.
    if (client.transfers.empty()) return;
    MoveData(client);
    Report(client);
    // Last, so that the frame in which a request ends does not depend on how quick a local server is.
    StartNew(client);
}

std::size_t Http::PendingCount() {
    return TheClient().transfers.size();
}

void Http::DropAll() {
    Client& client = TheClient();
    // The queue is emptied first. Abort then takes each started easy handle off the multi handle,
    // which must happen before that is cleaned up.
    for (const auto& transfer : std::exchange(client.transfers, {})) transfer->Abort(HttpFailure::Cancelled, {});
    client.multi.reset();
}

bool Http::WaitForTransfers(FunctionRef<std::size_t()> heldCount, double patience) {
    Client& client = TheClient();
    if (client.transfers.empty()) return true;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(patience);
    const auto isUnderWay = [](const auto& transfer) { return !transfer->IsFinished(); };
    for (const auto& transfer : client.transfers) transfer->CheckCancellation();
    StartNew(client);
    // The held count is asked anew each round, as it may change meanwhile. With 3 under way and 1
    // held, the loop goes on until 1 is left.
    while (static_cast<std::size_t>(std::ranges::count_if(client.transfers, isUnderWay)) > heldCount()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        curl_multi_poll(client.multi.get(), nullptr, 0, pollMilliseconds, nullptr);
        MoveData(client);
    }
    return true;
}

bool Http::WaitForTransfers() {
    return WaitForTransfers([] { return std::size_t{0}; });
}

}  // namespace sw
