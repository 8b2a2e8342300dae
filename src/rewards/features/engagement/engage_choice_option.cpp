/*
 * Drives one selectable answer through its toggle, label and border, for polls and surveys alike.
 * A poll option keeps its answer record and passes selection changes to DailyPollManager; a survey
 * option shows its text and leaves the reporting to the listeners its owner adds. The border's
 * colour is read once at start, and red feedback is undone by going back to it.
 */
#include "rewards/features/engagement/engage_choice_option.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "rewards/features/engagement/daily_poll_manager.h"

namespace sw::TindraWeb3SDK::Engagement {
namespace {

constexpr Color wrongColour{1, 0, 0, 1};

}  // namespace

void EngageChoiceOption::Describe(TypeBuilder<EngageChoiceOption>& type) {
    type.Base<Component>();
    type.Field("toggle", &EngageChoiceOption::toggle);
    type.Field("label", &EngageChoiceOption::label);
    type.Field("border", &EngageChoiceOption::border);
    type.Field("defaultColour", &EngageChoiceOption::defaultColour);
}

void EngageChoiceOption::OnStarted() {
    if (border) defaultColour = border->color;
}

void EngageChoiceOption::OnDestroyed() {
    if (border) border->color = defaultColour;
}

void EngageChoiceOption::Initialize(const std::shared_ptr<DailyPollAnswerData>& questionData) {
    pollOptionData = questionData;
    if (!questionData) return Object().SetActive(false);
    if (toggle) toggle->onValueChanged.Clear();
    if (label) label->SetText(questionData->answer);
    const auto manager = DailyPollManager::Instance();
    // Set without notifying, since this mirrors what the manager already holds; without a manager
    // the option starts off.
    if (toggle) toggle->SetIsOnWithoutNotify(manager && manager->IsAnswerSelected(questionData));
    FeedbackAnswer(true);
}

void EngageChoiceOption::Initialize(const std::string& answer, int, const std::string&) {
    if (answer.empty()) return Object().SetActive(false);
    if (toggle) toggle->onValueChanged.Clear();
    if (label) label->SetText(answer);
    if (toggle) toggle->SetIsOnWithoutNotify(false);
}

void EngageChoiceOption::FeedbackAnswer(bool isCorrect) {
    if (border) border->color = isCorrect ? defaultColour : wrongColour;
}

void EngageChoiceOption::OnAnswerSelected(const std::shared_ptr<DailyPollAnswerData>& selectedAnswer) {
    if (!pollOptionData) return;
    FeedbackAnswer(true);
    const auto manager = DailyPollManager::Instance();
    // Compares record pointers, not texts, so the caller must pass the same record. With options A
    // and B and A selected, A's option selects A, while B's option deselects B and switches its
    // own toggle off.
    if (selectedAnswer == pollOptionData) {
        if (manager) manager->SelectAnswer(pollOptionData);
        return;
    }
    if (manager) manager->DeselectAnswer(pollOptionData);
    if (toggle) toggle->SetIsOn(false);
}

}  // namespace sw::TindraWeb3SDK::Engagement
