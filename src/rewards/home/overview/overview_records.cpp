/*
 * Binds the consumer-score records to the field names under which they are read from JSON. The
 * score, task and milestone bodies wrap their record in `success` and `data`, and OverviewAPI
 * takes the result out of `data`; the history is read from a body without that wrapper. The
 * strings stand for the server's keys, so renaming a member must leave its string alone.
 */
#include "rewards/home/overview/overview_records.h"

#include "base/type_builder.h"

namespace sw::TindraWeb3SDK {

// OverviewManager compares `score` between two fetches to decide whether to read the SATS balance
// again.
void ConsumerScoreData::Describe(TypeBuilder<ConsumerScoreData>& type) {
    type.Field("score", &ConsumerScoreData::score);
    type.Field("tier", &ConsumerScoreData::tier);
}

// An empty `data` makes the score call log a failure and return nothing.
void ConsumerScoreResponse::Describe(TypeBuilder<ConsumerScoreResponse>& type) {
    type.Field("success", &ConsumerScoreResponse::success);
    type.Field("data", &ConsumerScoreResponse::data);
}

void Requirement::Describe(TypeBuilder<Requirement>& type) {
    type.Field("id", &Requirement::id);
    type.Field("description", &Requirement::description);
    type.Field("requirementType", &Requirement::requirementType);
    type.Field("amountNeeded", &Requirement::amountNeeded);
    type.Field("scoreReward", &Requirement::scoreReward);
    type.Field("createdAt", &Requirement::createdAt);
    type.Field("updatedAt", &Requirement::updatedAt);
    type.Field("progress", &Requirement::progress);
    type.Field("target", &Requirement::target);
    type.Field("progressPercentage", &Requirement::progressPercentage);
}

void TaskProgressData::Describe(TypeBuilder<TaskProgressData>& type) {
    type.Field("tier", &TaskProgressData::tier);
    type.Field("requirements", &TaskProgressData::requirements);
}

// An empty `data` here is passed on as no result, without a log line; MilestoneResponse is treated
// the same way.
void TaskProgressResponse::Describe(TypeBuilder<TaskProgressResponse>& type) {
    type.Field("success", &TaskProgressResponse::success);
    type.Field("data", &TaskProgressResponse::data);
}

void MilestoneData::Describe(TypeBuilder<MilestoneData>& type) {
    type.Field("id", &MilestoneData::id);
    type.Field("consumerScoreId", &MilestoneData::consumerScoreId);
    type.Field("milestoneScore", &MilestoneData::milestoneScore);
    type.Field("satsReward", &MilestoneData::satsReward);
    type.Field("isRedeemed", &MilestoneData::isRedeemed);
    type.Field("redeemedAt", &MilestoneData::redeemedAt);
    type.Field("createdAt", &MilestoneData::createdAt);
    type.Field("updatedAt", &MilestoneData::updatedAt);
}

void MilestoneResponse::Describe(TypeBuilder<MilestoneResponse>& type) {
    type.Field("success", &MilestoneResponse::success);
    type.Field("data", &MilestoneResponse::data);
}

void HistoryMetadata::Describe(TypeBuilder<HistoryMetadata>& type) {
    type.Field("questId", &HistoryMetadata::questId);
    type.Field("questType", &HistoryMetadata::questType);
    type.Field("difficulty", &HistoryMetadata::difficulty);
}

void HistoryData::Describe(TypeBuilder<HistoryData>& type) {
    type.Field("id", &HistoryData::id);
    type.Field("consumerScoreId", &HistoryData::consumerScoreId);
    type.Field("previousScore", &HistoryData::previousScore);
    type.Field("newScore", &HistoryData::newScore);
    type.Field("reason", &HistoryData::reason);
    type.Field("metadata", &HistoryData::metadata);
    type.Field("createdAt", &HistoryData::createdAt);
}

// Decoded straight from the body of the history request, so `history` has to sit at its top level.
void ScoreHistoryData::Describe(TypeBuilder<ScoreHistoryData>& type) {
    type.Field("history", &ScoreHistoryData::history);
}

void ScoreHistoryResponse::Describe(TypeBuilder<ScoreHistoryResponse>& type) {
    type.Field("success", &ScoreHistoryResponse::success);
    type.Field("data", &ScoreHistoryResponse::data);
    type.Field("total", &ScoreHistoryResponse::total);
    type.Field("page", &ScoreHistoryResponse::page);
    type.Field("limit", &ScoreHistoryResponse::limit);
    type.Field("totalPages", &ScoreHistoryResponse::totalPages);
}

// Lets ReadTiers test the flag before it touches `data`. The thresholds are then read key by key,
// because their names come with the answer and are not fixed fields.
void SuccessWrapper::Describe(TypeBuilder<SuccessWrapper>& type) {
    type.Field("success", &SuccessWrapper::success);
}

}  // namespace sw::TindraWeb3SDK
