#pragma once

#include <memory>
#include <vector>

#include "base/event.h"
#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"

namespace sw {
class ParticleEmitter;
class SpriteRenderer;
class Text;
}  // namespace sw

namespace sw::Game {

/// One prize of a wheel. The first label below it shows the amount; for the jackpot, its own sprite shows the prize.
class Sector : public Component {
public:
    static void Describe(TypeBuilder<Sector>& type);

    double Coins() const { return coins; }
    void SetCoins(double value);
    bool BigWin() const { return bigWin; }
    void SetBigWin(bool value);

    /// `position` is in the world.
    void PlayHit(Vec3 position);

    std::vector<Ref<SceneObject>> hitTemplates;
    /// How long the copies of `hitTemplates` live.
    float destroyTime = 3;
    Event<> hitEvent;
    std::shared_ptr<AudioClip> hitSound;
    Ref<ParticleEmitter> upgradeEffect;

protected:
    void OnCreated() override;
    void OnStarted() override;

private:
    void Refresh();
    void OnUpgraded();
    void OnJackpotUpgraded();

    double coins = 0;
    bool bigWin = false;
    Ref<Text> text;
    Ref<SpriteRenderer> sprite;
};

}  // namespace sw::Game
