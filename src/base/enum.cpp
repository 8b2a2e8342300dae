/*
 * Splits the text of an enumerator list into entries and looks them up by value or by name. `Add`
 * takes one name off the front per value, so names and values have to come in the same order.
 */
#include "base/enum.h"

#include <algorithm>
#include <cctype>

namespace sw {

void EnumTable::Add(std::string_view& remainingNames, std::int64_t value) {
    // After the first call on "TopLeft, TopRight" the text left is ", TopRight", so the separators
    // are skipped here.
    remainingNames.remove_prefix(remainingNames.find_first_not_of(", "));
    const std::string_view next = remainingNames.substr(0, remainingNames.find_first_of(", "));
    remainingNames.remove_prefix(next.size());
    entries.push_back({next, value});
}

std::string EnumTable::NameOf(std::int64_t value) const {
    // Where two names share a value, the first one listed is returned.
    const auto entry = std::ranges::find(entries, value, &Entry::value);
    return entry != entries.end() ? std::string(entry->name) : std::to_string(value);
}

std::optional<std::int64_t> EnumTable::ValueOf(std::string_view valueName, bool ignoreCase) const {
    // `unsigned char` matters: `std::tolower` is undefined for negative values.
    const auto fold = [ignoreCase](unsigned char c) { return ignoreCase ? std::tolower(c) : c; };
    for (const Entry& entry : entries) {
        if (std::ranges::equal(entry.name, valueName, {}, fold, fold)) return entry.value;
    }
    return std::nullopt;
}

}  // namespace sw
