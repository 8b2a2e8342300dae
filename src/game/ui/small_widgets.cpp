/*
 * Animates a text's colour and an object's height, both recomputed from the clock on every frame.
 */
#include "game/ui/small_widgets.h"

#include <cmath>

#include "base/clock.h"
#include "engine/ui/text.h"

namespace sw::Game {

void TextMeshColorAlternator::Describe(TypeBuilder<TextMeshColorAlternator>& type) {
    type.Base<Component>();
    type.Field("color1", &TextMeshColorAlternator::color1);
    type.Field("color2", &TextMeshColorAlternator::color2);
    type.Field("animationSpeed", &TextMeshColorAlternator::animationSpeed);
}

void TextMeshColorAlternator::OnStarted() {
    text = GetComponent<Text>();
}

void TextMeshColorAlternator::OnFrame() {
    // The timer wraps within 0 to 2 and is folded into a triangle: 0 gives color1, 0.5 the middle,
    // 1 gives color2, and 1.5 the middle again.
    timer = Repeat(timer + Clock::DeltaTime() * animationSpeed, 2);
    text->color = Lerp(color1, color2, 1 - std::abs(timer - 1));
}

void BobUpDown::Describe(TypeBuilder<BobUpDown>& type) {
    type.Base<Component>();
    type.Field("amplitude", &BobUpDown::amplitude);
    type.Field("frequency", &BobUpDown::frequency);
}

void BobUpDown::OnFrame() {
    // The offset is always taken from startPos, so errors don't add up. Objects with equal
    // frequency swing in step, as they share the game clock.
    const auto swing = static_cast<float>(std::sin(Clock::GameTime() * frequency));
    Object().SetPosition(startPos + Axis::up * (amplitude * swing));
}

}  // namespace sw::Game
