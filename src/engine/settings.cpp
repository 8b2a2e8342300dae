/*
 * Stores settings as text in two tables, one from the file and one of overrides, both guarded by
 * one mutex. A read looks in the overrides first, then in the file's table, and expands references
 * recursively before a typed getter parses the result. Nothing expanded is stored, so a later
 * `Set` also shows in the values that refer to that key.
 */
#include "engine/settings.h"

#include <fstream>
#include <map>
#include <mutex>
#include <set>

#include <fmt/core.h>

#include "base/error.h"
#include "base/immortal.h"
#include "base/parse.h"
#include "base/text.h"
#include "engine/storage/folders.h"

namespace sw {
namespace {

// Sixteen references in a chain are allowed; the seventeenth throws. This is how a cycle such as a
// = ${b}, b = ${a} ends.
constexpr int deepestReference = 16;

using Table = std::map<std::string, std::string, std::less<>>;

struct Tables {
    std::mutex mutex;
    Table fromFile;
    Table overrides;
};

Tables& TheTables() {
    static Immortal<Tables> tables;
    return *tables;
}

// Splits at the first "=", so "a = b=c" gives the key "a" and the value "b=c". The value may be
// empty, the key may not.
std::optional<std::pair<std::string, std::string>> ParseAssignment(std::string_view text) {
    const auto equals = text.find('=');
    const std::string key = Trim(text.substr(0, equals));
    if (equals == std::string_view::npos || key.empty()) return std::nullopt;
    return std::pair(key, Trim(text.substr(equals + 1)));
}

// Returns a copy and holds the lock for this one lookup only. Expansion calls it again for each
// reference, and a lock still held then would block on itself.
std::optional<std::string> Unexpanded(std::string_view key) {
    Tables& tables = TheTables();
    const std::scoped_lock lock(tables.mutex);
    for (const Table* table : {&tables.overrides, &tables.fromFile}) {
        if (const auto entry = table->find(key); entry != table->end()) return entry->second;
    }
    return std::nullopt;
}

std::optional<std::string> Expanded(std::string_view key, int depth);

// With host = ab, "${host}:${port}" becomes "ab:${port}", and the search goes on at index 2,
// behind the inserted text. That text is already expanded and is not scanned again.
std::string ExpandReferences(std::string text, std::string_view whose, int depth) {
    for (std::size_t start = 0; (start = text.find("${", start)) != std::string::npos;) {
        const auto end = text.find('}', start);
        // An opening without a closing brace stays in the text as it is.
        if (end == std::string::npos) break;
        const std::string key = text.substr(start + 2, end - start - 2);
        const std::optional<std::string> value = Expanded(key, depth + 1);
        if (!value) throw FormatError(fmt::format("{} refers to \"{}\", which is missing.", whose, key));
        text.replace(start, end - start + 1, *value);
        start += value->size();
    }
    return text;
}

// A missing key gives nothing here; `ExpandReferences` turns that into an error, while `Find`
// passes it on.
std::optional<std::string> Expanded(std::string_view key, int depth) {
    if (depth > deepestReference) throw FormatError(fmt::format("The setting \"{}\" refers to itself.", key));
    const std::optional<std::string> value = Unexpanded(key);
    if (!value) return std::nullopt;
    return ExpandReferences(*value, fmt::format("The setting \"{}\"", key), depth);
}

// Parses the expanded text, so a number may come from a reference. A missing key already throws in
// `Get`.
template <class T>
T GetParsed(std::string_view key, std::optional<T> (*parse)(std::string_view), std::string_view expected) {
    const std::string text = Settings::Get(key);
    if (const std::optional<T> value = parse(text)) return *value;
    throw FormatError(fmt::format("The setting \"{}\" must be {}, not \"{}\".", key, expected, text));
}

}  // namespace

void Settings::Load() {
    Load(Folders::Packaged() / "settings.ini");
}

void Settings::Load(const std::filesystem::path& file) {
    std::ifstream input(file);
    if (!input) throw IoError(fmt::format("Cannot read the settings in {}.", file.string()));
    // Filled apart from the shared table, so that a faulty file leaves the earlier settings in
    // place and readers wait only for the final move.
    Table table;
    std::string line;
    for (int number = 1; std::getline(input, line); ++number) {
        const std::string text = Trim(line);
        // The line is trimmed first, so indented comments count too. A "#" after a value belongs
        // to the value.
        if (text.empty() || text.starts_with('#') || text.starts_with(';')) continue;
        const auto assignment = ParseAssignment(text);
        if (!assignment) throw FormatError(fmt::format("{}:{}: expected \"key = value\".", file.string(), number));
        // `insert` keeps the first entry and reports the duplicate, even when both values are the
        // same.
        if (!table.insert(*assignment).second) {
            throw FormatError(fmt::format("{}:{}: \"{}\" is set twice.", file.string(), number, assignment->first));
        }
    }
    const std::scoped_lock lock(TheTables().mutex);
    TheTables().fromFile = std::move(table);
}

void Settings::Set(std::string_view key, std::string_view value) {
    const std::scoped_lock lock(TheTables().mutex);
    TheTables().overrides[std::string(key)] = value;
}

void Settings::Override(std::string_view assignment) {
    const auto parsed = ParseAssignment(assignment);
    if (!parsed) throw FormatError(fmt::format("Expected KEY=VALUE, not \"{}\".", assignment));
    Set(parsed->first, parsed->second);
}

std::vector<std::string> Settings::KeysStartingWith(std::string_view prefix) {
    Tables& tables = TheTables();
    const std::scoped_lock lock(tables.mutex);
    // The set sorts the keys and lists one that is in both tables once.
    std::set<std::string> keys;
    for (const Table* table : {&tables.overrides, &tables.fromFile}) {
        for (const auto& [key, value] : *table) {
            if (key.starts_with(prefix)) keys.insert(key);
        }
    }
    return {keys.begin(), keys.end()};
}

std::optional<std::string> Settings::Find(std::string_view key) {
    return Expanded(key, 0);
}

std::string Settings::Expand(std::string text) {
    return ExpandReferences(std::move(text), "A packaged text", 0);
}

std::string Settings::Get(std::string_view key) {
    // An empty value counts as present.
    if (std::optional<std::string> value = Find(key)) return *std::move(value);
    throw InvalidOperationError(
        fmt::format("The setting \"{0}\" is missing. Add it to settings.ini or pass --set {0}=VALUE.", key));
}

int Settings::GetInt(std::string_view key) {
    return GetParsed(key, TryParseInt, "a whole number");
}

double Settings::GetDouble(std::string_view key) {
    return GetParsed(key, TryParseDouble, "a number");
}

bool Settings::GetBool(std::string_view key) {
    return GetParsed(key, TryParseBool, "true or false");
}

}  // namespace sw
