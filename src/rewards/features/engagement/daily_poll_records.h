#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/enum.h"
#include "base/type_builder.h"

// The daily polls as the data files write them. Answers and questions are known by their records, not their texts.
namespace sw::TindraWeb3SDK::Engagement {

enum class DailyPollState { New = 0, InProgress = 1, Completed = 2, Expired = 3 };
SW_DESCRIBE_ENUM(DailyPollState, New, InProgress, Completed, Expired)

struct DailyPollAnswerData {
    static void Describe(TypeBuilder<DailyPollAnswerData>& type);

    std::int32_t order = 0;
    bool isCorrect = false;
    std::string answer;
};

struct DailyPollQuestionData {
    static void Describe(TypeBuilder<DailyPollQuestionData>& type);

    std::string id;
    std::int32_t order = 0;
    std::string question;
    std::vector<std::shared_ptr<DailyPollAnswerData>> answers;
};

struct DailyPollRewardData {
    static void Describe(TypeBuilder<DailyPollRewardData>& type);

    std::string id;
    std::string type;
    std::int32_t count = 0;
};

struct DailyPollData {
    static void Describe(TypeBuilder<DailyPollData>& type);

    std::string id;
    std::string description;
    /// Read as the device reads dates; only the countdown uses it.
    std::string expiryDate;
    DailyPollState state = DailyPollState::New;
    std::vector<std::shared_ptr<DailyPollQuestionData>> questions;
    std::vector<DailyPollRewardData> rewards;
};

}  // namespace sw::TindraWeb3SDK::Engagement
