#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/task.h"
#include "base/type.h"

namespace sw::TindraWeb3SDK {

struct CampaignTask {
    static void Describe(TypeBuilder<CampaignTask>& type);

    std::string id;
    std::string taskId;
    std::string displayName;
    int satsReward = 0;
    bool isActive = false;
    bool completed = false;
    std::string completedAt;
    bool rewardSent = false;
    std::string rewardSentAt;
};

struct CampaignItem {
    static void Describe(TypeBuilder<CampaignItem>& type);

    std::string campaignId;
    std::string activityId;
    std::string name;
    std::string gameId;
    std::vector<CampaignTask> tasks;
};

struct CampaignProgressResponse {
    static void Describe(TypeBuilder<CampaignProgressResponse>& type);

    bool success = false;
    std::vector<CampaignItem> items;
};

/// Marketing campaigns whose tasks pay sats. They live on the production host, whatever the settings' environment.
class CampaignAPI {
public:
    /// A failure gives an empty record, with `success` false.
    static Task<CampaignProgressResponse> GetCampaignProgressAsync();
    /// Nothing after a failure.
    static Task<std::optional<std::string>> CreateTrackingLinkAsync(std::string activityId, std::string gameId = {});
};

}  // namespace sw::TindraWeb3SDK
