/*
 * Keeps a wheel segment's prize and its label in step, and plays the effects of a hit. Every
 * change of the prize goes through SetCoins, which redraws the label.
 */
#include "rewards/features/spin_wheel/sector.h"

#include <algorithm>

#include "base/format.h"
#include "engine/scene/timed_destroy.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace sw::TindraWeb3SDK::SpinWheel::UI {
void Sector::Describe(TypeBuilder<Sector>& type) {
    type.Base<Component>();
    // Described as a property, so a value set this way is also clamped and shown.
    type.Property("coins", &Sector::Coins, &Sector::SetCoins);
    type.Field("bigWin", &Sector::bigWin);
    type.Field("hitTemplates", &Sector::hitTemplates);
    type.Field("destroyTime", &Sector::destroyTime);
    type.Field("hitEvent", &Sector::hitEvent);
    type.Field("hitSound", &Sector::hitSound);
    type.Field("text", &Sector::Text);
    type.Field("sprite", &Sector::Sprite);
    type.Field("winGlow", &Sector::WinGlow);
}

void Sector::SetCoins(double value) {
    coins = std::max(0.0, value);
    RefreshText();
}

void Sector::RefreshText() {
    // The picture gives way to the number, even when there is no text to show it.
    if (Sprite) Sprite->Object().SetActive(false);
    if (!Text) return;
    Text->Object().SetActive(true);
    Text->SetText(Format("{0:N0}", coins));
}

void Sector::PlayHit(Vec3 position) {
    for (const Ref<SceneObject>& effect : hitTemplates) {
        if (!effect) continue;
        const Ref<SceneObject> copy = effect->Copy(effect->Parent());
        copy->SetPosition(position);
        // Activated only after it is placed, so that the copy does not appear at the template's
        // position first.
        copy->SetActive(true);
        DestroyAfter(copy, destroyTime);
    }
    hitEvent.Raise();
}

}  // namespace sw::TindraWeb3SDK::SpinWheel::UI
