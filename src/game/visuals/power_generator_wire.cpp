/*
 * Shows the charge as a fill that creeps along a wire, with sparks at its front and objects that
 * switch as it passes them. Generator events only set the target fill and the spark rate; OnFrame
 * does the moving. The current fill is the one value behind the material, the place of the sparks
 * and the switched objects, which keeps the three in step.
 */
#include "game/visuals/power_generator_wire.h"

#include "base/clock.h"
#include "engine/particles/particle_emitter.h"
#include "engine/render/material.h"
#include "engine/render/spline.h"
#include "game/power_generator.h"

namespace sw::Game {
namespace {

constexpr std::string_view fillProperty = "_Clip";
/// Sparks a second just after a tap; they die away in a second.
constexpr float fullSparkRate = 15;

}  // namespace

void PowerGeneratorWire::DistanceObjectPair::Describe(TypeBuilder<DistanceObjectPair>& type) {
    type.Field("distance", &DistanceObjectPair::distance);
    type.Field("activateObject", &DistanceObjectPair::activateObject);
    type.Field("deactivateObject", &DistanceObjectPair::deactivateObject);
}

void PowerGeneratorWire::Describe(TypeBuilder<PowerGeneratorWire>& type) {
    type.Base<Component>();
    type.Field("generator", &PowerGeneratorWire::generator);
    type.Field("wireMaterial", &PowerGeneratorWire::wireMaterial);
    type.Field("wireSpline", &PowerGeneratorWire::wireSpline);
    type.Field("wireParticles", &PowerGeneratorWire::wireParticles);
    type.Field("increaseSpeed", &PowerGeneratorWire::increaseSpeed);
    type.Field("decreaseSpeed", &PowerGeneratorWire::decreaseSpeed);
    type.Field("distanceObjects", &PowerGeneratorWire::distanceObjects);
}

void PowerGeneratorWire::OnStarted() {
    generator->onAddPower.Subscribe(this, &PowerGeneratorWire::OnAddPower);
    // Only the target drops, so the wire drains over the following frames at decreaseSpeed.
    generator->onReset.Subscribe(this, [this] { targetClipValue = 0; });
    // Starts from the fill the material already has, so the wire moves on from what it shows.
    currentClipValue = wireMaterial->GetFloat(fillProperty);
    // Needed once here, since OnFrame updates the objects only while the fill differs from its
    // target.
    UpdateObjects();
}

void PowerGeneratorWire::OnAddPower() {
    // Set, not added, so quick taps keep the rate at its full value and never above it.
    sparkAmount = fullSparkRate;
    targetClipValue = generator->ChargeFraction();
}

void PowerGeneratorWire::OnFrame() {
    const float seconds = Clock::DeltaTime();
    if (targetClipValue != currentClipValue) {
        const float speed = targetClipValue > currentClipValue ? increaseSpeed : decreaseSpeed;
        // Covers a share of the remaining gap: from 0.2 towards 0.6, at a speed of 2 and a frame
        // of 0.1 seconds, it moves 0.08 to 0.28, and slows as it gets closer.
        currentClipValue = Lerp(currentClipValue, targetClipValue, speed * seconds);
        wireMaterial->SetFloat(fillProperty, currentClipValue);
        UpdateObjects();
    }
    wireParticles->Object().SetPosition(wireSpline->PositionAt(currentClipValue));
    wireParticles->rate = sparkAmount;
    // Lowered after use, so the first frame after a tap has the full 15; half a second later it is
    // down to 7.5.
    sparkAmount = std::max(0.0f, sparkAmount - fullSparkRate * seconds);
}

void PowerGeneratorWire::UpdateObjects() {
    for (const DistanceObjectPair& pair : distanceObjects) {
        // Works in both directions: a pair at 0.5 switches over when the fill reaches 0.5 and back
        // when it drains below. Either object of a pair may be left unset.
        const bool isReached = currentClipValue >= pair.distance;
        if (pair.activateObject) pair.activateObject->SetActive(isReached);
        if (pair.deactivateObject) pair.deactivateObject->SetActive(!isReached);
    }
}

}  // namespace sw::Game
