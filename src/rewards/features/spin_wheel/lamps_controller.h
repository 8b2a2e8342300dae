#pragma once

#include <functional>
#include <vector>

#include "base/enum.h"
#include "engine/animation/tween.h"
#include "engine/scene/component.h"

namespace sw {
class Image;
}

namespace sw::TindraWeb3SDK::SpinWheel::UI {

/// `NoneEnabled` is all lamps steadily on, `NoneDisabled` all off.
enum class LampsFlash { Random, All, Sequence, NoneEnabled, NoneDisabled };
SW_DESCRIBE_ENUM(LampsFlash, Random, All, Sequence, NoneEnabled, NoneDisabled)

/// Plays patterns on the ring of lamps around a wheel: the images named "On" below it, in document order.
/// It owns their colour, and whether their objects are active.
class LampsController : public Component {
public:
    static void Describe(TypeBuilder<LampsController>& type);

    void InitializeLamps();
    void StartFlashing();
    /// Stops the pattern, and ends every fade with its callback.
    void CancelTween();
    void DisableAll();
    void EnableAll();
    /// Fades the lamp in and out, over 1.2 times the duration. For one that is lit or unknown it calls back at once.
    void EnableLamp(int i, float lightDuration, std::function<void()> completeCallBack = {});
    bool IndexOk(int i) const { return i >= 0 && i < LampCount(); }
    int EnabledCount() const { return enabledCount; }

    /// A change is noticed when the present cycle ends.
    LampsFlash lampFlash = LampsFlash::Random;

protected:
    void OnStarted() override;
    void OnEnabled() override;
    void OnDisabled() override { CancelTween(); }

private:
    int LampCount() const { return static_cast<int>(lampsOn.size()); }
    Task<> Flash();
    /// Returns the seconds until the next cycle.
    Task<float> PlayCycle();
    float LightRandomLamp();
    void CompleteFades();
    void SetAll(bool lit);

    std::vector<Ref<Image>> lampsOn;
    std::vector<Tween> fades;
    int enabledCount = 0;
    bool cancel = false;
    LampsFlash lampFlashOld = LampsFlash::Random;
    Task<> flashingRoutine;
};

}  // namespace sw::TindraWeb3SDK::SpinWheel::UI
