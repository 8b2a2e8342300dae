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
/// start pays what the run before left. One payment goes out at a time, and the sats balance is read again after one
/// lands. Main thread only.
///
/// A payment through the payment service carries its own id in the "Idempotency-Key" header. A service that says it
/// pays an id once (`Utils::RewardsAreIdempotent`) is simply asked again after a lost answer. Of another, a lost
/// answer is judged by the player's sats history on the platform, whose entries name the key of the request that made
/// them: the key found means paid; the key absent from a history that reaches back past the request, once the
/// request can no longer land (`settleSeconds`), means not paid, and it is sent again. Never by the balance, which
/// other credits move too. A payment that was sent without that promise is judged so also once the service makes it.
///
/// Where the history cannot tell (it cannot be read, is another account's, or was not read before the request went),
/// the payment stays owed and unsent, `Owed::undecidedSince` says since when, and the wallet says so. Every start
/// looks again; after `undecidedDays` it is given up and the log keeps what it was.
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
        /// The last request went while the service said that it pays an id once.
        bool keyed = false;
        /// The history was read just before the last request: `historyTop` is the id of its newest entry then, or
        /// empty for an empty history.
        bool historyRead = false;
        std::string historyTop;
        /// Unix milliseconds since nothing could tell whether it arrived; 0 while something can.
        std::int64_t undecidedSince = 0;
    };

    enum class Payment {
        Paid,
        /// Not paid yet, or not known to be: a later start goes on.
        Owed,
        /// The server will never take it, and nothing was paid.
        Refused,
    };

    /// Stores a payment to the player's account at the payment service, at once, and pays it.
    static Task<Payment> PayThroughService(int amount, std::string reason);
    /// Stores a credit that the platform grants for `body` once, and asks for it.
    static Task<Payment> PayThroughPlatform(std::string path, std::string body, int amount, std::string reason);
    /// Pays whatever is stored and not under way. The start calls it.
    static void PayAll();
    static std::vector<Owed> List();

    /// When the stored payments change.
    static inline Event<> OnOwedChanged;

    /// Attempts in one run before a payment waits for the next start.
    static constexpr int attemptsPerRun = 8;
    /// How long after a request failed it may still land: the history is judged only then. Far beyond the client's
    /// own time-out of 14 s.
    static constexpr double settleSeconds = 60;
    /// How long a payment whose arrival nothing tells is kept.
    static constexpr int undecidedDays = 30;
};

}  // namespace sw::ZBD
