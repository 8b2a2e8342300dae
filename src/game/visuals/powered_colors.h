#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace sw {
class Button;
class Image;
class Shadow;
class SpriteRenderer;
}  // namespace sw

// Things that are dim until the generator is ready, and again from its reset.
namespace sw::Game {

class PowerGenerator;

inline constexpr Color unpoweredColor{0.2f, 0.2f, 0.2f, 1};

/// Takes over the colour of every sprite on and below its object, inactive ones too.
class PrizeWheelPower : public Component {
public:
    static void Describe(TypeBuilder<PrizeWheelPower>& type);

    Ref<PowerGenerator> generator;
    Color activeColor;
    Color inactiveColor = unpoweredColor;
    float transitionTime = 1;

protected:
    void OnCreated() override;
    void OnStarted() override;

private:
    void SetPowered(bool on);

    std::vector<Ref<SpriteRenderer>> spriteRenderers;
};

/// Takes over the colour of every image and shadow on and below its object, and the button's interactable flag.
class SpinButtonPower : public Component {
public:
    static void Describe(TypeBuilder<SpinButtonPower>& type);

    Ref<PowerGenerator> generator;
    Ref<Button> spinButton;
    Color activeImageColor;
    Color inactiveImageColor = unpoweredColor;
    Color activeShadowColor;
    Color inactiveShadowColor = unpoweredColor;
    float transitionTime = 1;

protected:
    void OnCreated() override;
    void OnStarted() override;

private:
    void SetPowered(bool on);

    std::vector<Ref<Image>> images;
    std::vector<Ref<Shadow>> shadows;
};

}  // namespace sw::Game
