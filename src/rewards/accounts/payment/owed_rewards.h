#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/event.h"
#include "base/task.h"
#include "base/type_builder.h"

namespace sw::ZBD {

/// Sats owed to the player: a win that a server granted, a credit that an ad earned. Each is stored, encrypted, before
/// anything else is done with it, and stays stored across restarts until a request of its own is confirmed: every
/// start pays what the run before left. Each payment goes its own way, so that one that waits holds up no other, and
/// is tried for the whole run, whatever the wall clock does; the sats balance is read again after one lands. Main
/// thread only.
///
/// A payment through the payment service carries its own id in the "Idempotency-Key" header, but whether it arrived is
/// never taken from a promise of the service: a lost answer is judged by the player's sats history on the platform,
/// whose first page is read and its ids kept before every request. A request is not sent while that cannot be read.
/// After a lost answer, once the request can no longer land (`settleSeconds` after it failed, or after it went out and
/// timed out, for one of a run before), the history is read back, page by page, past the oldest kept entry
/// (`HistoryWalk`), and judged (`Decide`):
/// - an entry that names the request's key, however its case or the braces around a GUID are written, means paid, and
///   one that names another key is somebody else's;
/// - otherwise the entries since the kept page (those above its oldest entry that are not among it, wherever the
///   platform lists them) of type "REWARD", of the payment's amount and with the message that the service writes
///   (`payment.reward_message`; empty for any) count, each for one payment of that amount: for one confirmed meanwhile
///   first, then for those whose answer was lost. A payment that gets one is paid.
/// - One that gets none is absent, and sent again, only where that is proven: the pages agree with each other (none
///   changed under the walk in a way that could hide an entry, none claims an end that the next page belies), every
///   entry since can be read well enough to be plainly something else (an amount less than a sat away is not), and a
///   second walk, `settleSeconds` after the first, finds it absent too and agrees with the first, so that an entry that
///   the platform shows up to about two minutes after the request is still seen.
///
/// Where the history cannot tell (it cannot be read, is another account's, does not reach back to the kept entries
/// within `historyPages`, changed while it was read, or holds an entry that could be the payment written otherwise),
/// the payment stays owed and unsent, `Owed::undecidedSince` says since when, and the wallet says so; it is looked at
/// again later in the run and at every start, and after `undecidedDays` it is given up and the log keeps what it was.
/// Under doubt a payment is taken as paid: an entry that came from elsewhere may pay for a win, but no win is paid
/// twice.
///
/// A payment that waits is tried quickly at first, then about once a minute (once in five minutes while the history,
/// read, cannot tell); it wakes early only when a read of the history or a request of the payment service succeeds
/// after one failed, and after the first few attempts never starts one within a minute of the last.
class OwedRewards {
public:
    struct Owed {
        static void Describe(TypeBuilder<Owed>& type);

        std::string requestId;
        /// Whole sats.
        int amount = 0;
        /// For the log, such as "spin".
        std::string reason;
        /// The player's id at the payment service; empty for a credit of the platform.
        std::string rewardsUserId;
        /// For a credit of the platform: the path under its base address and the JSON body, which it takes once and
        /// then refuses with 409.
        std::string platformPath;
        std::string platformBody;
        /// A request for it may have reached the server.
        bool sent = false;
        /// Unix milliseconds when the last request went out, by which a later start knows whether it may still land.
        std::int64_t sentAt = 0;
        /// The history was read just before the last request: `historyIds` are the ids of its first page then, newest
        /// first, and `historyTop` the first of them, or empty for an empty history; `historyWhole` where that page
        /// was the whole history. A payment stored by an older version has only `historyTop`.
        bool historyRead = false;
        std::string historyTop;
        std::vector<std::string> historyIds;
        bool historyWhole = false;
        /// Unix milliseconds since nothing could tell whether it arrived; 0 while something can.
        std::int64_t undecidedSince = 0;
        /// Paid, as its answer said or the history showed. Kept only while another payment of its amount is owed, so
        /// that its entry in the history is not counted for that one too.
        bool booked = false;
    };

    enum class Payment {
        Paid,
        /// Not paid yet, or not known to be: a later start goes on.
        Owed,
        /// The server will never take it, and nothing was paid.
        Refused,
    };

    /// Stores a payment to the player's account at the payment service, at once, and pays it. The task ends once it
    /// is paid or refused, or is `Owed` once it has waited for `attemptsBeforeTold` attempts.
    static Task<Payment> PayThroughService(int amount, std::string reason);
    /// Stores a credit that the platform grants for `body` once, and asks for it.
    static Task<Payment> PayThroughPlatform(std::string path, std::string body, int amount, std::string reason);
    /// Pays whatever is stored and not under way. The start calls it.
    static void PayAll();
    /// What is owed, without the payments kept only as booked.
    static std::vector<Owed> List();
    /// What is owed and waits: left by a run before, or not paid by its first attempt.
    static std::vector<Owed> Waiting();

    /// When the stored payments change.
    static inline Event<> OnOwedChanged;

    /// Attempts after which whoever asked for a payment is told that it is owed. It is tried for the rest of the run
    /// all the same, and at once when a request of the platform succeeds after one failed.
    static constexpr int attemptsBeforeTold = 8;
    /// How long after a request failed it may still land: the history is judged only then. Far beyond the client's
    /// own time-out of 14 s.
    static constexpr double settleSeconds = 60;
    /// How many pages of the history a judgement reads at most, whatever the answers say of their pages.
    static constexpr int historyPages = 20;
    /// How long a payment whose arrival nothing tells is kept.
    static constexpr int undecidedDays = 30;
};

}  // namespace sw::ZBD
