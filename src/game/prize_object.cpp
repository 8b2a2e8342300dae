/*
 * Swaps an intact prize for a fractured copy, loosens that copy piece by piece and finally throws
 * the pieces apart. The copy is made on first need and kept until `Scatter` hands it to
 * `RemovePieces`, or `ResetState` destroys it. `Shatter` and `SetPreShatter` both go through
 * `PreparePreShatter`, so either may come first. `ResetState` must run before the prize can be
 * broken again.
 */
#include "game/prize_object.h"

#include "base/random.h"
#include "base/rounding.h"
#include "engine/log/engine_log.h"
#include "engine/physics/rigid_body.h"

namespace sw::Game {
namespace {

constexpr float piecesStaySeconds = 6;
constexpr float longestRemovalGap = 2;

// Not a member: the prize's object is switched off long before its pieces are gone.
Task<> RemovePieces(Ref<SceneObject> fractured, std::vector<Ref<RigidBody>> bodies) {
    // Both parameters are taken by value, so the coroutine's own frame holds them across the
    // waits, whatever the prize does meanwhile.
    co_await GameDelay(piecesStaySeconds);
    Random::Generator().Shuffle(bodies);
    for (const Ref<RigidBody>& body : bodies) {
        // The gaps add up: ten pieces, each waiting 1 second on average, are gone about 16 seconds
        // after the blast.
        co_await GameDelay(Random::Range(0.0f, longestRemovalGap));
        try {
            // A piece may have gone during the waits. Catching inside the loop lets the remaining
            // pieces go even if one fails.
            if (body) body->Object().Destroy();
        } catch (const std::exception& error) {
            EngineLog::Error(std::string("Error destroying rigidbody: ") + error.what());
        }
    }
    try {
        if (fractured) fractured->Destroy();
    } catch (const std::exception& error) {
        EngineLog::Error(std::string("Error destroying original object: ") + error.what());
    }
}

}  // namespace

void PrizeObject::Describe(TypeBuilder<PrizeObject>& type) {
    type.Base<Component>();
    type.Field("normalVersion", &PrizeObject::normalVersion);
    type.Field("fracturedVersionTemplate", &PrizeObject::fracturedVersionTemplate);
    type.Field("explosionSpeed", &PrizeObject::explosionSpeed);
    type.Field("upwardsModifier", &PrizeObject::upwardsModifier);
    type.Field("maxAngularVelocity", &PrizeObject::maxAngularVelocity);
    type.Field("preShatterOffset", &PrizeObject::preShatterOffset);
}

void PrizeObject::PreparePreShatter() {
    if (isPreShattered) return;
    if (normalVersion) normalVersion->SetActive(false);
    if (!fracturedVersionInstance) CreateFracturedVersion();
    fracturedVersionInstance->SetActive(true);
    isPreShattered = true;
}

void PrizeObject::CreateFracturedVersion() {
    fracturedVersionInstance = fracturedVersionTemplate->Copy(&Object(), [](SceneObject& copy) {
        // Kinematic before the copy is switched on, or physics would pull the pieces apart while
        // they should still hold together.
        for (const auto& body : copy.GetComponentsInChildren<RigidBody>(Inactive::Include)) body->isKinematic = true;
    });
    fracturedVersionInstance->SetActive(true);
    for (const auto& body : fracturedVersionInstance->GetComponentsInChildren<RigidBody>()) {
        pieces.push_back(body);
        initialPositions[body->Life()] = body->Object().LocalPosition();
    }
}

void PrizeObject::Shatter() {
    try {
        PreparePreShatter();
        Scatter();
    } catch (const std::exception& error) {
        EngineLog::Error(std::string("Error in PrizeObject.Shatter(): ") + error.what());
    }
}

void PrizeObject::Scatter() {
    fracturedVersionInstance->SetParent({});
    const auto bodies = fracturedVersionInstance->GetComponentsInChildren<RigidBody>();
    if (bodies.empty()) return EngineLog::Warning("No rigidbodies found in fractured version");

    const Vec3 centre = fracturedVersionInstance->Position();
    for (const Ref<RigidBody>& body : bodies) {
        body->isKinematic = false;
        // The speed is the same for each piece, only the direction differs. With the defaults, a
        // piece 1 unit to the side gets (1, 0.5, 0) normalized times 5, about (4.5, 2.2, 0).
        body->velocity = Normalized(body->Object().Position() - centre + Axis::up * upwardsModifier) * explosionSpeed;
        body->angularVelocity = Random::InsideUnitSphere() * maxAngularVelocity;
    }
    // Giving the copy away empties the member, so a later `ResetState` finds nothing to destroy
    // and the pieces fly on.
    RemovePieces(std::exchange(fracturedVersionInstance, {}), bodies);
}

void PrizeObject::SetPreShatter(float dt) {
    PreparePreShatter();
    // Rounded up: with 10 pieces and `dt` 0.75, 2.5 becomes 3. At 1 or above nothing moves.
    int toShift = CeilToInt((1 - dt) * static_cast<float>(pieces.size()));
    Random::Generator().Shuffle(pieces);
    for (const Ref<RigidBody>& piece : pieces) {
        if (toShift <= 0) return;
        // Pieces already moved don't count towards the share, so repeated calls loosen more until
        // none is left.
        if (!piece || shiftedBodies.contains(piece->Life())) continue;
        piece->Object().SetLocalPosition(initialPositions[piece->Life()] +
                                         Random::InsideUnitSphere() * preShatterOffset);
        shiftedBodies.insert(piece->Life());
        --toShift;
    }
}

void PrizeObject::ResetState() {
    if (const auto fractured = std::exchange(fracturedVersionInstance, {})) fractured->Destroy();
    pieces.clear();
    initialPositions.clear();
    shiftedBodies.clear();
    isPreShattered = false;
    if (normalVersion) normalVersion->SetActive(true);
}

}  // namespace sw::Game
