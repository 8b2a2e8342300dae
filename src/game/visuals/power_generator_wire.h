#pragma once

#include <memory>
#include <vector>

#include "engine/scene/component.h"

namespace sw {
class Material;
class ParticleEmitter;
class Spline;
}  // namespace sw

namespace sw::Game {

class PowerGenerator;

/// Fills the wire to the wheel with the charge, and throws sparks from the tip of the fill.
class PowerGeneratorWire : public Component {
public:
    /// Two objects that swap when the fill passes `distance`. Either may be left out.
    struct DistanceObjectPair {
        static void Describe(TypeBuilder<DistanceObjectPair>& type);

        float distance = 0;
        Ref<SceneObject> activateObject;
        Ref<SceneObject> deactivateObject;
    };

    static void Describe(TypeBuilder<PowerGeneratorWire>& type);

    Ref<PowerGenerator> generator;
    std::shared_ptr<Material> wireMaterial;
    Ref<Spline> wireSpline;
    Ref<ParticleEmitter> wireParticles;
    // The share of the way to the charge that the fill makes up in a second.
    float increaseSpeed = 5;
    float decreaseSpeed = 5;
    std::vector<DistanceObjectPair> distanceObjects;

protected:
    void OnStarted() override;

private:
    void OnFrame() override;
    void OnAddPower();
    void UpdateObjects();

    float targetClipValue = 0;
    float currentClipValue = 0;
    float sparkAmount = 0;
};

}  // namespace sw::Game
