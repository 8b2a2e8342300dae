#pragma once

#include <memory>

#include "base/event.h"
#include "game_framework/core/singletons.h"

namespace sw {
class Camera;
}

namespace sw::KVT {
struct TimedUpgrade;
}

namespace sw::Game {

/// Holds the charge that the player taps up and spends on a spin. Under the "autoclick" boost it taps itself.
class PowerGenerator : public KVT::SafeInstancedComponent<PowerGenerator> {
public:
    static void Describe(TypeBuilder<PowerGenerator>& type);

    /// One tap's worth; nothing while it is not interactible.
    void AddPower();
    void ResetPower();
    /// Only announces the spending: the charge stays until the next reset.
    void UsePower();

    bool IsReady() const { return currentPower >= maxPower; }
    float GetCurrentPower() const { return currentPower; }
    /// From 0 to 1.
    float ChargeFraction() const { return Clamp01(currentPower / maxPower); }
    float MaxPower() const { return maxPower; }
    void SetMaxPower(float value) { maxPower = std::max(value, 0.0f); }

    /// The last tap may carry it past the maximum.
    float currentPower = 0;
    bool isInteractible = false;

    Event<> onReset;
    /// With the amount that was added.
    Event<float> onAddPower;
    Event<> onReady;
    Event<> onUse;
    /// For scene files; follows `onAddPower`.
    Event<> onTapped;

protected:
    void OnStarted() override;

private:
    void OnFrame() override;

    float maxPower = 1;
    std::shared_ptr<KVT::TimedUpgrade> autoclick;
    float lastTick = 0;
};

/// Turns presses on its own object's collider into power.
class TapCollector : public Component {
public:
    static void Describe(TypeBuilder<TapCollector>& type);

    Ref<PowerGenerator> generator;

protected:
    void OnStarted() override;

private:
    void OnFrame() override;

    Ref<Camera> mainCamera;
};

}  // namespace sw::Game
