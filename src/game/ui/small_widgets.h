#pragma once

#include "engine/scene/component.h"
#include "rewards/home/overview/ui_sats_marker.h"

namespace sw {
class Text;
}

namespace sw::Game {

/// Sways the colour of its object's text from one to the other and back, in two seconds at speed 1.
class TextMeshColorAlternator : public Component {
public:
    static void Describe(TypeBuilder<TextMeshColorAlternator>& type);

    Color color1{1, 1, 1, 1};
    Color color2{1, 0, 0, 1};
    float animationSpeed = 1;

protected:
    void OnStarted() override;

private:
    void OnFrame() override;

    Ref<Text> text;
    float timer = 0;
};

/// Bobs about the position at which it started, and overwrites any other move.
class BobUpDown : public Component {
public:
    static void Describe(TypeBuilder<BobUpDown>& type);

    float amplitude = 0.5f;
    /// Radians a second.
    float frequency = 1;

protected:
    void OnStarted() override { startPos = Object().Position(); }

private:
    void OnFrame() override;

    Vec3 startPos;
};

class UIHud : public Component {};

}  // namespace sw::Game
