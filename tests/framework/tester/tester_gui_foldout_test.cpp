/*
 * Checks how a section type's default visibility is found: a type without the attribute is
 * visible, and otherwise the attribute nearest to it in its chain of bases decides. The section
 * types below form one chain, each linked to its base through Describe, and exist only to be
 * looked up.
 */
#include "framework/tester/tester_gui_foldout.h"

#include <gtest/gtest.h>

#include "base/type_builder.h"

namespace sw::Halvex {
namespace {

struct PlainSection : ITesterGUIFoldout {
    static void Describe(TypeBuilder<PlainSection>& type) { type.Base<ITesterGUIFoldout>(); }
    std::string Name() const override { return "Plain"; }
    void FillContent(IElementFactory&) override {}
};

struct HiddenSection : PlainSection {
    static void Describe(TypeBuilder<HiddenSection>& type) {
        DefaultVisibilityAttribute(false).ApplyTo(type.Base<PlainSection>());
    }
};

// Has no attribute of its own, so the lookup has to climb to HiddenSection and gives false.
struct HeirSection : HiddenSection {};

// Its own attribute must win over the inherited one, which would hide it.
struct ShownAgainSection : HiddenSection {
    static void Describe(TypeBuilder<ShownAgainSection>& type) {
        DefaultVisibilityAttribute(true).ApplyTo(type.Base<HiddenSection>());
    }
};

TEST(TesterSection, IsShownUnlessItsNearestAttributeHidesIt) {
    EXPECT_TRUE(DefaultVisibilityAttribute::Of(TypeOf<PlainSection>()).enabledByDefault);
    EXPECT_FALSE(DefaultVisibilityAttribute::Of(TypeOf<HiddenSection>()).enabledByDefault);
    EXPECT_FALSE(DefaultVisibilityAttribute::Of(TypeOf<HeirSection>()).enabledByDefault);
    EXPECT_TRUE(DefaultVisibilityAttribute::Of(TypeOf<ShownAgainSection>()).enabledByDefault);
}

}  // namespace
}  // namespace sw::Halvex
