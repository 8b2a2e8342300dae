#pragma once

#include <memory>
#include <vector>

#include "engine/render/light.h"
#include "engine/render/material.h"

namespace sw::Game {

class PowerGenerator;

/// Flickers a light harder as the charge grows, and pulses it while the charge is full.
class PowerGeneratorLightController : public Component {
public:
    static void Describe(TypeBuilder<PowerGeneratorLightController>& type);

    /// Aims at this moment's intensity of the full charge.
    void PulseLight();

    Ref<PowerGenerator> powerGenerator;
    Ref<Light> pointLight;
    float minIntensity = 0.5f;
    float maxIntensity = 1.5f;
    /// The share of the way to the target intensity that is made up in a second.
    float flickerSpeed = 2;
    /// Scales the flickering, not the pulse.
    float powerFlickerIntensity = 0.5f;
    float finalLightIntensity = 2;
    float finalLightPulseMultiplier = 0.2f;
    /// Radians a second.
    float finalLightPulseSpeed = 1;

protected:
    void OnStarted() override;

private:
    void OnFrame() override;
    void OnAddPower();
    void OnReset();
    float ChargedIntensity() const;

    bool isAtFullPower = false;
    float targetIntensity = 0;
    float initialIntensity = 0;
};

/// Makes groups of meshes glow one after another, at even steps of the charge.
class SceneLights : public Component {
public:
    struct LightGroup {
        static void Describe(TypeBuilder<LightGroup>& type);

        Ref<SceneObject> groupObject;
        std::vector<std::shared_ptr<Material>> materials;
        bool isActive = false;
        float activationPower = 0;
    };

    static void Describe(TypeBuilder<SceneLights>& type);

    Ref<PowerGenerator> generator;
    Color lightColor;
    /// Has no effect: a glow rises from nothing.
    float minIntensity = 1;
    float maxIntensity = 3;
    std::vector<LightGroup> lightGroups;

protected:
    void OnStarted() override;

private:
    void OnAddPower();
    void OnReset();
    void SetEmission(const LightGroup& group, float intensity) const;
};

}  // namespace sw::Game
