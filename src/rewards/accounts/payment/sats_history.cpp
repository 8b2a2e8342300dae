#include "rewards/accounts/payment/sats_history.h"

#include <algorithm>
#include <cmath>

#include "base/format.h"
#include "engine/log/engine_log.h"

namespace sw::ZBD {
namespace {

using TindraWeb3SDK::ActivityEntry;
using TindraWeb3SDK::ActivityPage;
using Owed = OwedRewards::Owed;

std::vector<std::string> IdsOf(const std::vector<ActivityEntry>& entries) {
    std::vector<std::string> ids;
    ids.reserve(entries.size());
    for (const ActivityEntry& entry : entries) ids.push_back(entry.id);
    return ids;
}

char Lower(char character) {
    return character >= 'A' && character <= 'Z' ? static_cast<char>(character - 'A' + 'a') : character;
}

bool IsSpace(char character) {
    return character == ' ' || character == '\t' || character == '\n' || character == '\r';
}

/// For texts written a little otherwise: without regard to case, and with runs of white space as one.
std::string Loosely(std::string_view text) {
    std::string loose;
    for (const char character : text) {
        if (IsSpace(character)) {
            if (!loose.empty() && loose.back() != ' ') loose += ' ';
        } else {
            loose += Lower(character);
        }
    }
    if (!loose.empty() && loose.back() == ' ') loose.pop_back();
    return loose;
}

/// How an entry of the history stands to a payment of the service.
enum class Likeness {
    /// Written as the service writes such a payment's entry.
    Alike,
    /// Plainly of something else.
    Unlike,
    /// It could be such a payment's, written otherwise: nothing can tell.
    Doubtful,
};

/// Of an entry that names no request. An amount less than a sat away could be the payment's written otherwise.
Likeness LikenessOf(const ActivityEntry& entry, const Owed& owed, std::string_view message) {
    if (entry.amount && std::abs(*entry.amount - owed.amount) >= 1) return Likeness::Unlike;
    if (entry.type && (*entry.type == "SPEND" || *entry.type == "CONVERT")) return Likeness::Unlike;
    if (!message.empty() && entry.message && Loosely(*entry.message) != Loosely(message)) return Likeness::Unlike;
    const bool isAlike = entry.isWhole && entry.type == "REWARD" && entry.amount == owed.amount &&
                         (message.empty() || entry.message == message);
    return isAlike ? Likeness::Alike : Likeness::Doubtful;
}

/// Gives `payment` one of its `choices` of entries, if need be by giving their holders others; true when it gets one.
bool Match(std::size_t payment, const std::vector<std::vector<std::size_t>>& choices, std::vector<int>& holders,
           std::vector<bool>& visited) {
    for (const std::size_t entry : choices[payment]) {
        if (visited[entry]) continue;
        visited[entry] = true;
        if (holders[entry] < 0 || Match(holders[entry], choices, holders, visited)) {
            holders[entry] = static_cast<int>(payment);
            return true;
        }
    }
    return false;
}

/// The entries that came after the first page kept before the payment's last request, where that can be told: every
/// entry above the oldest of that page that the history still shows, and not among them, wherever the platform lists
/// it among the newest. Where that page was the whole history, every entry not on it, wherever it is listed. A payment
/// stored with only the newest entry of that page counts those above it.
std::optional<std::vector<std::size_t>> EntriesSince(const Owed& payment, const SatsHistory& history) {
    if (!payment.historyRead) return std::nullopt;
    std::set<std::string> kept(payment.historyIds.begin(), payment.historyIds.end());
    if (kept.empty() && !payment.historyTop.empty()) kept.insert(payment.historyTop);
    const std::vector<ActivityEntry>& entries = history.entries;
    std::vector<std::size_t> since;
    if (kept.empty() || payment.historyWhole) {
        if (!history.isWhole) return std::nullopt;
        for (std::size_t entry = 0; entry < entries.size(); ++entry) {
            if (!kept.contains(entries[entry].id)) since.push_back(entry);
        }
        return since;
    }
    const auto oldest = std::ranges::find_if(entries.rbegin(), entries.rend(),
                                             [&](const ActivityEntry& entry) { return kept.contains(entry.id); });
    if (oldest == entries.rend()) return std::nullopt;
    const auto end = static_cast<std::size_t>(entries.rend() - oldest) - 1;
    for (std::size_t entry = 0; entry < end; ++entry) {
        if (!kept.contains(entries[entry].id)) since.push_back(entry);
    }
    return since;
}

/// The entries that a walk for `kind` reads down to: the oldest of each payment's kept page (or its newest, for one
/// stored with only that). Empty, and `toTheEnd` set, for one whose history was empty or whole on that page.
std::set<std::string> TargetsOf(const std::vector<Owed>& kind, bool& toTheEnd) {
    std::set<std::string> targets;
    toTheEnd = false;
    for (const Owed& payment : kind) {
        if (!payment.historyRead) continue;
        if (payment.historyWhole) {
            toTheEnd = true;
        } else if (!payment.historyIds.empty()) {
            targets.insert(payment.historyIds.back());
        } else if (!payment.historyTop.empty()) {
            targets.insert(payment.historyTop);
        } else {
            toTheEnd = true;
        }
    }
    return targets;
}

}  // namespace

HistoryWalk HistoryWalk::For(const std::vector<Owed>& kind) {
    bool toTheEnd = false;
    std::set<std::string> targets = TargetsOf(kind, toTheEnd);
    return HistoryWalk(std::move(targets), toTheEnd);
}

bool Agree(const SatsHistory& first, const SatsHistory& then, const std::vector<Owed>& kind) {
    bool toTheEnd = false;
    const std::set<std::string> targets = TargetsOf(kind, toTheEnd);
    std::vector<std::string> ids = IdsOf(first.entries);
    if (!toTheEnd) {
        std::size_t deepest = 0;
        for (const std::string& target : targets) {
            const auto found = std::ranges::find(ids, target);
            deepest =
                found == ids.end() ? ids.size() : std::max(deepest, static_cast<std::size_t>(found - ids.begin()) + 1);
        }
        ids.resize(std::min(deepest, ids.size()));
    }
    const std::vector<std::string> idsThen = IdsOf(then.entries);
    return ids.empty() || !std::ranges::search(idsThen, ids).empty();
}

HistoryWalk::HistoryWalk(std::set<std::string> targets, bool toTheEnd)
    : targets(std::move(targets)), toTheEnd(toTheEnd) {}

void HistoryWalk::Inconsistent(std::string_view why, int page) {
    if (history.isConsistent) {
        EngineLog::Warning(
            Format("The sats history changed while it was read, or contradicts itself: {0} (page {1}).", why, page));
    }
    history.isConsistent = false;
}

void HistoryWalk::Take(const ActivityPage& read) {
    if (!next) return;
    const int page = *next;
    const TindraWeb3SDK::ActivityPagination& pages = read.pagination;
    const std::vector<std::string> ids = IdsOf(read.entries);
    if (pages.page > 0 && pages.page != page) Inconsistent("another page came", page);
    if (page > 1 && !ids.empty()) {
        if (pageBefore.size() < pageSize) Inconsistent("a short page came before more", page);
        if (wasSaidLast) Inconsistent("more came after the page said to be the last", page);
    }
    std::set<std::string> onPage;
    std::size_t repeated = 0;
    bool isAnyNew = false;
    for (const ActivityEntry& entry : read.entries) {
        if (!entry.id.empty() && !onPage.insert(entry.id).second) {
            Inconsistent("an id came twice", page);
            continue;
        }
        if (!entry.id.empty() && seen.contains(entry.id)) {
            ++repeated;
            continue;
        }
        if (!entry.id.empty()) seen.insert(entry.id);
        targets.erase(entry.id);
        history.entries.push_back(entry);
        isAnyNew = true;
    }
    if (repeated > 0 &&
        (repeated > pageBefore.size() ||
         !std::equal(pageBefore.end() - static_cast<std::ptrdiff_t>(repeated), pageBefore.end(), ids.begin()))) {
        Inconsistent("entries came again that did not end the page before", page);
    }
    if (pages.total > 0 && totalBefore > 0 && pages.total - totalBefore != static_cast<int>(repeated)) {
        Inconsistent("the total moved otherwise than the entries", page);
    }
    repeats += repeated;
    // A full page holds as many entries as the pages say they hold, or else as many as the first.
    if (page == 1) pageSize = std::max(ids.size(), static_cast<std::size_t>(std::max(pages.limit, 0)));
    pageBefore = ids;
    totalBefore = pages.total;
    wasSaidLast = wasSaidLast || (pages.totalPages > 0 && page >= pages.totalPages);

    // Only a page with fewer entries than a full one ends the history: a full one may be followed by more, whatever
    // its pagination says.
    const bool saysMore = pages.totalPages > page;
    const bool isShort = ids.size() < pageSize;
    if (ids.empty() || (isShort && !saysMore)) {
        if (ids.empty() && saysMore) Inconsistent("an empty page came before the last", page);
        if (pages.total > 0 && static_cast<std::size_t>(pages.total) != history.entries.size() + repeats) {
            Inconsistent("the entries do not add up to the total", page);
        }
        history.isWhole = true;
        next.reset();
        return;
    }
    // A server that answers every page alike leads no further back.
    const bool isFarEnough = targets.empty() && !toTheEnd;
    next = isFarEnough || !isAnyNew || page >= OwedRewards::historyPages ? std::nullopt : std::optional(page + 1);
}

Verdict Decide(const Owed& owed, const std::vector<Owed>& kind, const SatsHistory& history,
               std::string_view rewardMessage) {
    const std::vector<ActivityEntry>& entries = history.entries;
    // An entry that names a request is that request's, however the id is written.
    const std::string ownKey = RequestKey(owed.requestId);
    std::vector<bool> isNamed(entries.size());
    std::set<std::string> named;
    for (std::size_t entry = 0; entry < entries.size(); ++entry) {
        const std::string key = RequestKey(entries[entry].idempotencyKey.value_or(""));
        if (key.empty()) continue;
        if (key == ownKey) return Verdict::Arrived;
        isNamed[entry] = true;
        named.insert(key);
    }
    const std::optional<std::vector<std::size_t>> ownSince = EntriesSince(owed, history);
    if (!ownSince) return Verdict::Untold;

    // Each entry counts for one payment: for those confirmed paid first, since each of them made one for certain;
    // then for as many of those whose answer was lost as can be. Which of them gets one makes no difference: they are
    // alike.
    std::vector<std::vector<std::size_t>> choices;
    std::optional<std::size_t> own;
    for (const bool booked : {true, false}) {
        for (const Owed& payment : kind) {
            if (payment.booked != booked || named.contains(RequestKey(payment.requestId))) continue;
            const std::optional<std::vector<std::size_t>> since = EntriesSince(payment, history);
            if (!since) continue;
            if (payment.requestId == owed.requestId) own = choices.size();
            std::vector<std::size_t>& choice = choices.emplace_back();
            for (const std::size_t entry : *since) {
                if (!isNamed[entry] && LikenessOf(entries[entry], owed, rewardMessage) == Likeness::Alike) {
                    choice.push_back(entry);
                }
            }
        }
    }
    if (!own) return Verdict::Untold;
    std::vector<int> holders(entries.size(), -1);
    for (std::size_t payment = 0; payment < choices.size(); ++payment) {
        std::vector<bool> visited(entries.size());
        Match(payment, choices, holders, visited);
    }
    if (std::ranges::find(holders, static_cast<int>(*own)) != holders.end()) return Verdict::Arrived;
    if (!history.isConsistent) return Verdict::Untold;
    for (const std::size_t entry : *ownSince) {
        if (!isNamed[entry] && LikenessOf(entries[entry], owed, rewardMessage) == Likeness::Doubtful) {
            return Verdict::Untold;
        }
    }
    return Verdict::Absent;
}

std::optional<KeptPage> IdsToKeep(const ActivityPage& first) {
    KeptPage kept;
    for (const ActivityEntry& entry : first.entries) {
        if (entry.id.empty()) break;
        kept.ids.push_back(entry.id);
    }
    if (kept.ids.empty() && !first.entries.empty()) return std::nullopt;
    // Only a page shorter than a full one that says of no more can be the whole history.
    const TindraWeb3SDK::ActivityPagination& pages = first.pagination;
    kept.isWhole = kept.ids.size() == first.entries.size() &&
                   (first.entries.empty() ||
                    (pages.limit > 0 && first.entries.size() < static_cast<std::size_t>(pages.limit) &&
                     pages.totalPages <= 1 && (pages.total <= 0 || pages.total == static_cast<int>(kept.ids.size()))));
    return kept;
}

std::string RequestKey(std::string_view id) {
    while (!id.empty() && IsSpace(id.front())) id.remove_prefix(1);
    while (!id.empty() && IsSpace(id.back())) id.remove_suffix(1);
    std::string key;
    key.reserve(id.size());
    for (const char character : id) key += Lower(character);
    if (key.starts_with("urn:uuid:")) key.erase(0, 9);
    if (key.size() >= 2 && ((key.front() == '{' && key.back() == '}') || (key.front() == '(' && key.back() == ')'))) {
        key = key.substr(1, key.size() - 2);
    }
    const auto isHex = [](char character) {
        return (character >= '0' && character <= '9') || (character >= 'a' && character <= 'f');
    };
    const auto digits = std::ranges::count_if(key, isHex);
    const bool isGuid =
        digits == 32 && std::ranges::all_of(key, [&](char character) { return isHex(character) || character == '-'; });
    if (isGuid) std::erase(key, '-');
    return key;
}

}  // namespace sw::ZBD
