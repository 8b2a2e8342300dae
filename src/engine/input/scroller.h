#pragma once

namespace sw {

/// How one axis of any scroll view moves: it follows a drag, stretches past its ends, coasts and springs back.
/// The offset runs from 0 (the start of the content is shown) to `Range()`, in the caller's units.
class Scroller {
public:
    void SetExtents(float viewport, float content);
    float Range() const { return range; }

    /// Lies outside 0..`Range()` while stretched.
    float Offset() const { return offset; }
    /// Clamps, and stops any coasting.
    void SetOffset(float newOffset);
    void ScrollBy(float distance) { SetOffset(offset + distance); }

    /// For content that grew or shrank ahead of the view: moves the offset along without disturbing its motion.
    void Shift(float distance);

    void BeginDrag();
    void DragBy(float distance);
    void EndDrag();

    /// Call once a frame with the unscaled frame time, also during a drag, whose speed it measures.
    void Step(float deltaTime);
    bool IsAtRest() const { return !dragging && velocity == 0 && Overshoot() == 0; }
    /// Fast enough that a press is meant to stop it, not to tap what is passing by.
    bool IsCoasting() const;

private:
    float Overshoot() const;

    float viewportSize = 0;
    float range = 0;
    float offset = 0;
    float velocity = 0;
    /// Where the finger alone would have put the offset.
    float dragOffset = 0;
    float draggedSinceStep = 0;
    bool dragging = false;
};

}  // namespace sw
