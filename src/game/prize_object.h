#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace sw {
class RigidBody;
}

namespace sw::Game {

/// A jackpot prize: an intact model that gives way to a copy of its fractured form, whose pieces fly apart.
class PrizeObject : public Component {
public:
    static void Describe(TypeBuilder<PrizeObject>& type);

    /// The pieces leave this object, so they outlast a reset, and disappear one by one some seconds later.
    void Shatter();
    /// Swaps the intact model for the fractured one, which still holds together.
    void PreparePreShatter();
    /// Knocks a further share of the pieces, 1 - `dt` of all, slightly out of place.
    void SetPreShatter(float dt);
    void ResetState();

    Ref<SceneObject> normalVersion;
    /// Its pieces are rigid bodies.
    Ref<SceneObject> fracturedVersionTemplate;
    float explosionSpeed = 5;
    float upwardsModifier = 0.5f;
    /// Radians a second.
    float maxAngularVelocity = 5;
    float preShatterOffset = 0.1f;

private:
    struct Piece {
        Ref<RigidBody> body;
        Vec3 initialPosition;
        bool isShifted = false;
    };

    void CreateFracturedVersion();
    void Scatter();

    Ref<SceneObject> fracturedVersionInstance;
    std::vector<Piece> pieces;
    bool isPreShattered = false;
};

}  // namespace sw::Game
