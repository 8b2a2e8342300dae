#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sw::Sandbox {

class Switches;

/// What goes wrong with a request.
struct Fault {
    enum class Kind {
        None,
        // The server does not act, and...
        Refuse,      ///< answers 200 with "success": false
        Status,      ///< answers `status`, with `body` or a JSON error
        Hang,        ///< never answers
        DropBefore,  ///< closes the connection
        // The server acts, and then...
        DropAfter,  ///< closes the connection
        Delay,      ///< answers after `seconds` of `Clock::RealTime()`
        Garbage,    ///< answers 200 with a body that is not JSON
        Cut,        ///< sends half of the body and closes the connection
        Stall,      ///< sends half of the body and no more
    };

    Kind kind = Kind::None;
    int status = 0;
    double seconds = 0;
    std::optional<std::string> body;
};

struct FaultRule {
    Fault fault;
    /// Only requests whose path and query contain this text; all of them when it is empty.
    std::string path;
    /// Only the Nth such request from now on, counted from 1; all of them when it is 0.
    int nth = 0;
};

/// Decides which requests fail, and how. Declares the switches "offline" and "fail". Safe on any thread.
class Faults {
public:
    explicit Faults(Switches& switches);

    /// Where several rules hit one request, the newest holds.
    void Add(FaultRule rule);
    void Clear();
    /// Whether a rule for an Nth request still waits for it.
    bool Pending() const;

    /// Counts an arriving request and tells its fate.
    Fault Take(std::string_view pathAndQuery);

private:
    const Switches& switches;
    mutable std::mutex mutex;
    std::vector<FaultRule> rules;
};

}  // namespace sw::Sandbox
