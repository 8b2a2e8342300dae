/*
 * Lists the fields of the survey records and of the player's answers under the names given as
 * strings. A derived config or response names its base first, and the record that owns it holds it
 * through a pointer to that base. A field added to one of these structs needs its own line here to
 * be part of the description.
 */
#include "rewards/features/engagement/survey_records.h"

namespace sw::TindraWeb3SDK::Engagement {

// Has no fields to list: the rules stand in the derived configs, which still name this type as
// their base.
void SurveyQuestionConfigData::Describe(TypeBuilder<SurveyQuestionConfigData>&) {}

void SurveyChoiceOptionConfig::Describe(TypeBuilder<SurveyChoiceOptionConfig>& type) {
    type.Base<SurveyQuestionConfigData>();
    type.Field("options", &SurveyChoiceOptionConfig::options);
    type.Field("minToChoose", &SurveyChoiceOptionConfig::minToChoose);
    type.Field("maxToChoose", &SurveyChoiceOptionConfig::maxToChoose);
}

void SurveyOpenResponseConfig::Describe(TypeBuilder<SurveyOpenResponseConfig>& type) {
    type.Base<SurveyQuestionConfigData>();
    type.Field("minLength", &SurveyOpenResponseConfig::minLength);
    type.Field("maxLength", &SurveyOpenResponseConfig::maxLength);
    type.Field("defaultValue", &SurveyOpenResponseConfig::defaultValue);
}

void SurveyQuestionData::Describe(TypeBuilder<SurveyQuestionData>& type) {
    type.Field("id", &SurveyQuestionData::id);
    type.Field("question", &SurveyQuestionData::question);
    type.Field("description", &SurveyQuestionData::description);
    type.Field("questionType", &SurveyQuestionData::questionType);
    // Points to the base type, so the survey window and the manager's check find the kind by a
    // dynamic cast of this object, not by questionType.
    type.Field("config", &SurveyQuestionData::config);
}

void SurveyRewardData::Describe(TypeBuilder<SurveyRewardData>& type) {
    type.Field("id", &SurveyRewardData::id);
    type.Field("rewardType", &SurveyRewardData::rewardType);
    type.Field("amount", &SurveyRewardData::amount);
}

void SurveyData::Describe(TypeBuilder<SurveyData>& type) {
    type.Field("id", &SurveyData::id);
    type.Field("title", &SurveyData::title);
    type.Field("description", &SurveyData::description);
    type.Field("imageUrl", &SurveyData::imageUrl);
    type.Field("questions", &SurveyData::questions);
    type.Field("rewards", &SurveyData::rewards);
}

void SurveyUserResponseData::Describe(TypeBuilder<SurveyUserResponseData>& type) {
    // Listed here alone; the two response kinds name this type as their base and do not repeat it.
    type.Field("id", &SurveyUserResponseData::id);
}

void UserChoiceResponseData::Describe(TypeBuilder<UserChoiceResponseData>& type) {
    type.Base<SurveyUserResponseData>();
    // Counted from 0 by the choice view, so the second option is 1.
    type.Field("selectedIndices", &UserChoiceResponseData::selectedIndices);
}

void UserOpenResponseData::Describe(TypeBuilder<UserOpenResponseData>& type) {
    type.Base<SurveyUserResponseData>();
    type.Field("text", &UserOpenResponseData::text);
}

void SurveyUserResponse::Describe(TypeBuilder<SurveyUserResponse>& type) {
    type.Field("questionId", &SurveyUserResponse::questionId);
    type.Field("response", &SurveyUserResponse::response);
}

}  // namespace sw::TindraWeb3SDK::Engagement
