#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/type.h"

// The bodies of the consumer-score endpoints. Dates are carried as the server wrote them.
namespace sw::TindraWeb3SDK {

struct ConsumerScoreData {
    static void Describe(TypeBuilder<ConsumerScoreData>& type);

    /// From 0 to 100.
    int score = 0;
    std::string tier;
};

struct ConsumerScoreResponse {
    static void Describe(TypeBuilder<ConsumerScoreResponse>& type);

    bool success = false;
    std::optional<ConsumerScoreData> data;
};

/// A task that raises the score when it is done.
struct Requirement {
    static void Describe(TypeBuilder<Requirement>& type);

    bool IsDone() const { return progress >= target; }

    std::string id;
    std::string description;
    std::string requirementType;
    int amountNeeded = 0;
    int scoreReward = 0;
    std::string createdAt;
    std::string updatedAt;
    int progress = 0;
    int target = 0;
    int progressPercentage = 0;
};

struct TaskProgressData {
    static void Describe(TypeBuilder<TaskProgressData>& type);

    /// "BRONZE", "SILVER" or "GOLD".
    std::string tier;
    std::vector<Requirement> requirements;
};

struct TaskProgressResponse {
    static void Describe(TypeBuilder<TaskProgressResponse>& type);

    bool success = false;
    std::optional<TaskProgressData> data;
};

struct MilestoneData {
    static void Describe(TypeBuilder<MilestoneData>& type);

    std::string id;
    std::string consumerScoreId;
    int milestoneScore = 0;
    int satsReward = 0;
    bool isRedeemed = false;
    std::string redeemedAt;
    std::string createdAt;
    std::string updatedAt;
};

struct MilestoneResponse {
    static void Describe(TypeBuilder<MilestoneResponse>& type);

    bool success = false;
    std::optional<std::vector<MilestoneData>> data;
};

struct HistoryMetadata {
    static void Describe(TypeBuilder<HistoryMetadata>& type);

    std::string questId;
    std::string questType;
    std::string difficulty;
};

struct HistoryData {
    static void Describe(TypeBuilder<HistoryData>& type);

    std::string id;
    std::string consumerScoreId;
    int previousScore = 0;
    int newScore = 0;
    std::string reason;
    std::optional<HistoryMetadata> metadata;
    std::string createdAt;
};

/// Read from the top level of the history's body.
struct ScoreHistoryData {
    static void Describe(TypeBuilder<ScoreHistoryData>& type);

    std::optional<std::vector<HistoryData>> history;
};

/// The paged form of the history, which the server may also send.
struct ScoreHistoryResponse {
    static void Describe(TypeBuilder<ScoreHistoryResponse>& type);

    bool success = false;
    std::optional<ScoreHistoryData> data;
    int total = 0;
    int page = 0;
    int limit = 0;
    int totalPages = 0;
};

/// The one member of the tiers' body that is read as a record. A body without it counts as a failure.
struct SuccessWrapper {
    static void Describe(TypeBuilder<SuccessWrapper>& type);

    bool success = false;
};

struct TierData {
    /// Tier name -> the score at which it starts.
    std::map<std::string, int> data;
};

/// Built by the client from the tiers' body.
struct TierResponse {
    bool success = false;
    TierData data;
};

}  // namespace sw::TindraWeb3SDK
