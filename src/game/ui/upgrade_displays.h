#pragma once

#include <memory>

#include "engine/scene/component.h"

namespace sw {
class Image;
class Slider;
class Sprite;
class Text;
}  // namespace sw

namespace sw::KVT {
class UIPurchaseableButton;
}

// Both follow the purchase button on their own object.
namespace sw::Game {

/// Shows the effect of a stat upgrade (nothing for another item), and plays the sound of a purchase.
class UIUpgradeDisplay : public Component {
public:
    static void Describe(TypeBuilder<UIUpgradeDisplay>& type);

    void Refresh();

    Ref<Text> affect;

protected:
    void OnCreated() override;

private:
    Ref<KVT::UIPurchaseableButton> button;
};

/// Shows the current jackpot prize, and the way to the next.
class UIJackpotUpgradeDisplay : public Component {
public:
    static void Describe(TypeBuilder<UIJackpotUpgradeDisplay>& type);

    /// The upgrade's maximum should be this many times the number of prizes.
    static constexpr int levelsPerPrize = 3;

    void Refresh();

    Ref<Image> buttonIcon;
    Ref<Slider> progressBar;
    std::shared_ptr<Sprite> iconWhenMaxed;

protected:
    void OnCreated() override;

private:
    Ref<KVT::UIPurchaseableButton> button;
};

}  // namespace sw::Game
