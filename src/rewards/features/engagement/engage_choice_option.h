#pragma once

#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "rewards/features/engagement/daily_poll_records.h"

namespace sw {
class Image;
class Text;
class Toggle;
}  // namespace sw

namespace sw::TindraWeb3SDK::Engagement {

/// One answer that the player can turn on, of a survey question or of a poll question. Its border shows whether the
/// answer was right. Each `Initialize` drops the toggle's listeners, so the owner adds its own after it.
class EngageChoiceOption final : public Component {
public:
    static void Describe(TypeBuilder<EngageChoiceOption>& type);

    const Ref<Toggle>& ChoiceToggle() const { return toggle; }
    const std::shared_ptr<DailyPollAnswerData>& PollOptionData() const { return pollOptionData; }
    void SetPollOptionData(std::shared_ptr<DailyPollAnswerData> value) { pollOptionData = std::move(value); }

    /// Shows a poll answer as the manager holds it; without one the option hides.
    void Initialize(const std::shared_ptr<DailyPollAnswerData>& questionData);
    /// Shows a survey option, off; an empty text hides it.
    void Initialize(const std::string& answer, int answerIndex, const std::string& questionId);
    void FeedbackAnswer(bool isCorrect);
    /// In a single-choice poll question: selects this option's answer if it is `selectedAnswer` itself, and otherwise
    /// deselects it and turns it off.
    void OnAnswerSelected(const std::shared_ptr<DailyPollAnswerData>& selectedAnswer);

    Ref<Toggle> toggle;
    Ref<Text> label;
    Ref<Image> border;
    /// The border's own colour replaces it when the option starts.
    Color defaultColour{0.153f, 0.153f, 0.165f, 1};

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    std::shared_ptr<DailyPollAnswerData> pollOptionData;
};

}  // namespace sw::TindraWeb3SDK::Engagement
