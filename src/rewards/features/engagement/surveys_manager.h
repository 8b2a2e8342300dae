#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/event.h"
#include "engine/scene/component.h"
#include "rewards/features/engagement/survey_records.h"

namespace sw {
class Sprite;
}

namespace sw::TindraWeb3SDK::Engagement {

/// Holds the surveys of its data file, the player's answers to them and which were completed since the app started.
/// Nothing is sent, granted or stored: every launch starts afresh.
class SurveysManager final : public Component {
public:
    using SurveyList = std::vector<std::shared_ptr<SurveyData>>;
    using SurveysCallback = std::function<void(const SurveyList& current, const SurveyList& completed)>;
    /// (success, survey id, failing question's id or "", message).
    using VerifyCallback = std::function<void(bool, const std::string&, const std::string&, const std::string&)>;
    using ImageCallback = std::function<void(const std::shared_ptr<Sprite>&)>;

    static void Describe(TypeBuilder<SurveysManager>& type);
    static Ref<SurveysManager> Instance() { return instance; }
    static inline Event<> InstanceCreated;

    /// Refills the current surveys from the data file whenever none is left. The lists are the manager's own.
    void GetActiveSurveys(const SurveysCallback& callback);
    /// Checks the answers in question order and calls back once, at once.
    void VerifyUserInput(const std::string& surveyId, const VerifyCallback& callback);
    /// Merges one change: the choices of `response` switched on or off, or an open answer's new text.
    void RegisterInput(const std::string& surveyId, bool isOn, const std::shared_ptr<SurveyUserResponse>& response);
    void SubmitSurvey(const std::string& surveyId);
    bool IsSurveyCompleted(const std::string& surveyId) const;
    /// The current survey's picture, or the default picture at once.
    void GetSurveyImage(const std::string& surveyId, ImageCallback callback);
    /// Downloads afresh every time; the default picture stands in for one that cannot be had.
    Task<> LoadSurveyImage(std::string url, ImageCallback callback);

    bool IsInitialized() const { return isInitialized; }
    const std::vector<std::shared_ptr<SurveyUserResponse>>* ResponsesOf(const std::string& surveyId) const;

    /// A picture stands for a texture here: downloads and art both become sprites.
    std::shared_ptr<Sprite> defaultSurveyImage;
    SurveyList fakeSurveys;
    Event<> SurveyUpdated;

protected:
    void OnCreated() override;
    void OnStarted() override;
    void OnDestroyed() override;
    void OnQuit() override {}

private:
    void Initialize();
    void Deinitialize();
    std::shared_ptr<SurveyData> FindCurrent(std::string_view surveyId) const;

    static inline Ref<SurveysManager> instance;
    std::map<std::string, std::vector<std::shared_ptr<SurveyUserResponse>>, std::less<>> userResponses;
    SurveyList currentSurveys;
    SurveyList completedSurveys;
    bool isInitialized = false;
};

}  // namespace sw::TindraWeb3SDK::Engagement
