#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "rewards/features/engagement/survey_records.h"

namespace sw {
class Image;
class Text;
class TextInput;
class Toggle;
class ToggleGroup;
}  // namespace sw

namespace sw::TindraWeb3SDK::Engagement {

class EngageChoiceOption;

/// The view of one survey question, which turns the player's input into answer changes for `SurveysManager`.
class UISurveyQuestion : public Component {
public:
    static void Describe(TypeBuilder<UISurveyQuestion>& type);

    void Initialize(const std::string& surveyId, const std::shared_ptr<SurveyQuestionData>& data);
    void MarkIncorrect();
    void ClearIncorrectSelection();

    const std::shared_ptr<SurveyQuestionData>& Data() const { return data; }
    const std::string& SurveyId() const { return surveyId; }

    Ref<Text> questionText;
    Ref<Text> descriptionText;
    Ref<Image> border;
    Color correctColor{1, 1, 1, 1};
    Color incorrectColor{1, 0, 0, 1};

protected:
    virtual void GenerateResponses() = 0;

private:
    std::shared_ptr<SurveyQuestionData> data;
    std::string surveyId;
};

/// Options to turn on: one, up to `maxToChoose`, or any number.
class UISurveyChoiceQuestion final : public UISurveyQuestion {
public:
    static void Describe(TypeBuilder<UISurveyChoiceQuestion>& type);

    /// Reports one option turned on or off. The manager's selection so equals the options that are on.
    void RegisterInput(bool isOn, int index);
    const std::vector<Ref<EngageChoiceOption>>& Options() const { return cache; }

    Ref<SceneObject> answersParent;
    Ref<EngageChoiceOption> optionTemplate;
    Ref<ToggleGroup> toggleGroup;

protected:
    void GenerateResponses() override;

private:
    void OnMultipleChoice(bool isOn, int index, const Ref<Toggle>& toggle);

    std::shared_ptr<SurveyChoiceOptionConfig> config;
    std::vector<Ref<EngageChoiceOption>> cache;
    /// In the order they were turned on.
    std::vector<Ref<Toggle>> activeToggles;
    std::shared_ptr<SurveyUserResponse> userResponse;
};

/// A written answer, registered at every end of editing.
class UISurveyOpenQuestion final : public UISurveyQuestion {
public:
    static void Describe(TypeBuilder<UISurveyOpenQuestion>& type);

    void OnSelect(const std::string& text);
    void OnEndEdit(const std::string& text);

    Ref<TextInput> inputField;

protected:
    void GenerateResponses() override;

private:
    std::shared_ptr<SurveyOpenResponseConfig> config;
    std::shared_ptr<SurveyUserResponse> surveyUserResponse;
};

/// A component that carries one answer; no view uses it.
class SurveyChoiceOption final : public Component {
public:
    static void Describe(TypeBuilder<SurveyChoiceOption>& type);
    void Initialize(std::shared_ptr<SurveyUserResponseData> value) { data = std::move(value); }

    std::shared_ptr<SurveyUserResponseData> data;
};

/// A mark for a choice answer's object; it has no behaviour.
class UISurveyChoiceAnswer final : public Component {
public:
    static void Describe(TypeBuilder<UISurveyChoiceAnswer>& type) { type.Base<Component>(); }
};

}  // namespace sw::TindraWeb3SDK::Engagement
