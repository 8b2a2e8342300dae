/*
 * Stands in for real ad sources with outcomes that a test sets beforehand. Prepare and Show read
 * their scripted answer and step through the ad states at once, while FinishLoading and Close let
 * the test make the later steps itself. Attempts and placements are recorded for checking, and
 * ProviderOf digs a provider out of a controller.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "ads/ad_provider.h"
#include "ads/state_event_base.h"
#include "base/clock.h"

// Ad sources that a test steers. Register one, or hand it to a selector.
namespace sw::test {

// Silence stops halfway: Prepare stays at Preparing until FinishLoading, and Show stays at
// WillShow.
enum class Answer { Succeed, Fail, Silence, Throw };

/// Answers inside `Prepare` and `Show`. A show that succeeds stays up until `Close`.
template <class T, class Result>
class ScriptedProvider : public Halvex::Advertisements::StateEventBase,
                         public Halvex::Advertisements::IAdUnitProvider<T>,
                         public Halvex::Advertisements::IHideableAdProvider {
    using AdState = Halvex::Advertisements::AdState;

public:
    static void Describe(TypeBuilder<ScriptedProvider>& type) {
        type.template Base<Halvex::Advertisements::IAdUnitProvider<T>>();
    }

    void Initialize() override {}
    void Deinitialize() override {}
    bool IsReady() const override { return isLoaded; }
    double ExpectedRevenue() const override { return revenue; }
    std::shared_ptr<T> CurrentResult() override { return result; }
    // Takes the ad down without a state change, unlike Close, which reports Finished.
    void Hide() override { isUp = false; }

    void Prepare(std::string) override {
        if (isLoaded) return;
        // Noted before the scripted answer, so failed and throwing attempts count as well. A call
        // while an ad is loaded does not.
        loadTimes.push_back(Clock::RealTime());
        if (onPrepare == Answer::Throw) throw Error("Scripted failure");
        SetState(AdState::Preparing);
        if (onPrepare == Answer::Succeed) FinishLoading();
        if (onPrepare == Answer::Fail) SetState(AdState::PrepareFailed);
    }

    void Show(std::string placement) override {
        // Throws before anything is recorded, so the placement is not listed and the loaded ad
        // remains.
        if (onShow == Answer::Throw) throw Error("Scripted failure");
        shownPlacements.push_back(placement);
        result = std::make_shared<Result>(placement);
        // The ad is used up even if the show then fails. Cleared before the first state change, so
        // that a Prepare made in response is not turned away.
        isLoaded = false;
        SetState(AdState::WillShow);
        if (onShow == Answer::Fail) SetState(AdState::ShowFailed);
        if (onShow != Answer::Succeed) return;
        // Success is set before Showing is reported, so whoever reacts to that state already finds
        // it in the result.
        isUp = result->wasSuccess = true;
        SetState(AdState::Showing);
    }

    void FinishLoading() {
        // Set ahead of the state change, so that IsReady is true by the time Ready is reported.
        isLoaded = true;
        SetState(AdState::Ready);
    }

    void Close() {
        isUp = false;
        SetState(AdState::Finished);
    }

    Answer onPrepare = Answer::Succeed;
    Answer onShow = Answer::Succeed;
    bool isLoaded = false;
    bool isUp = false;
    double revenue = 0;
    std::vector<double> loadTimes;
    std::vector<std::string> shownPlacements;
    std::shared_ptr<T> result;
};

template <class T, class Result>
class ScriptedCrossPromo final : public ScriptedProvider<T, Result>,
                                 public Halvex::Advertisements::ICrossPromoProvider {
public:
    static void Describe(TypeBuilder<ScriptedCrossPromo>& type) {
        type.template Base<ScriptedProvider<T, Result>, ICrossPromoProvider>();
    }

    // A repeated key keeps its last value.
    void AddTrackingParameter(std::string key, std::string value) override { trackingParameters[key] = value; }

    std::map<std::string, std::string> trackingParameters;
};

/// The controller's first provider of that class.
template <class Provider>
Provider& ProviderOf(const auto& controller) {
    for (const auto& provider : controller.Providers()) {
        // The cast also matches derived classes: asking for a ScriptedProvider can return a
        // ScriptedCrossPromo of the same types. The controller still owns what is returned.
        if (auto* found = dynamic_cast<Provider*>(provider.get())) return *found;
    }
    throw Error("The controller has no such provider.");
}

}  // namespace sw::test
