#pragma once

#include <string>
#include <vector>

#include "base/task.h"
#include "base/type_builder.h"

namespace sw::ZBD {

/// Sats owed to the player: a win that a server granted, a credit that an ad earned. Each is stored, encrypted, before
/// anything else is done with it, and stays stored across restarts until a request of its own is confirmed: every
/// start pays what the run before left. One payment goes out at a time, and the sats balance is read again after one
/// lands. Main thread only.
///
/// A payment through the payment service carries its own id in the "Idempotency-Key" header. A service that says it
/// pays an id once (`Utils::RewardsAreIdempotent`) is simply asked again after a lost answer. Of another, a lost answer
/// is judged by the balance, and only when none of the client's other requests that may move it was under way
/// meanwhile; where that cannot be told, the payment stays owed and unsent until a start that can.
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

    /// Attempts in one run before a payment waits for the next start.
    static constexpr int attemptsPerRun = 8;
};

}  // namespace sw::ZBD
