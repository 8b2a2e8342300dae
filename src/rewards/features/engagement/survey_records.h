#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/enum.h"
#include "base/type_builder.h"

// The surveys as the data files write them, and the player's answers to them.
namespace sw::TindraWeb3SDK::Engagement {

enum class SurveyQuestionType { Choice = 0, Open = 1 };
SW_DESCRIBE_ENUM(SurveyQuestionType, Choice, Open)

/// The rules of one question. Which kind it is decides how the question is shown and checked.
struct SurveyQuestionConfigData {
    static void Describe(TypeBuilder<SurveyQuestionConfigData>& type);
    virtual ~SurveyQuestionConfigData() = default;
    virtual std::string ConfigType() const = 0;
};

struct SurveyChoiceOptionConfig final : SurveyQuestionConfigData {
    static void Describe(TypeBuilder<SurveyChoiceOptionConfig>& type);
    std::string ConfigType() const override { return "Choice"; }

    std::vector<std::string> options;
    /// 0 or less makes the question optional.
    int minToChoose = 1;
    /// 1 is a single choice; 0 or less, any number.
    int maxToChoose = 1;
};

struct SurveyOpenResponseConfig final : SurveyQuestionConfigData {
    static void Describe(TypeBuilder<SurveyOpenResponseConfig>& type);
    std::string ConfigType() const override { return "Open"; }

    /// In characters; 0 or less makes the question optional.
    int minLength = 1;
    /// In characters; 0 or less is no limit.
    int maxLength = -1;
    std::string defaultValue;
};

struct SurveyQuestionData {
    static void Describe(TypeBuilder<SurveyQuestionData>& type);

    std::string id;
    std::string question;
    std::string description;
    SurveyQuestionType questionType = SurveyQuestionType::Choice;
    std::shared_ptr<SurveyQuestionConfigData> config;
};

struct SurveyRewardData {
    static void Describe(TypeBuilder<SurveyRewardData>& type);

    std::string id;
    std::string rewardType;
    std::int32_t amount = 0;
};

struct SurveyData {
    static void Describe(TypeBuilder<SurveyData>& type);

    std::string id;
    std::string title;
    std::string description;
    /// Absolute, or relative to the rewards platform's address.
    std::string imageUrl;
    /// Shared, since the survey window knows a question's view by its record.
    std::vector<std::shared_ptr<SurveyQuestionData>> questions;
    std::vector<SurveyRewardData> rewards;
};

struct SurveyUserResponseData {
    static void Describe(TypeBuilder<SurveyUserResponseData>& type);
    virtual ~SurveyUserResponseData() = default;
    virtual std::string ResponseType() const = 0;

    std::string id;
};

struct UserChoiceResponseData final : SurveyUserResponseData {
    static void Describe(TypeBuilder<UserChoiceResponseData>& type);
    std::string ResponseType() const override { return "Choice"; }

    /// Into the question's `options`.
    std::vector<std::int32_t> selectedIndices;
};

struct UserOpenResponseData final : SurveyUserResponseData {
    static void Describe(TypeBuilder<UserOpenResponseData>& type);
    std::string ResponseType() const override { return "Open"; }

    std::string text;
};

struct SurveyUserResponse {
    static void Describe(TypeBuilder<SurveyUserResponse>& type);

    std::string questionId;
    std::shared_ptr<SurveyUserResponseData> response;
};

}  // namespace sw::TindraWeb3SDK::Engagement
