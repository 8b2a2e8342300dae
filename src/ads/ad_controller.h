#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ads/ad_provider.h"

namespace sw::Halvex::Advertisements {

inline constexpr const char* defaultPlacement = "default";

class IAdStateChangeEvents {
public:
    /// May come twice for one prepare.
    Event<> ready;
    Event<> prepareFailed;
    Event<> willShow;
    Event<> showing;
    /// The show's `finished` follows.
    Event<> showFailed;
    Event<> clicked;
    /// Follows the controller's `finished`, for those who do not know its kind.
    Event<AdResultPtr> anyFinished;
};

/// The controller of an ad unit of any kind. Its state is that of its current provider.
/// Callbacks are answered once, perhaps inside the call. Wrap one that captures `this` in `WhileAlive`.
class IAdUnitControllerBase : public virtual IAdState, public IAdStateChangeEvents {
public:
    using PrepareCallback = std::function<void(bool isReady)>;
    using AnyResultCallback = std::function<void(AdResultPtr result)>;

    virtual void Initialize() = 0;
    virtual void Deinitialize() = 0;

    virtual bool IsReady() const = 0;
    virtual bool IsShowing() const = 0;
    virtual const Type& ResultKind() const = 0;
    /// Null between shows.
    virtual AdProviderPtr CurrentProvider() const = 0;
    virtual const AdProviders& Providers() const = 0;

    void Prepare() { Prepare(defaultPlacement); }
    virtual void Prepare(std::string placement) = 0;
    void Prepare(PrepareCallback callback) { Prepare(std::move(callback), defaultPlacement); }
    virtual void Prepare(PrepareCallback callback, std::string placement) = 0;

    void Show(std::string placement = defaultPlacement) { ShowAny({}, std::move(placement)); }
    /// The callback may be empty; its result is never null.
    virtual void ShowAny(AnyResultCallback callback, std::string placement) = 0;

    /// With the outcome of every prepare.
    Event<bool> availabilityChanged;
};

template <class T>
class IAdUnitController : public virtual IAdUnitControllerBase {
public:
    using ResultCallback = std::function<void(std::shared_ptr<T> result)>;

    using IAdUnitControllerBase::Show;
    void Show(ResultCallback callback, std::string placement = defaultPlacement) {
        const auto typed = [callback](const AdResultPtr& result) { callback(std::dynamic_pointer_cast<T>(result)); };
        ShowAny(callback ? AnyResultCallback(typed) : nullptr, std::move(placement));
    }

    /// The end of a show, successful or not, ahead of its callbacks. A banner has one per refresh.
    Event<std::shared_ptr<T>> finished;
};

class IInterstitialController : public virtual IAdUnitController<IInterstitialAdResult> {};

class IRewardedController : public virtual IAdUnitController<IRewardedAdResult> {};

class IBannerController : public virtual IAdUnitController<IBannerAdResult> {
public:
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
};

struct IAdEvent {};
struct FullscreenAdShownEvent : IAdEvent {};
struct FullscreenAdHiddenEvent : IAdEvent {};

/// A controller that implements it hears the ad event `T`.
template <std::derived_from<IAdEvent> T>
class IAdEventHandler {
public:
    virtual ~IAdEventHandler() = default;
    virtual void OnAdEvent(const T& adEvent) = 0;
};

}  // namespace sw::Halvex::Advertisements
