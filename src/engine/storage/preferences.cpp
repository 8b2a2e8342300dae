/*
 * Serves reads from a map in memory and carries its changes to a PreferenceFile. Setters and
 * deletions alter the map and list each touched entry once; Commit writes the listed entries in
 * one transaction, then syncs if a save was requested or the oldest unsynced write is due. Before
 * Open there is no file, so changes gather in the list until the first Commit after it. One mutex
 * guards the whole store, and public functions may call each other while holding it.
 */
#include "engine/storage/preferences.h"

#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include <fmt/core.h>

#include "base/error.h"
#include "base/immortal.h"
#include "engine/storage/folders.h"
#include "engine/storage/preference_file.h"

namespace sw {
namespace {

/// Not the replaceable clock: a power cut does not wait for simulated time.
using DiskClock = std::chrono::steady_clock;
constexpr std::chrono::seconds longestUnsynced{5};

// The flag is true exactly while the entry is listed in Store::changed. An empty value marks a
// deletion that the file has yet to learn of.
struct Entry {
    PreferenceFile::Value value;
    bool changed = false;
};
using Entries = std::map<std::string, Entry, std::less<>>;

struct Store {
    /// Recursive because reported failures reach log listeners, which may read preferences.
    std::recursive_mutex mutex;
    Entries entries;
    // Map iterators survive insertions and the erasure of other entries, so the list stays valid
    // between commits.
    std::vector<Entries::iterator> changed;
    std::optional<PreferenceFile> file;
    std::optional<DiskClock::time_point> syncDue;
    bool saveRequested = false;
    bool failing = false;
};

Store& TheStore() {
    static Immortal<Store> store;
    return *store;
}

void MarkChanged(Store& store, Entries::iterator entry) {
    if (!std::exchange(entry->second.changed, true)) store.changed.push_back(entry);
}

void Delete(Store& store, Entries::iterator entry) {
    if (std::holds_alternative<std::monostate>(entry->second.value)) return;
    // The entry stays in the map, since WriteChanges needs its key for the DELETE and erases it
    // afterwards. This also lets DeleteAll call here while it walks the map.
    entry->second.value = {};
    MarkChanged(store, entry);
}

template <class Stored, class Given>
Stored Get(std::string_view key, Given fallback) {
    Store& store = TheStore();
    const std::scoped_lock lock(store.mutex);
    const auto entry = store.entries.find(key);
    const Stored* value = entry == store.entries.end() ? nullptr : std::get_if<Stored>(&entry->second.value);
    return value ? *value : Stored(fallback);
}

template <class Stored, class Given>
void Set(std::string_view key, Given value) {
    Store& store = TheStore();
    const std::scoped_lock lock(store.mutex);
    auto entry = store.entries.find(key);
    if (entry == store.entries.end()) entry = store.entries.emplace(key, Entry{}).first;
    if (Stored* old = std::get_if<Stored>(&entry->second.value)) {
        if (*old == value) return;
        *old = value;
    } else {
        // Reached for a new or deleted key and for a change of type: an int 1 set over a float 1
        // is a change and gets written.
        entry->second.value = Stored(value);
    }
    MarkChanged(store, entry);
}

void WriteChanges(Store& store) {
    if (store.changed.empty()) return;
    // If this throws, nothing below runs: the flags and the list stay whole, and the next Commit
    // writes everything again.
    store.file->Transact([&] {
        for (const auto entry : store.changed) store.file->Put(entry->first, entry->second.value);
    });
    for (const auto entry : store.changed) {
        entry->second.changed = false;
        if (std::holds_alternative<std::monostate>(entry->second.value)) store.entries.erase(entry);
    }
    store.changed.clear();
    // The deadline counts from the first unsynced write and later ones do not move it. After
    // commits at 0 s and 3 s it stands at 5 s, and the first Commit from then on syncs.
    if (!store.syncDue) store.syncDue = DiskClock::now() + longestUnsynced;
}

void SyncIfDue(Store& store) {
    if (store.syncDue && (store.saveRequested || DiskClock::now() >= *store.syncDue)) {
        // A failed sync throws past both resets, so the deadline and the save request remain for
        // the next Commit.
        store.file->Sync();
        store.syncDue.reset();
    }
    store.saveRequested = false;
}

}  // namespace

std::string Preferences::GetString(std::string_view key, std::string_view fallback) {
    return Get<std::string>(key, fallback);
}

int Preferences::GetInt(std::string_view key, int fallback) {
    return Get<int>(key, fallback);
}

float Preferences::GetFloat(std::string_view key, float fallback) {
    return Get<float>(key, fallback);
}

bool Preferences::HasKey(std::string_view key) {
    Store& store = TheStore();
    const std::scoped_lock lock(store.mutex);
    const auto entry = store.entries.find(key);
    return entry != store.entries.end() && !std::holds_alternative<std::monostate>(entry->second.value);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    Set<std::string>(key, value);
}

void Preferences::SetInt(std::string_view key, int value) {
    Set<int>(key, value);
}

void Preferences::SetFloat(std::string_view key, float value) {
    Set<float>(key, value);
}

void Preferences::DeleteKey(std::string_view key) {
    Store& store = TheStore();
    const std::scoped_lock lock(store.mutex);
    if (const auto entry = store.entries.find(key); entry != store.entries.end()) Delete(store, entry);
}

void Preferences::DeleteAll() {
    Store& store = TheStore();
    const std::scoped_lock lock(store.mutex);
    for (auto entry = store.entries.begin(); entry != store.entries.end(); ++entry) Delete(store, entry);
}

void Preferences::Save() {
    Store& store = TheStore();
    const std::scoped_lock lock(store.mutex);
    store.saveRequested = true;
}

void Preferences::Open() {
    Store& store = TheStore();
    const std::scoped_lock lock(store.mutex);
    if (store.file) throw InvalidOperationError("The preferences are already open.");
    // Loaded into a local first, so that a failure leaves the store without a file and Open can be
    // called again.
    PreferenceFile file(Folders::Data());
    // A value set before Open wins over the stored one, because try_emplace leaves existing keys
    // alone. It is already listed as changed, so the next Commit stores it.
    for (auto& [key, value] : file.Load()) store.entries.try_emplace(key, std::move(value));
    store.file = std::move(file);
}

void Preferences::Commit() {
    Store& store = TheStore();
    const std::scoped_lock lock(store.mutex);
    if (!store.file) return;
    try {
        WriteChanges(store);
        SyncIfDue(store);
        store.failing = false;
    } catch (const IoError& error) {
        // The flag is raised before reporting and lowered by the next Commit that succeeds, so a
        // lasting failure gives one report and not one per frame.
        if (std::exchange(store.failing, true)) return;
        ReportError(fmt::format("The preferences were not saved. {}", error.what()));
    }
}

void Preferences::Flush() {
    Save();
    Commit();
}

void Preferences::Close() {
    Store& store = TheStore();
    const std::scoped_lock lock(store.mutex);
    store.failing = false;  // The last chance to write is worth a report of its own.
    Flush();
    store.file.reset();
    // After a failed write the list is not empty, and its iterators would dangle once the entries
    // are cleared.
    store.changed.clear();
    store.entries.clear();
    store.syncDue.reset();
}

}  // namespace sw
