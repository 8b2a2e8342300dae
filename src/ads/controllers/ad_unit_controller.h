#pragma once

#include "ads/controllers/ad_unit_controller_base.h"

namespace sw::Halvex::Advertisements {

/// Takes prepare and show requests, and turns the current provider's states into events and answers.
///
/// Every show ends exactly once for its caller. One that arrives while another is selecting joins it; one that arrives
/// while a full-screen ad of this unit is open gets a failed result at once, and raises no event.
class AnyAdUnitController : public AdUnitControllerBase {
public:
    /// The mark on a controller class whose text is the full name of the result interface that it serves.
    static constexpr const char* resultKindMark = "AdResultKind";
    /// A provider that has neither displayed its ad nor failed by then has failed.
    static constexpr double displayTimeoutSeconds = 10;

    bool IsReady() const override;
    bool IsShowing() const override { return isCurrentlyShowing; }

    using IAdUnitControllerBase::Prepare;
    void Prepare(std::string placement) override;
    void Prepare(PrepareCallback callback, std::string placement) override;
    void ShowAny(AnyResultCallback callback, std::string placement) override;

    /// A prepare starts while no ad is on screen.
    Event<> preparing;

protected:
    /// Follows the show's selection pass.
    virtual void ShowInternal(std::string placement);
    virtual bool RefusesShow() const { return isShowOpen || isCurrentlyShowing; }
    /// Raises `finished`.
    virtual void InvokeFinished(const AdResultPtr& result) = 0;

    void StateChangedHandler(AdState newState) override;
    void HandleFinish(AdResultPtr result) override;
    void HandleShowFailed(const std::string& reason) override;

    /// Never null, and marked with the current provider's class.
    AdResultPtr CompleteResult(AdResultPtr result) const;
    /// Tells the selector, the listeners and the waiting callbacks, none of which can keep it from the others.
    void SendResult(const AdResultPtr& result);

private:
    static constexpr int shortestRetryDelayMs = 500;
    static constexpr int retryDelayBoundMs = 240000;

    Task<> RunPrepare(std::string placement);
    Task<> ShowAsync(std::string placement);
    Task<> WatchDisplay(int show);
    bool IsOpen(int show) const { return isShowOpen && show == showCount; }
    void OnPrepareFailed();
    void OnReady();
    Task<> RunDelayedExecutions();
    Task<> DelayedPrepareCall(std::string placement);

    std::vector<AnyResultCallback> resultCallbacks;
    Task<> prepareTask;
    int showCount = 0;
    int retryDelayInterval = shortestRetryDelayMs;
    /// The unit became ready while its ad was on screen.
    bool isReadyDeferred = false;
};

/// The base of the controller for the result interface `T`. Name it in the derived class's `Describe`.
template <class T>
class AdUnitController : public AnyAdUnitController, public virtual IAdUnitController<T> {
public:
    static void Describe(TypeBuilder<AdUnitController>& type) {
        type.template Base<AnyAdUnitController>().Mark(resultKindMark, TypeOf<T>().FullName());
    }

    const Type& ResultKind() const final { return TypeOf<T>(); }

private:
    const Type& ProviderInterface() const final { return TypeOf<IAdUnitProvider<T>>(); }
    void InvokeFinished(const AdResultPtr& result) final { this->finished.Raise(std::dynamic_pointer_cast<T>(result)); }
};

}  // namespace sw::Halvex::Advertisements
