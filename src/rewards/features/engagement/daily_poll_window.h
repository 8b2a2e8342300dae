#pragma once

#include <memory>
#include <vector>

#include "rewards/core/ui/base_window.h"
#include "rewards/features/engagement/daily_poll_records.h"

namespace sw {
class Image;
class Text;
class ToggleGroup;
}  // namespace sw

namespace sw::TindraWeb3SDK {
class ProcessingWindow;
}

namespace sw::TindraWeb3SDK::Engagement {

class EngageChoiceOption;
class TimeLeftDisplay;

/// One poll question with its answers: a single choice when one answer is right, else up to as many as are right.
class DailyPollQuestion final : public Component {
public:
    using Answer = std::shared_ptr<DailyPollAnswerData>;
    using Question = std::shared_ptr<DailyPollQuestionData>;

    static void Describe(TypeBuilder<DailyPollQuestion>& type);

    void Initialize(const Question& questionData);
    void DetermineMaxSelectable();
    void CreateAnswers();
    void OnAnswerSelected(const Answer& answer);
    void OnMultiSelectChanged();
    /// A red border for an unanswered question, else red options for the wrong answers.
    void FeedbackQuestion(const std::vector<Answer>& incorrectAnswers,
                          const std::vector<Question>& unansweredQuestions);

    const Question& Data() const { return data; }
    int MaxSelectable() const { return maxSelectable; }
    const std::vector<Ref<EngageChoiceOption>>& Options() const { return answersCache; }

    Ref<Text> label;
    Ref<EngageChoiceOption> answerTemplate;
    Ref<SceneObject> answersParent;
    Ref<Image> border;
    Ref<ToggleGroup> toggleGroup;

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    void ResetBorder();

    Question data;
    std::vector<Ref<EngageChoiceOption>> answersCache;
    Color defaultBorderColor{0.153f, 0.153f, 0.165f, 1};
    int maxSelectable = 1;
};

struct DailyPollWindowData {
    static void Describe(TypeBuilder<DailyPollWindowData>& type);

    Ref<TimeLeftDisplay> timeLeftDisplay;
    Ref<DailyPollQuestion> questionTemplate;
    Ref<SceneObject> questionsParent;
};

/// The active daily poll with its countdown, graded by the daily poll manager.
class DailyPollWindow final : public BaseWindow<DailyPollWindowData> {
public:
    static void Describe(TypeBuilder<DailyPollWindow>& type);

    void InjectData(std::shared_ptr<DailyPollData> dailyPollData) { pollData = std::move(dailyPollData); }
    void UpdateQuestions();
    /// Does nothing for a poll that is already completed.
    void Submit();
    void OnFeedbackReceived(bool success, const std::vector<DailyPollQuestion::Answer>& incorrectAnswers,
                            const std::vector<DailyPollQuestion::Question>& unansweredQuestions);

    const std::vector<Ref<DailyPollQuestion>>& Views() const { return questionsCache; }

    std::shared_ptr<DailyPollData> pollData;

protected:
    void Initialize() override { SetIsInitialized(true); }
    void UpdateData() override;
    void OnEnabled() override;

private:
    Task<> RebuildAtEndOfFrame();

    std::vector<Ref<DailyPollQuestion>> questionsCache;
    Ref<ProcessingWindow> processingWindow;
};

}  // namespace sw::TindraWeb3SDK::Engagement
