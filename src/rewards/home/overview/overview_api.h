#pragma once

#include <optional>
#include <vector>

#include "base/cancellation.h"
#include "base/task.h"
#include "rewards/home/overview/overview_records.h"

namespace sw::TindraWeb3SDK {

/// The consumer-score endpoints. Nothing is thrown and nothing is retried: a failure gives nothing, after a line in the
/// log. All rules (tiers, milestones, tasks) are the server's.
class OverviewAPI {
public:
    static Task<std::optional<ConsumerScoreData>> GetConsumerScoreAsync();
    static Task<std::optional<ScoreHistoryData>> GetConsumerScoreHistoryAsync();
    static Task<std::optional<TaskProgressData>> GetConsumerScoreTasksAsync();
    /// Sent past the request queue and its cache. Only whole-number thresholds are kept.
    static Task<std::optional<TierResponse>> GetConsumerScoreTiersAsync();
    static Task<std::optional<std::vector<MilestoneData>>> GetMilestoneAsync();

    /// The thresholds in a tiers' body, after a line in the log for a body without them. Throws for one that is no
    /// JSON object.
    static std::optional<TierResponse> ReadTiers(const std::string& body);

private:
    /// Nothing cancels it: requests run on through the quit.
    static inline CancellationSource cts;
};

}  // namespace sw::TindraWeb3SDK
