/*
 * Holds the surveys, the player's answers and the completed list, and replies to the views through
 * callbacks. GetActiveSurveys fills the current list, where later calls look a survey up by id.
 * RegisterInput merges each change into one response per question, and VerifyUserInput checks
 * those responses in question order. SubmitSurvey does no check itself, so it must follow a
 * successful verification; it moves the survey from current to completed. Pictures load in a
 * coroutine that falls back to the default one.
 */
#include "rewards/features/engagement/surveys_manager.h"

#include <algorithm>

#include "base/format.h"
#include "base/text.h"
#include "engine/log/engine_log.h"
#include "engine/net/http.h"
#include "engine/render/picture_budget.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene.h"
#include "rewards/core/settings.h"

namespace sw::TindraWeb3SDK::Engagement {
namespace {

constexpr auto somethingWentWrong = "Sorry, something went wrong. Please try again later";

/// The data files cannot know the platform's address, which is a setting: their pictures are relative to it.
std::string AddressOf(const std::string& url) {
    if (url.empty() || url.contains("://")) return url;
    // Joined as they are, with no slash added, so one of the two must bring it.
    return TindraWeb3Settings::BaseUrl() + url;
}

// Reads each entry without a null test: RegisterInput stores no null response, and no more than
// one per question.
std::shared_ptr<SurveyUserResponse> FindResponse(const std::vector<std::shared_ptr<SurveyUserResponse>>& responses,
                                                 std::string_view questionId) {
    const auto found = std::ranges::find_if(
        responses, [&](const std::shared_ptr<SurveyUserResponse>& each) { return each->questionId == questionId; });
    return found == responses.end() ? nullptr : *found;
}

/// The message of the question's failure, or "" when it passes.
std::string Check(const SurveyQuestionData& question, const SurveyUserResponse* response) {
    const std::string& text = question.question;
    const SurveyUserResponseData* data = response ? response->response.get() : nullptr;
    if (const auto* choice = dynamic_cast<const SurveyChoiceOptionConfig*>(question.config.get())) {
        if (choice->minToChoose <= 0) return {};
        if (!response) return Format("Required choice question '{0}' was not answered", text);
        const auto* chosen = dynamic_cast<const UserChoiceResponseData*>(data);
        if (!chosen) return Format("Expected choice response for question '{0}'", text);
        // With a minToChoose of 2, {0} has size 1 and fails, while {0, 3} passes. When every
        // option was turned off again the response still exists but is empty, so the player gets
        // this message and not the one for an unanswered question.
        if (std::ssize(chosen->selectedIndices) < choice->minToChoose) {
            return Format("Too few options chosen for question '{0}'", text);
        }
        return {};
    }
    if (const auto* open = dynamic_cast<const SurveyOpenResponseConfig*>(question.config.get())) {
        if (open->minLength <= 0) return {};
        if (!response) return Format("Required open question '{0}' was not answered.", text);
        const auto* written = dynamic_cast<const UserOpenResponseData*>(data);
        if (!written) return Format("Expected response for question '{0}'", text);
        // Counts characters, not bytes: "é" can take two bytes in UTF-8 but is one character, too
        // short for a minLength of 2. The cast cannot wrap, since 0 and less returned above.
        if (Utf8Length(written->text) < static_cast<std::size_t>(open->minLength)) {
            return Format("Answer for question '{0}' is too short", text);
        }
        return {};
    }
    EngineLog::Warning(Format("Unhandled config type for question '{0}'", text));
    return {};
}

}  // namespace

void SurveysManager::Describe(TypeBuilder<SurveysManager>& type) {
    type.Base<Component>();
    type.Field("defaultSurveyImage", &SurveysManager::defaultSurveyImage);
    type.Field("fakeSurveys", &SurveysManager::fakeSurveys);
}

void SurveysManager::OnCreated() {
    // A second manager removes itself before it is kept across loads or announced, so the first
    // one and its answers stay in use.
    if (instance) return Object().Destroy();
    instance = this;
    // Answers and completions last while the app runs, across scenes.
    Scenes::KeepAcrossLoads(Object());
    InstanceCreated.Raise();
}

void SurveysManager::OnStarted() {
    Initialize();
}

void SurveysManager::OnDestroyed() {
    Deinitialize();
    // A rejected duplicate is destroyed too, and must not clear the pointer to the first.
    if (instance == this) instance = nullptr;
}

void SurveysManager::Initialize() {
    // The quit step reaches every component by itself; there is nothing to let go of at quit.
    isInitialized = true;
}

void SurveysManager::Deinitialize() {
    isInitialized = false;
}

void SurveysManager::GetActiveSurveys(const SurveysCallback& callback) {
    if (currentSurveys.empty()) currentSurveys = fakeSurveys;
    if (callback) callback(currentSurveys, completedSurveys);
}

std::shared_ptr<SurveyData> SurveysManager::FindCurrent(std::string_view surveyId) const {
    const auto found = std::ranges::find_if(
        currentSurveys, [&](const std::shared_ptr<SurveyData>& survey) { return survey && survey->id == surveyId; });
    return found == currentSurveys.end() ? nullptr : *found;
}

void SurveysManager::VerifyUserInput(const std::string& surveyId, const VerifyCallback& callback) {
    const auto survey = FindCurrent(surveyId);
    if (!survey) {
        EngineLog::Warning("Survey data is missing.");
        if (callback) callback(false, surveyId, {}, somethingWentWrong);
        return;
    }
    // Makes an empty list when nothing was registered, so each question is then checked as
    // unanswered.
    const auto& responses = userResponses[surveyId];
    for (const auto& question : survey->questions) {
        if (!question) continue;
        const auto response = FindResponse(responses, question->id);
        // The first failure ends the check: if the second and third of three questions are
        // unanswered, only the second is reported.
        if (std::string message = Check(*question, response.get()); !message.empty()) {
            if (callback) callback(false, surveyId, question->id, message);
            return;
        }
    }
    if (callback) callback(true, surveyId, {}, "Thank you for completing the survey!");
}

void SurveysManager::RegisterInput(const std::string& surveyId, bool isOn,
                                   const std::shared_ptr<SurveyUserResponse>& response) {
    if (!response || !response->response || response->questionId.empty() || !FindCurrent(surveyId)) return;
    auto& responses = userResponses[surveyId];
    const auto registered = FindResponse(responses, response->questionId);
    if (!registered) {
        // The first answer is kept as the object itself, not as a copy. Turning off an option of a
        // question with no response changes nothing.
        if (isOn) responses.push_back(response);
        return;
    }
    auto* had = registered->response.get();
    if (auto* choices = dynamic_cast<UserChoiceResponseData*>(had)) {
        if (const auto* change = dynamic_cast<const UserChoiceResponseData*>(response->response.get())) {
            // Walks a copy, because the change and the stored response may be the same object, and
            // erasing would then spoil the loop. From {0}, turning on {2} gives {0, 2}, and
            // turning off {0} then gives {2}.
            for (const std::int32_t index : std::vector(change->selectedIndices)) {
                if (!isOn) {
                    std::erase(choices->selectedIndices, index);
                } else if ((std::ranges::find(choices->selectedIndices, index)) == choices->selectedIndices.end()) {
                    choices->selectedIndices.push_back(index);
                }
            }
            return;
        }
    }
    if (auto* written = dynamic_cast<UserOpenResponseData*>(had)) {
        if (const auto* change = dynamic_cast<const UserOpenResponseData*>(response->response.get())) {
            written->text = change->text;
            return;
        }
    }
    EngineLog::Warning(Format("Unhandled response type for question '{0}'.", response->questionId));
}

void SurveysManager::SubmitSurvey(const std::string& surveyId) {
    // This pointer keeps the record alive between its removal from one list and its arrival in the
    // other.
    const auto survey = FindCurrent(surveyId);
    if (!survey) return;
    std::erase(currentSurveys, survey);
    completedSurveys.push_back(survey);
    // Raised after both lists have changed, so a listener that asks IsSurveyCompleted gets the new
    // state.
    SurveyUpdated.Raise();
}

bool SurveysManager::IsSurveyCompleted(const std::string& surveyId) const {
    return std::ranges::any_of(completedSurveys,
                               [&](const std::shared_ptr<SurveyData>& survey) { return survey->id == surveyId; });
}

// Null means that nothing was registered or verified for this survey; after a verification the
// list exists but can be empty.
const std::vector<std::shared_ptr<SurveyUserResponse>>* SurveysManager::ResponsesOf(const std::string& surveyId) const {
    const auto found = userResponses.find(surveyId);
    return found == userResponses.end() ? nullptr : &found->second;
}

void SurveysManager::GetSurveyImage(const std::string& surveyId, ImageCallback callback) {
    if (const auto survey = FindCurrent(surveyId)) {
        LoadSurveyImage(survey->imageUrl, std::move(callback));
        return;
    }
    if (callback) callback(defaultSurveyImage);
}

// Takes its arguments by value, so the coroutine holds its own copies while it waits; a reference
// to the survey's imageUrl might not last that long.
Task<> SurveysManager::LoadSurveyImage(std::string url, ImageCallback callback) {
    // Replaced only by a decoded picture, so after a failed request or an exception the callback
    // still gets the default.
    std::shared_ptr<Sprite> picture = defaultSurveyImage;
    try {
        const HttpResponse response =
            co_await Http::Send({.url = AddressOf(url), .maxResponseBytes = PictureBudget::maxFileBytes});
        if (response.Succeeded()) {
            picture = Sprite::FromTexture(PictureBudget::Decode(response.body));
        } else {
            EngineLog::Warning(Format("Failed to load survey image from {0}: {1}", url, response.error));
        }
    } catch (const std::exception& error) {
        EngineLog::Warning(Format("Error parsing survey image from {0}: {1}", url, error));
    }
    // Stands outside the try block, so an exception from the callback is not logged as a picture
    // error.
    if (callback) callback(picture);
}

}  // namespace sw::TindraWeb3SDK::Engagement
