/*
 * Fills the spin history list from entries made by hand, without a server, and checks the texts,
 * icons and dividers of its rows. The canvas holds the list and a row template, from which
 * UpdateHistoryUI spawns the rows.
 */
#include "rewards/features/spin_wheel/ui_spin_history.h"

#include <gmock/gmock.h>

#include "base/type_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "rewards/features/register_types.h"
#include "support/engine/ui.h"
#include "support/engine_run.h"

namespace sw::TindraWeb3SDK::SpinWheel::UI {
namespace {

using namespace test;

UISpinHistory& LoadHistory() {
    // The types must be registered before the canvas is loaded, because its markup names
    // UISpinHistory.
    RegisterFeatureTypes(TypeRegistry::Global());
    LoadCanvas(R"(<Ui name="History" size="1000 0" fit="Height">
        <UISpinHistory listItemTemplate="@SpinRow" listContainer="@"/><Column/>
        <Ui template="rewards/spin_wheel/history_row"/></Ui>)");
    return Find<UISpinHistory>("History");
}

TEST(SpinHistory, HasARowForEachSpinWithTheDateInUtcAndTheRawTextWhenUnreadable) {
    UISpinHistory& history = LoadHistory();
    // The template itself must not show as a row.
    EXPECT_FALSE(IsShown("SpinRow"));
    history.UpdateHistoryUI({{.id = "a", .amount = 12.5f, .createdAt = "2024-03-05T14:07:00Z"},
                             {.id = "b", .amount = 500, .isJackpot = true, .createdAt = "yesterday"},
                             {.id = "c", .amount = 1, .createdAt = "2024-03-05T16:07:00+02:00"}});
    Frames();
    const auto& rows = history.SpawnedItems();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0]->amountText->GetText(), "+12.50 Sats");
    EXPECT_EQ(rows[0]->dateText->GetText(), "05 Mar 2024 14:07");
    EXPECT_EQ(rows[0]->jackpotText->GetText(), "Regular");
    EXPECT_FALSE(rows[0]->jackpotIcon->IsEnabled());
    EXPECT_EQ(rows[1]->jackpotText->GetText(), "Jackpot!");
    EXPECT_TRUE(rows[1]->jackpotIcon->IsEnabled());
    EXPECT_EQ(rows[1]->dateText->GetText(), "yesterday");
    EXPECT_EQ(CountLogged("UISpinHistoryListItem: Failed to parse date 'yesterday'"), 1);
    // 16:07 at +02:00 is 14:07 in UTC, the same moment as the first row.
    EXPECT_EQ(rows[2]->dateText->GetText(), "05 Mar 2024 14:07");
    // A divider separates a row from the next one, so the last row has none.
    EXPECT_TRUE(rows[1]->divider->IsActiveSelf());
    EXPECT_FALSE(rows[2]->divider->IsActiveSelf());

    // An empty list has to remove the rows of the update before it.
    history.UpdateHistoryUI({});
    Frames();
    EXPECT_TRUE(history.SpawnedItems().empty());
    EXPECT_FALSE(IsShown("SpinAmount"));
}

}  // namespace
}  // namespace sw::TindraWeb3SDK::SpinWheel::UI
