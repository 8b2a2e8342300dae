#include "sandbox/core/journal.h"

#include <algorithm>
#include <iterator>

#include <fmt/format.h>

#include "sandbox/core/ids.h"

namespace sw::Sandbox {
namespace {

template <class Entry>
void Append(std::deque<Entry>& entries, Entry entry) {
    // Entries are added only here, so the size never passes the capacity: the 501st entry pushes
    // out the first.
    if (entries.size() == Journal::capacity) entries.pop_front();
    entries.push_back(std::move(entry));
}

template <class Entry>
std::vector<std::string> Lines(const std::vector<Entry>& entries) {
    std::vector<std::string> lines;
    std::ranges::transform(entries, std::back_inserter(lines), &Entry::Line);
    return lines;
}

}  // namespace

std::string RequestEntry::Line() const {
    return fmt::format("{} {} {}", method, MaskSecrets(path), status);
}

std::string CallEntry::Line() const {
    return fmt::format("{}.{}{}{}", sdk, operation, details.empty() ? "" : " ", MaskSecrets(details));
}

void Journal::RecordRequest(RequestEntry request) {
    const std::scoped_lock lock(mutex);
    // The listener goes first because the move below may empty the request. The mutex is held
    // meanwhile and cannot be locked twice, so a listener that calls the journal would hang.
    if (requestListener) requestListener(request);
    Append(requests, std::move(request));
}

void Journal::RecordCall(std::string sdk, std::string operation, std::string details) {
    const std::scoped_lock lock(mutex);
    Append(calls, {std::move(sdk), std::move(operation), std::move(details)});
}

std::vector<RequestEntry> Journal::Requests(std::string_view pathContains) const {
    const std::scoped_lock lock(mutex);
    std::vector<RequestEntry> found;
    // Every path contains the empty text, so the default argument returns all requests.
    std::ranges::copy_if(requests, std::back_inserter(found),
                         [&](const RequestEntry& request) { return request.path.contains(pathContains); });
    return found;
}

std::vector<std::string> Journal::RequestLines(std::string_view pathContains) const {
    return Lines(Requests(pathContains));
}

std::vector<CallEntry> Journal::Calls(std::string_view sdk, std::string_view operation) const {
    const std::scoped_lock lock(mutex);
    std::vector<CallEntry> found;
    std::ranges::copy_if(calls, std::back_inserter(found), [&](const CallEntry& call) {
        return (sdk.empty() || call.sdk == sdk) && (operation.empty() || call.operation == operation);
    });
    return found;
}

std::vector<std::string> Journal::CallLines(std::string_view sdk, std::string_view operation) const {
    return Lines(Calls(sdk, operation));
}

void Journal::Clear() {
    const std::scoped_lock lock(mutex);
    requests.clear();
    calls.clear();
}

void Journal::SetRequestListener(std::function<void(const RequestEntry&)> listener) {
    // RecordRequest calls the listener under this same lock, so once this returns the former
    // listener is neither running nor called again.
    const std::scoped_lock lock(mutex);
    requestListener = std::move(listener);
}

}  // namespace sw::Sandbox
