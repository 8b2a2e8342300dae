#pragma once

#include <map>
#include <set>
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
    void CreateFracturedVersion();
    void Scatter();

    Ref<SceneObject> fracturedVersionInstance;
    /// The pieces of the fractured copy while it holds together, in the order in which `SetPreShatter` takes them.
    std::vector<Ref<RigidBody>> pieces;
    /// Where each piece lay in the fractured copy, by the piece's identity, which outlasts it.
    std::map<Lifetime, Vec3> initialPositions;
    /// The pieces that `SetPreShatter` has moved.
    std::set<Lifetime> shiftedBodies;
    bool isPreShattered = false;
};

}  // namespace sw::Game
