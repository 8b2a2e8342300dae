/*
 * Shows survey questions and reports each answer change to SurveysManager. Initialize stores the
 * survey id and the question record, fills the texts, then calls the virtual GenerateResponses,
 * where the choice view builds its toggles and the open view hooks its text field. Choice input
 * goes out as one-index changes that the manager merges; written input goes out as the whole text.
 * Working with a question also clears the mark that a failed check left on its border.
 */
#include "rewards/features/engagement/survey_questions.h"

#include <algorithm>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/text_input.h"
#include "engine/ui/toggle.h"
#include "rewards/features/engagement/engage_choice_option.h"
#include "rewards/features/engagement/surveys_manager.h"

namespace sw::TindraWeb3SDK::Engagement {
namespace {

// Builds a new response at each call. The manager keeps the first one it gets for a question and
// edits it in place, so one shared with the view would change under both.
std::shared_ptr<SurveyUserResponse> ChoiceResponse(const std::string& questionId, std::vector<std::int32_t> indices) {
    auto choice = std::make_shared<UserChoiceResponseData>();
    choice->selectedIndices = std::move(indices);
    return std::make_shared<SurveyUserResponse>(questionId, std::move(choice));
}

}  // namespace

void UISurveyQuestion::Describe(TypeBuilder<UISurveyQuestion>& type) {
    type.Base<Component>();
    type.Field("questionText", &UISurveyQuestion::questionText);
    type.Field("descriptionText", &UISurveyQuestion::descriptionText);
    type.Field("border", &UISurveyQuestion::border);
    type.Field("correctColor", &UISurveyQuestion::correctColor);
    type.Field("incorrectColor", &UISurveyQuestion::incorrectColor);
}

void UISurveyQuestion::Initialize(const std::string& id, const std::shared_ptr<SurveyQuestionData>& question) {
    surveyId = id;
    data = question;
    if (!data) return;
    if (questionText) questionText->SetText(data->question);
    if (descriptionText) {
        descriptionText->SetText(data->description);
        descriptionText->Object().SetActive(!data->description.empty());
    }
    // Comes last, because the overrides read the question record stored above.
    GenerateResponses();
}

void UISurveyQuestion::MarkIncorrect() {
    if (border) border->color = incorrectColor;
}

void UISurveyQuestion::ClearIncorrectSelection() {
    if (border) border->color = correctColor;
}

void UISurveyChoiceQuestion::Describe(TypeBuilder<UISurveyChoiceQuestion>& type) {
    type.Base<UISurveyQuestion>();
    type.Field("answersParent", &UISurveyChoiceQuestion::answersParent);
    type.Field("optionTemplate", &UISurveyChoiceQuestion::optionTemplate);
    type.Field("toggleGroup", &UISurveyChoiceQuestion::toggleGroup);
}

void UISurveyChoiceQuestion::GenerateResponses() {
    if (!Data() || !optionTemplate) return;
    config = std::dynamic_pointer_cast<SurveyChoiceOptionConfig>(Data()->config);
    if (!config) return;
    activeToggles.clear();
    userResponse = ChoiceResponse(Data()->id, {});
    const bool singleChoice = config->maxToChoose == 1;
    const int count = static_cast<int>(config->options.size());
    for (int i = 0; i < count; ++i) {
        // Options are pooled: with 3 in the cache and 5 to show, two copies are made; with 5 in
        // the cache and 3 to show, the last loop hides indices 3 and 4.
        if (i == std::ssize(cache)) cache.push_back(CopyObjectOf(optionTemplate, answersParent));
        const Ref<EngageChoiceOption>& option = cache[i];
        option->Initialize(config->options[i], i, Data()->id);
        const Ref<Toggle> toggle = option->ChoiceToggle();
        if (toggle) {
            toggle->onValueChanged.Clear();
            toggle->SetIsOnWithoutNotify(false);
            // A null group also frees a reused toggle from the group that an earlier single-choice
            // question gave it.
            toggle->SetGroup(singleChoice ? toggleGroup : nullptr);
            if (singleChoice) {
                toggle->onValueChanged.Subscribe(this, [this, i](bool isOn) { RegisterInput(isOn, i); });
            } else {
                toggle->onValueChanged.Subscribe(this,
                                                 [this, i, toggle](bool isOn) { OnMultipleChoice(isOn, i, toggle); });
            }
        }
        option->Object().SetActive(true);
    }
    for (std::size_t i = count; i < cache.size(); ++i) cache[i]->Object().SetActive(false);
}

void UISurveyChoiceQuestion::OnMultipleChoice(bool isOn, int index, const Ref<Toggle>& toggle) {
    RegisterInput(isOn, index);
    if (!isOn) {
        std::erase(activeToggles, toggle);
        return;
    }
    activeToggles.push_back(toggle);
    if (config->maxToChoose > 1 && std::ssize(activeToggles) > config->maxToChoose) {
        // Taken out of the list before it is switched off, because SetIsOn brings this method in
        // again for that toggle; the inner call then has only the index to report as off. With a
        // limit of 2 and options 0, 1 and 3 turned on in turn, 0 goes off and 1 and 3 stay.
        const Ref<Toggle> oldest = activeToggles.front();
        activeToggles.erase(activeToggles.begin());
        if (oldest) oldest->SetIsOn(false);
    }
}

void UISurveyChoiceQuestion::RegisterInput(bool isOn, int index) {
    const auto manager = SurveysManager::Instance();
    if (!manager || !userResponse) return;
    ClearIncorrectSelection();
    // The cast holds because userResponse is built through ChoiceResponse and nothing else.
    auto& running = static_cast<UserChoiceResponseData&>(*userResponse->response).selectedIndices;
    if (!isOn) {
        std::erase(running, index);
    } else if ((std::ranges::find(running, index)) == running.end()) {
        running.push_back(index);
    }
    // Sends the changed index alone: turning on 2 after 0 sends {2}, and the manager adds it to
    // its own {0}.
    manager->RegisterInput(SurveyId(), isOn, ChoiceResponse(Data()->id, {index}));
}

void UISurveyOpenQuestion::Describe(TypeBuilder<UISurveyOpenQuestion>& type) {
    type.Base<UISurveyQuestion>();
    type.Field("inputField", &UISurveyOpenQuestion::inputField);
}

void UISurveyOpenQuestion::GenerateResponses() {
    if (!Data() || !Data()->config || !inputField) return;
    // Dropped first, so that a second Initialize does not leave two listeners, and a config of
    // another kind leaves none.
    inputField->onEndEdit.Unsubscribe(this, &UISurveyOpenQuestion::OnEndEdit);
    inputField->onSelect.Unsubscribe(this, &UISurveyOpenQuestion::OnSelect);
    config = std::dynamic_pointer_cast<SurveyOpenResponseConfig>(Data()->config);
    if (!config) return;
    surveyUserResponse = std::make_shared<SurveyUserResponse>(Data()->id, std::make_shared<UserOpenResponseData>());
    // No limit is passed to the field as 0, so a maxLength of -1 becomes 0, while 200 stays 200.
    inputField->SetCharacterLimit(std::max(config->maxLength, 0));
    inputField->onEndEdit.Subscribe(this, &UISurveyOpenQuestion::OnEndEdit);
    inputField->onSelect.Subscribe(this, &UISurveyOpenQuestion::OnSelect);
}

void UISurveyOpenQuestion::OnSelect(const std::string&) {
    ClearIncorrectSelection();
}

void UISurveyOpenQuestion::OnEndEdit(const std::string& text) {
    const auto manager = SurveysManager::Instance();
    if (!surveyUserResponse || !manager) return;
    auto written = std::dynamic_pointer_cast<UserOpenResponseData>(surveyUserResponse->response);
    if (!written) surveyUserResponse->response = written = std::make_shared<UserOpenResponseData>();
    written->text = text;
    // Sent as on even for an emptied field, so the empty text replaces the earlier one and is then
    // judged by minLength.
    manager->RegisterInput(SurveyId(), true, surveyUserResponse);
}

void SurveyChoiceOption::Describe(TypeBuilder<SurveyChoiceOption>& type) {
    type.Base<Component>();
    type.Field("data", &SurveyChoiceOption::data);
}

}  // namespace sw::TindraWeb3SDK::Engagement
