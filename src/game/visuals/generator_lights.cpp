/*
 * Lights the scene by the generator's charge, in two separate components. The first picks a new
 * random target for one light in each frame, within a range that widens with the charge, and eases
 * the light towards it; at full charge a sine wave sets the target until the reset. The second
 * gives each group of meshes a threshold of power at the start and fades its emission in once the
 * charge gets there. A reset puts all groups out together.
 */
#include "game/visuals/generator_lights.h"

#include <cmath>

#include "base/clock.h"
#include "base/random.h"
#include "engine/animation/tween.h"
#include "engine/log/engine_log.h"
#include "engine/render/renderer.h"
#include "game/power_generator.h"

namespace sw::Game {
namespace {

constexpr float glowSeconds = 1;

}  // namespace

void PowerGeneratorLightController::Describe(TypeBuilder<PowerGeneratorLightController>& type) {
    using Self = PowerGeneratorLightController;
    type.Base<Component>();
    type.Field("powerGenerator", &Self::powerGenerator);
    type.Field("pointLight", &Self::pointLight);
    type.Field("minIntensity", &Self::minIntensity);
    type.Field("maxIntensity", &Self::maxIntensity);
    type.Field("flickerSpeed", &Self::flickerSpeed);
    type.Field("powerFlickerIntensity", &Self::powerFlickerIntensity);
    type.Field("finalLightIntensity", &Self::finalLightIntensity);
    type.Field("finalLightPulseMultiplier", &Self::finalLightPulseMultiplier);
    type.Field("finalLightPulseSpeed", &Self::finalLightPulseSpeed);
}

void PowerGeneratorLightController::OnStarted() {
    // Nothing is subscribed in this case, and OnFrame makes the same check, so the component stays
    // idle.
    if (!powerGenerator || !pointLight) return EngineLog::Error("References to PowerGenerator or Light are missing.");
    powerGenerator->onAddPower.Subscribe(this, &PowerGeneratorLightController::OnAddPower);
    // Stays set until the reset, so the pulse does not depend on asking the generator each frame.
    powerGenerator->onReady.Subscribe(this, [this] { isAtFullPower = true; });
    powerGenerator->onReset.Subscribe(this, &PowerGeneratorLightController::OnReset);
    targetIntensity = initialIntensity = pointLight->intensity;
}

void PowerGeneratorLightController::OnFrame() {
    if (!powerGenerator || !pointLight) return;
    if (isAtFullPower) {
        PulseLight();
    } else {
        // With the defaults, an empty charge gives a range of 0.5 to 0.5, so the target holds
        // still at 0.25. At half charge the upper end is 1, and the target jumps between 0.25 and
        // 0.5.
        targetIntensity = Random::Range(minIntensity, ChargedIntensity()) * powerFlickerIntensity;
    }
    // The easing turns targets that jump every frame into a soft flicker.
    pointLight->intensity = Lerp(pointLight->intensity, targetIntensity, Clock::DeltaTime() * flickerSpeed);
}

void PowerGeneratorLightController::PulseLight() {
    const auto swing = static_cast<float>(std::sin(Clock::GameTime() * finalLightPulseSpeed));
    // The defaults swing the target between 1.8 and 2.2.
    targetIntensity = finalLightIntensity + finalLightPulseMultiplier * swing;
}

void PowerGeneratorLightController::OnAddPower() {
    if (!isAtFullPower) targetIntensity = ChargedIntensity();
}

void PowerGeneratorLightController::OnReset() {
    isAtFullPower = false;
    targetIntensity = initialIntensity;
}

float PowerGeneratorLightController::ChargedIntensity() const {
    return Lerp(minIntensity, maxIntensity, powerGenerator->ChargeFraction());
}

void SceneLights::LightGroup::Describe(TypeBuilder<LightGroup>& type) {
    // Only the object is described; OnStarted fills in the materials and the threshold.
    type.Field("groupObject", &LightGroup::groupObject);
}

void SceneLights::Describe(TypeBuilder<SceneLights>& type) {
    type.Base<Component>();
    type.Field("generator", &SceneLights::generator);
    type.Field("lightColor", &SceneLights::lightColor);
    type.Field("minIntensity", &SceneLights::minIntensity);
    type.Field("maxIntensity", &SceneLights::maxIntensity);
    type.Field("lightGroups", &SceneLights::lightGroups);
}

void SceneLights::OnStarted() {
    generator->onAddPower.Subscribe(this, &SceneLights::OnAddPower);
    generator->onReset.Subscribe(this, &SceneLights::OnReset);

    float rank = 0;
    for (LightGroup& group : lightGroups) {
        for (const auto& renderer : group.groupObject->GetComponentsInChildren<MeshRenderer>()) {
            std::ranges::copy(renderer->OwnMaterials(), std::back_inserter(group.materials));
        }
        // The rank is raised before use, so no group has a threshold of 0 and the last one lights
        // at full charge. A maximum of 100 and four groups give 25, 50, 75 and 100.
        group.activationPower = generator->MaxPower() / static_cast<float>(lightGroups.size()) * ++rank;
    }
    // Puts every group out at the start, whatever emission its materials came with.
    OnReset();
}

void SceneLights::OnAddPower() {
    for (std::size_t i = 0; i < lightGroups.size(); ++i) {
        LightGroup& group = lightGroups[i];
        // One gain can light several groups: with thresholds of 25 and 50, going from 20 to 60
        // starts both. The flag keeps later gains from starting a glow again.
        if (group.isActive || group.activationPower > generator->currentPower) continue;
        group.isActive = true;
        // The tween keeps the index and finds the group anew at each step, so it holds no
        // reference into the vector.
        Tween::Value(this, 0, maxIntensity, glowSeconds, [this, i](float k) { SetEmission(lightGroups.at(i), k); });
    }
}

void SceneLights::OnReset() {
    // Must come first, or a glow still rising would light its group again after it was put out.
    Tween::StopAll(this);
    for (LightGroup& group : lightGroups) {
        group.isActive = false;
        SetEmission(group, 0);
    }
}

void SceneLights::SetEmission(const LightGroup& group, float intensity) const {
    for (const auto& material : group.materials) {
        // An intensity of 0 writes black, so a group goes dark while its keyword stays on.
        material->SetColor("_EmissionColor", lightColor * intensity);
        material->EnableKeyword("_EMISSION");
    }
}

}  // namespace sw::Game
