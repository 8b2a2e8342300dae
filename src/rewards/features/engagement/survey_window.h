#pragma once

#include <memory>
#include <string>
#include <vector>

#include "rewards/core/ui/base_window.h"
#include "rewards/features/engagement/survey_records.h"

namespace sw {
class Image;
class Sprite;
class Text;
}  // namespace sw

namespace sw::TindraWeb3SDK {
class CustomButton;
class ProcessingWindow;
}  // namespace sw::TindraWeb3SDK

namespace sw::TindraWeb3SDK::Engagement {

class TimeLeftDisplay;
class UISurveyChoiceQuestion;
class UISurveyOpenQuestion;
class UISurveyQuestion;

/// One survey's row in the earn-more window: its picture, its title and a button to answer it.
class SurveyButton final : public Component {
public:
    static void Describe(TypeBuilder<SurveyButton>& type);

    void Initialize(const std::shared_ptr<SurveyData>& surveyData);
    /// "Completed" and not pressable once the survey is answered, else "Earn now!".
    void UpdateData();
    void OnSurveyImageLoaded(const std::shared_ptr<Sprite>& picture);
    void ShowSurveyWindow();

    /// A picture stands for a texture here, so this is an image rather than a raw image.
    Ref<Image> surveyImage;
    Ref<CustomButton> surveyButton;
    Ref<Text> surveyTitle;
    std::shared_ptr<SurveyData> data;
};

struct SurveyWindowData {
    static void Describe(TypeBuilder<SurveyWindowData>& type);

    /// The survey window shows no countdown.
    Ref<TimeLeftDisplay> timeLeftDisplay;
    Ref<SceneObject> questionsParent;
    Ref<UISurveyChoiceQuestion> choiceQuestionTemplate;
    Ref<UISurveyOpenQuestion> openQuestionTemplate;
};

/// One survey as a column of questions, checked and completed by the surveys manager.
class SurveyWindow final : public BaseWindow<SurveyWindowData> {
public:
    static void Describe(TypeBuilder<SurveyWindow>& type);

    /// Shows this survey's questions, and only them: views of an earlier survey are hidden, and kept for its return.
    void InjectData(const std::shared_ptr<SurveyData>& surveyData);
    void CreateQuestion(const std::string& surveyId, const std::shared_ptr<SurveyQuestionData>& question);
    void Submit();
    void OnInputVerified(bool success, const std::string& surveyId, const std::string& incorrectQuestion,
                         const std::string& message);

    const std::shared_ptr<SurveyData>& Survey() const { return surveyData; }
    const std::vector<Ref<UISurveyQuestion>>& Views() const { return cache; }

protected:
    void Initialize() override { SetIsInitialized(true); }
    void OnEnabled() override;

private:
    Task<> RebuildAtEndOfFrame();
    bool IsCurrent(const UISurveyQuestion& view) const;

    std::shared_ptr<SurveyData> surveyData;
    std::vector<Ref<UISurveyQuestion>> cache;
    Ref<ProcessingWindow> processingWindow;
};

}  // namespace sw::TindraWeb3SDK::Engagement
