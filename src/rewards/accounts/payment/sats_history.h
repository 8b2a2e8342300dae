#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "rewards/accounts/activity/activity_api.h"
#include "rewards/accounts/payment/owed_rewards.h"

namespace sw::ZBD {

/// The player's sats history as a walk read it, for judging payments whose answers were lost.
struct SatsHistory {
    /// Newest first, each once.
    std::vector<TindraWeb3SDK::ActivityEntry> entries;
    /// Down to the oldest entry.
    bool isWhole = false;
    /// The pages agree with each other and with what they say of themselves. Where they do not, the history changed
    /// under the walk in a way that could have hidden an entry, or the server answers otherwise than it says.
    bool isConsistent = true;
};

/// Reads the history back page by page, from the newest, to each of the entries it is after or to its end, in at most
/// `OwedRewards::historyPages` pages. It reads no page itself: whoever walks asks `NextPage`, reads that page and hands
/// it to `Take`, until `NextPage` is empty.
///
/// Newer entries that come meanwhile push the older ones down, so that a page begins with the last entries of the one
/// before: that, and only that, is taken as consistent. A page is the last only where it is empty or holds fewer
/// entries than a full one (its `limit`, or else the first page's size), whatever its pagination says; pagination that
/// disagrees with what was read is not consistent, and neither is an id twice on a page, a repeat that is not the end
/// of the page before, a page that names another page, a short page followed by more, or a total that moves otherwise
/// than the repeats say (an entry gone).
class HistoryWalk {
public:
    /// To the oldest entry of the first page that each of `kind` kept before its last request, or to the end of the
    /// history for one that found it empty or whole on that page.
    static HistoryWalk For(const std::vector<OwedRewards::Owed>& kind);

    HistoryWalk(std::set<std::string> targets, bool toTheEnd);

    /// The page to read next, from 1; none once the walk is over.
    std::optional<int> NextPage() const { return next; }
    void Take(const TindraWeb3SDK::ActivityPage& page);
    const SatsHistory& History() const { return history; }

private:
    void Inconsistent(std::string_view why, int page);

    std::set<std::string> targets;
    bool toTheEnd;
    std::optional<int> next = 1;
    SatsHistory history;
    std::set<std::string> seen;
    std::vector<std::string> pageBefore;
    std::size_t pageSize = 0;
    int totalBefore = 0;
    std::size_t repeats = 0;
    /// The pages before said that there were no more.
    bool wasSaidLast = false;
};

/// What the history says of a payment.
enum class Verdict {
    Arrived,
    Absent,
    Untold,
};

/// Judges `owed` by `history`, beside `kind`: the payments of its kind that may have paid, it among them. Entries
/// without a key count where they are of type "REWARD", of the payment's amount and with `rewardMessage` (any where it
/// is empty). Absent only where the walk could have missed nothing and every entry since the first page kept before its
/// request is plainly not it.
Verdict Decide(const OwedRewards::Owed& owed, const std::vector<OwedRewards::Owed>& kind, const SatsHistory& history,
               std::string_view rewardMessage);

/// Whether a second walk shows the entries of the first as they were, down to the oldest entry that the payments of
/// `kind` kept: newer ones may have come above them, but none may have left or moved among them.
bool Agree(const SatsHistory& first, const SatsHistory& then, const std::vector<OwedRewards::Owed>& kind);

/// What of the history's first page is kept before a request, by which the entries that come after it are told.
struct KeptPage {
    /// Newest first, down to the first entry without an id.
    std::vector<std::string> ids;
    /// The page was the whole history, each entry with its id: whatever is not among them later came after.
    bool isWhole = false;

    bool operator==(const KeptPage&) const = default;
};

/// What to keep of a first page before a request. Nothing where its newest entry has no id.
std::optional<KeptPage> IdsToKeep(const TindraWeb3SDK::ActivityPage& first);

/// A request id as it can be compared: without regard to case, to the braces, parentheses or "urn:uuid:" around a
/// GUID, or to its hyphens.
std::string RequestKey(std::string_view id);

}  // namespace sw::ZBD
