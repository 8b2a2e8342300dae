/*
 * Checks the helpers that fill a tester section: where the elements they make end up, and when a
 * repeated action runs. Both tests build on a section shown by the test support, and the second
 * steps time to see which actions fire as foldouts open and close.
 */
#include "framework/tester/element_factory_extensions.h"

#include <gmock/gmock.h>

#include "support/engine/ui.h"
#include "support/engine_run.h"
#include "support/framework/tester_section.h"

namespace sw::Halvex {
namespace {

TEST(TesterSection, HelpersPlaceWhatTheyMake) {
    const auto section = test::ShowSection();
    const auto plain = AddValueLabel(*section, "Id", "7");
    const auto copiable = AddCopiableValue(*section, "Id", "7");
    const auto status = AddBoolStatus(*section, "Ready", true);
    IElementFactory& row = AddRow(*section);
    const auto button = AddButtonTo(*section, "Go", {}, *row.Content());

    // The button is missing from the section's own children because it was given the row's content
    // as its parent.
    EXPECT_THAT(section->Content()->Children(),
                testing::ElementsAre(plain, copiable, status->GetVisualElement(), row.Content()));
    EXPECT_THAT(row.Content()->Children(), testing::ElementsAre(button));
    EXPECT_EQ(plain->Query<Doc::Button>(), nullptr);
    EXPECT_NE(copiable->Query<Doc::Button>(), nullptr);
}

TEST(TesterSection, RepeatsOnlyWhileItsWholeBranchIsOpenIfAsked) {
    const auto section = test::ShowSection();
    IElementFactory& inner = AddSubFactory(*section, "Inner");
    int always = 0;
    int whileOpen = 0;
    ExecuteEvery(inner, [&] { ++always; }, 100);
    ExecuteEvery(inner, [&] { ++whileOpen; }, 100, true);
    // Resets both counters, then waits half a second, several times the interval of 100, so each
    // result speaks only of the state just set.
    const auto runsInAWhile = [&] {
        always = whileOpen = 0;
        test::Seconds(0.5);
        return std::pair(always > 0, whileOpen > 0);
    };

    EXPECT_EQ(runsInAWhile(), std::pair(true, false));
    test::Tap("Inner");
    EXPECT_EQ(runsInAWhile(), std::pair(true, true));
    // Closing the outer section stops the second action although "Inner" itself stays open. Clear
    // ends both.
    section->SetIsExpanded(false);
    EXPECT_EQ(runsInAWhile(), std::pair(true, false));
    section->Clear();
    EXPECT_EQ(runsInAWhile(), std::pair(false, false));
}

}  // namespace
}  // namespace sw::Halvex
