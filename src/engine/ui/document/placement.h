#pragma once

#include "base/geometry.h"

namespace sw::Doc {

class Element;

/// Where an element is on the screen, in pixels with y up. Painting, picking and listing all go by it.
struct Placement {
    static Placement Of(const Element& element);
    /// For a child of the element that this is the placement of.
    Placement OfChild(const Element& child) const;

    Rect Visible() const { return rect.Intersection(clip); }

    Rect rect;
    /// What the elements around it leave visible.
    Rect clip;
    /// What is left for its content and its children.
    Rect innerClip;
    /// Screen pixels to one of the panel's.
    float scale = 1;
};

}  // namespace sw::Doc
