/*
 * Holds all values in memory and mirrors them in one JSON file. The constructor loads the file,
 * reads are answered from memory, and each change rewrites the whole file before the mutex is
 * released, so the file follows the order of the changes.
 */
#include "sandbox/core/stand_in_state.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "base/error.h"
#include "base/files.h"
#include "base/guid.h"
#include "base/json.h"

namespace sw::Sandbox {

StandInState::StandInState(std::filesystem::path itsFile) : file(std::move(itsFile)) {
    if (!std::filesystem::exists(file)) return;
    try {
        Json::parse(ReadFile(file)).get_to(values);
    } catch (const Json::exception&) {
        const std::string kept = file.string() + ".damaged";
        // Moving the file away keeps the next save from overwriting it.
        std::filesystem::rename(file, kept);
        ReportError(fmt::format("The state of the sandbox's stand-ins is damaged. The file is kept as {}.", kept));
    }
}

std::string StandInState::Get(const std::string& key, std::string fallback) const {
    const std::scoped_lock lock(mutex);
    const auto found = values.find(key);
    return found == values.end() ? fallback : found->second;
}

void StandInState::Set(const std::string& key, std::string value) {
    const std::scoped_lock lock(mutex);
    const auto [entry, added] = values.try_emplace(key);
    // A new key starts as empty text, so without the check of added, setting a new key to "" would
    // never reach the file.
    if (!added && entry->second == value) return;
    entry->second = std::move(value);
    Save();
}

void StandInState::Remove(const std::string& key) {
    const std::scoped_lock lock(mutex);
    if (values.erase(key) > 0) Save();
}

std::string StandInState::StableId(const std::string& key) {
    const std::scoped_lock lock(mutex);
    const auto [entry, added] = values.try_emplace(key, NewGuid());
    if (added) Save();
    return entry->second;
}

// Callers hold the mutex already; locking it here again would hang.
void StandInState::Save() const {
    // Text that is not valid UTF-8 would make dump throw, so its bad bytes are written as
    // replacement characters.
    WriteFileAtomically(file, Json(values).dump(2, ' ', false, Json::error_handler_t::replace), FileAccess::OwnerOnly);
}

}  // namespace sw::Sandbox
