#pragma once

#include "base/task.h"

namespace sw::TindraWeb3SDK {

/// Reports a play session, which feeds the consumer score, at once and then two minutes after each answer.
class SessionTrackerAPI {
public:
    /// Does nothing while the tracker runs.
    static void StartSessionTracker();
    static void StopSessionTracker();

private:
    static Task<> Track(int run);

    static inline bool isTracking = false;
    static inline int latestRun = 0;
};

}  // namespace sw::TindraWeb3SDK
