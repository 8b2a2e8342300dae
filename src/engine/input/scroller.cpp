/*
 * Keeps the offset of one scroll axis and moves it by drag, spring or coasting. `DragBy` sets the
 * offset at once, while `Step` measures the drag's speed and, after `EndDrag`, carries the motion
 * on until it rests.
 */
#include "engine/input/scroller.h"

#include <algorithm>
#include <cmath>

#include "base/geometry.h"

namespace sw {
namespace {

/// The share of its speed that coasting keeps after a second.
constexpr float speedKeptPerSecond = 0.1f;
constexpr float springSeconds = 0.08f;
/// The furthest stretch, as a share of the viewport.
constexpr float maxStretch = 0.3f;
constexpr float speedSmoothingPerSecond = 20;
constexpr float coastingSpeed = 300;
// Below these two limits motion is cut to exactly zero, which `IsAtRest` tests for.
constexpr float restingSpeed = 8;
constexpr float restingDistance = 0.25f;

}  // namespace

void Scroller::SetExtents(float viewport, float content) {
    const float newRange = std::max(content - viewport, 0.0f);
    // Asked before `range` changes, as a shorter range would itself look like a stretch. A view
    // resting at 500 jumps to 400 when the range shrinks to that; a moving one is left for `Step`
    // to spring back.
    const bool wasAtRest = IsAtRest();
    viewportSize = viewport;
    range = newRange;
    if (wasAtRest) offset = std::clamp(offset, 0.0f, range);
}

void Scroller::SetOffset(float newOffset) {
    offset = dragOffset = std::clamp(newOffset, 0.0f, range);
    velocity = 0;
}

void Scroller::Shift(float distance) {
    offset += distance;
    dragOffset += distance;
    range = std::max(range + distance, 0.0f);
}

void Scroller::BeginDrag() {
    dragging = true;
    dragOffset = offset;
    draggedSinceStep = 0;
    velocity = 0;
}

void Scroller::DragBy(float distance) {
    dragOffset += distance;
    draggedSinceStep += distance;
    const float inside = std::clamp(dragOffset, 0.0f, range);
    const float beyond = dragOffset - inside;
    const float limit = viewportSize * maxStretch;
    // The stretch nears `limit` but never reaches it. With a viewport of 1000 the limit is 300,
    // and 300 beyond the end shows as 150, 900 as 225. The case of 0 also avoids 0 / 0 when the
    // viewport is empty.
    offset = beyond == 0 ? inside : inside + beyond * limit / (std::abs(beyond) + limit);
}

void Scroller::EndDrag() {
    dragging = false;
    if (Overshoot() != 0) velocity = 0;
}

void Scroller::Step(float deltaTime) {
    if (deltaTime <= 0 || IsAtRest()) return;
    if (dragging) {
        // Smoothed over frames: 10 units in 0.02 s are 500 a second, and a weight of 0.4 takes the
        // speed from 0 to 200. A finger that holds still brings it back down.
        velocity = Lerp(velocity, draggedSinceStep / deltaTime, deltaTime * speedSmoothingPerSecond);
        draggedSinceStep = 0;
    } else if (Overshoot() != 0) {
        const float end = std::clamp(offset, 0.0f, range);
        offset = SmoothDamp(offset, end, velocity, springSeconds, deltaTime);
        if (std::abs(offset - end) < restingDistance) SetOffset(end);
    } else {
        // The power makes the slowing independent of the frame rate: a speed of 1000 is about 316
        // after half a second, in however many steps.
        velocity *= std::pow(speedKeptPerSecond, deltaTime);
        offset += velocity * deltaTime;
        if (std::abs(velocity) < restingSpeed) velocity = 0;
    }
}

bool Scroller::IsCoasting() const {
    return !dragging && Overshoot() == 0 && std::abs(velocity) > coastingSpeed;
}

float Scroller::Overshoot() const {
    return offset - std::clamp(offset, 0.0f, range);
}

}  // namespace sw
