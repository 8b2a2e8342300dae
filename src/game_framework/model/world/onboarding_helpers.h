#pragma once

#include "game_framework/core/onboarding/onboarding_helper.h"
#include "game_framework/model/resources/resource.h"

namespace sw::KVT {

/// Completes its step once the local player has collected `amountRequired` of `resource` since the step began.
/// The count is not saved.
class OnboardingHelperCollectResources : public BaseOnboardingHelper {
public:
    static void Describe(TypeBuilder<OnboardingHelperCollectResources>& type);

    void OnStarted(Ref<SceneObject> location) override;
    /// Not clamped: more than required gives more than 1.
    float GetPercentage() override;
    virtual void OnCollectResource(const ResourceQuantity& collect);

    ResourceReference resource;
    double amountRequired = 1;
    /// Where the help arrow points; optional.
    Ref<SceneObject> target;
    double amountCollected = 0;

protected:
    void OnCreated() override;
};

/// Completes its step once the local player has handed over `amountRequired` of `resource`.
class OnboardingHelperDepositResources : public OnboardingHelperCollectResources {
public:
    static void Describe(TypeBuilder<OnboardingHelperDepositResources>& type);

    void OnCollectResource(const ResourceQuantity& collect) override;

protected:
    void OnCreated() override;
};

/// Completes its step when the local player comes within `distanceTolerance` of `target`, to which the arrow points.
class OnboardingHelperMoveToTarget : public BaseOnboardingHelper {
public:
    static void Describe(TypeBuilder<OnboardingHelperMoveToTarget>& type);

    void OnStarted(Ref<SceneObject> location) override;

    Ref<SceneObject> target;
    float distanceTolerance = 2;
};

}  // namespace sw::KVT
