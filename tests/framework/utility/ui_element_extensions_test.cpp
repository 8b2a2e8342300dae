/*
 * Lays out a bubble with a space and a small label in a shown document, and checks where they
 * land.
 */
#include "framework/utility/ui_element_extensions.h"

#include <gtest/gtest.h>

#include "support/engine/document.h"
#include "support/engine_run.h"

namespace sw::Halvex::Utility::UIElementExtensions {
namespace {

TEST(UIElementExtensions, BuildsABubbleWithNarrowerSides) {
    const auto bubble = test::ShowDocument().Root()->AddNew();
    MakeElementBubble(*bubble);
    AddSpace(*bubble);
    const auto label = AddLabelSmall(bubble.get(), "small");
    // Frames are computed by the layout, so a frame must pass before they are read.
    test::Frames();
    EXPECT_EQ(bubble->Frame().min, Vec2(5, 5));
    EXPECT_EQ(label->Frame().min, Vec2(4, 20));
    // A null parent is allowed: the label is made but attached to nothing.
    EXPECT_EQ(AddLabelHeader(nullptr, "loose")->Parent(), nullptr);
}

}  // namespace
}  // namespace sw::Halvex::Utility::UIElementExtensions
