#pragma once

#include <memory>
#include <vector>

#include "base/event.h"
#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"

namespace sw {
class Image;
class Text;
}  // namespace sw

namespace sw::TindraWeb3SDK::SpinWheel::UI {

/// One segment of a reel of the rewards wheel: its prize in sats, shown by `Text`.
class Sector final : public Component {
public:
    static void Describe(TypeBuilder<Sector>& type);

    double Coins() const { return coins; }
    /// Never below 0.
    void SetCoins(double value);
    bool BigWin() const { return bigWin; }
    void RefreshText();
    /// Copies the hit effects to `position`, in the world, for `destroyTime` seconds.
    void PlayHit(Vec3 position);

    bool bigWin = false;
    std::vector<Ref<SceneObject>> hitTemplates;
    float destroyTime = 3;
    Event<> hitEvent;
    std::shared_ptr<AudioClip> hitSound;
    Ref<sw::Text> Text;
    Ref<Image> Sprite;
    Ref<Image> WinGlow;

protected:
    void OnStarted() override { RefreshText(); }

private:
    double coins = 0;
};

}  // namespace sw::TindraWeb3SDK::SpinWheel::UI
