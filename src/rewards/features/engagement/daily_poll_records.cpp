/*
 * Registers the members of the poll, question, answer and reward records with the type builder,
 * under the names the data files use.
 */
#include "rewards/features/engagement/daily_poll_records.h"

namespace sw::TindraWeb3SDK::Engagement {

void DailyPollAnswerData::Describe(TypeBuilder<DailyPollAnswerData>& type) {
    type.Field("order", &DailyPollAnswerData::order);
    // Used twice: the manager grades by it, and the question view counts the right answers to set
    // how many may be selected.
    type.Field("isCorrect", &DailyPollAnswerData::isCorrect);
    type.Field("answer", &DailyPollAnswerData::answer);
}

void DailyPollQuestionData::Describe(TypeBuilder<DailyPollQuestionData>& type) {
    type.Field("id", &DailyPollQuestionData::id);
    type.Field("order", &DailyPollQuestionData::order);
    type.Field("question", &DailyPollQuestionData::question);
    type.Field("answers", &DailyPollQuestionData::answers);
}

void DailyPollRewardData::Describe(TypeBuilder<DailyPollRewardData>& type) {
    type.Field("id", &DailyPollRewardData::id);
    type.Field("type", &DailyPollRewardData::type);
    type.Field("count", &DailyPollRewardData::count);
}

void DailyPollData::Describe(TypeBuilder<DailyPollData>& type) {
    type.Field("id", &DailyPollData::id);
    type.Field("description", &DailyPollData::description);
    // Kept as text here; the manager parses it on request and falls back to the minimum date when
    // it can't be read.
    type.Field("expiryDate", &DailyPollData::expiryDate);
    type.Field("state", &DailyPollData::state);
    type.Field("questions", &DailyPollData::questions);
    type.Field("rewards", &DailyPollData::rewards);
}

}  // namespace sw::TindraWeb3SDK::Engagement
