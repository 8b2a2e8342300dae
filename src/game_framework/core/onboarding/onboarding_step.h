#pragma once

#include <string>

#include "base/event.h"
#include "game_framework/core/data/references.h"

namespace sw::KVT {

class OnboardingStep;

struct OnboardingStepReference : BaseComponentTypeReference<OnboardingStep> {
    using BaseComponentTypeReference::BaseComponentTypeReference;
};

/// One link of the chain that guides a new player: not started, then started, then completed for good.
class OnboardingStep : public BaseComponentType {
public:
    static void Describe(TypeBuilder<OnboardingStep>& builder);

    /// Begins a started step again, and does nothing for a completed one. The message follows a second later.
    virtual void Begin(Ref<SceneObject> location = {});
    /// Does nothing unless the step is running.
    virtual void Complete();
    /// Changes the message screen's label without showing it. An empty text is ignored.
    void SetMessage(std::string_view text);

    Json SerializeJSON() const override;
    void DeserializeJSON(const Json& node) override;

    std::string uiMessage;
    bool automaticNextStep = false;
    OnboardingStepReference nextStep;
    bool debug = false;
    /// With the location, which may be absent.
    Event<Ref<SceneObject>> onStarted;
    Event<> onCompleted;
    bool isStarted = false;
    bool isCompleted = false;

private:
    void ShowMessage();
};

/// Saves the steps whenever one begins or completes, and resumes the unfinished ones at the start.
class OnboardingDatabase : public BaseComponentTypeDatabase<OnboardingStep> {
public:
    static void Describe(TypeBuilder<OnboardingDatabase>& type);

    static bool IsAllOnboardingCompleted();

    void DeserializeJSON(const Json& node) override;
    Json SerializeJSON() const override;
    void Load() override;
    void Save() override;
    void SaveOnStart(Ref<SceneObject> /*location*/) { Save(); }

    bool automaticallyBeginOnboarding = false;
    OnboardingStepReference firstStep;

protected:
    void OnCreated() override;
    void OnStarted() override;
};

}  // namespace sw::KVT
