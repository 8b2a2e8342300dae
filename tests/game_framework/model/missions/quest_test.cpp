/*
 * Checks quests that stand in the scene as components, from progress through payment to the
 * screens and helpers that go with them. A quest counts progress only while active, saves under
 * its type, and pays through the QuestReward beside it when completed. Helpers feed progress from
 * collected items or resources. The repeated launches matter most: a quest restored from its save
 * must keep its progress and must not pay a second time.
 */
#include "base/format.h"
#include "engine/storage/preferences.h"
#include "game_framework/model/missions/quest_helpers.h"
#include "game_framework/model/missions/quest_screens.h"
#include "game_framework/model/resources/resource_inventory.h"
#include "support/game_framework/model/model_scene.h"

namespace sw::KVT {
namespace {

using namespace test;

// The braces in x{{a}} are doubled because this text is itself a pattern for Format; the database
// receives x{a}.
void LoadWithRewards(std::string_view objects) {
    LoadModelScene(Format(R"(<Object name="Rewards"><RewardDatabase><list>
      <CurrencyReward type="coins" currency="money"/><BaseReward type="badge" amountDisplayFormat="x{{a}}"/>
    </list></RewardDatabase></Object>{0})",
                          objects));
}

/// The object "Quest", which pays 50.
void LoadQuest(std::string_view components, std::string_view moreObjects = {}) {
    // The inserted components are arguments, so braces in them would need no doubling. They come
    // before QuestReward in the object.
    LoadWithRewards(Format(R"(<Object name="Quest">
      {0}<QuestReward><rewardQuantity rewardType="coins" amount="50"/></QuestReward>
    </Object>{1})",
                           components, moreObjects));
}

TEST(Rewards, AreWordedAndPaidOnceByTheirScreen) {
    LoadWithRewards(R"(<Ui name="Screen">
      <UIQuestRewardScreen panel="@Panel" rewardDisplay="@"/><UIRewardDisplay amount="@Amount" title="@Title"/>
      <Ui name="Panel">
        <Ui name="Amount"><Text/></Ui><Ui name="Title"><Text/></Ui>
        <Ui name="Collect"><Button onClick="@Screen.OnClickCollect"/></Ui>
      </Ui>
    </Ui>)");
    const auto shown = [](RewardQuantity reward) {
        Find<UIRewardDisplay>("Screen").Refresh(reward);
        return Find<Text>("Amount").GetText() + " " + Find<Text>("Title").GetText();
    };
    // The amount is rounded and grouped for display: 12345.6 becomes 12,346 and takes the place of
    // {a}.
    EXPECT_EQ(shown({RewardReference("badge"), 12345.6}), "x12,346 Rewards");
    EXPECT_EQ(shown({RewardReference("coins"), 1}), "$1 Reward");
    // The plural begins above 1, so 1.5 has it while 0 does not.
    for (const auto& [amount, title] : {std::pair{0.0, "Reward"}, {1.5, "Rewards"}, {2.0, "Rewards"}}) {
        EXPECT_EQ(RewardQuantity(RewardReference("badge"), amount).FormattedTitle(), title) << amount;
    }
    // An empty reward is reported and leaves the earlier text in place.
    EXPECT_EQ(shown({}), "$1 Reward");
    EXPECT_EQ(TakeErrors("Called with a NULL RewardQuantity"), 1);

    const RewardQuantity coins{RewardReference("coins"), 50};
    coins.ReceiveRewardInstantly();
    double balanceWhenCollected = 0;
    UIQuestRewardScreen::instance->Show(coins, [&] { balanceWhenCollected = Money().Amount(); });
    // Across the direct payment, the screen and two clicks, the money arrives once: the balance is
    // 50 when the callback runs, and there is one message about it.
    for (int i = 0; i < 2; ++i) Find<Button>("Collect").Click();
    EXPECT_EQ(balanceWhenCollected, 50);
    EXPECT_EQ(TakeErrors("receiving currency"), 1);
}

TEST(Quest, AManualOnePaysOnceAcrossRestarts) {
    const auto load = []() -> ManualProgressQuest& {
        LoadQuest(R"(<ManualProgressQuest type="bones" progressTargetValue="5" autoComplete="true"/>)");
        return Find<ManualProgressQuest>("Quest");
    };
    Launch([&] {
        ManualProgressQuest& quest = load();
        // Ignored, because the quest is not active yet; nothing is saved either.
        quest.AddProgress(9);
        EXPECT_FALSE(Preferences::HasKey("quest.bones"));
        quest.SetActive();
        EXPECT_EQ(Preferences::GetString("quest.bones"), R"({"active":true,"progress":0})");
        quest.AddProgress(2.5);
    });
    Launch([&] {
        ManualProgressQuest& quest = load();
        // The quest became active again from its save, without a call to SetActive.
        EXPECT_EQ(Quest::activeQuests.size(), 1);
        EXPECT_EQ(quest.FormattedProgressString(), "2.5/5 Bones");
        int collected = 0;
        Find<QuestReward>("Quest").onCollectedReward.Subscribe([&] { ++collected; });
        // 2.5 + 4 would be 6.5, but progress stops at the goal of 5. With autoComplete the reward
        // is paid within this call.
        quest.AddProgress(4);
        EXPECT_EQ(quest.FormattedProgressString(), "5/5 Bones");
        EXPECT_EQ(collected, 1);
        EXPECT_TRUE(quest.CheckProgress() && quest.TryToComplete());
        EXPECT_TRUE(Quest::activeQuests.empty());
        EXPECT_EQ(TakeErrors("receiving currency"), 1);
    });
    Launch([&] {
        ManualProgressQuest& quest = load();
        // Activating a completed quest does not start it over, so the balance remains 50.
        quest.SetActive();
        quest.TryToComplete();
        EXPECT_TRUE(quest.Completed());
        EXPECT_EQ(Money().Amount(), 50);
    });
}

TEST(Quest, ADynamicOnePaysOnceAcrossRestarts) {
    for (const bool isFirstRun : {true, false}) {
        Launch([&] {
            LoadQuest(R"(<DynamicProgressQuest type="rich" progressTargetValue="3" autoComplete="true"/>)");
            auto& quest = Find<DynamicProgressQuest>("Quest");
            // In the second run the source stands at the goal from the start, so the quest could
            // complete at once and has to remember that it was paid.
            double progress = isFirstRun ? 0 : 3;
            // Reads the local by reference, so the change to 3 below is seen at the next check
            // without telling the quest.
            quest.getProgress = [&] { return progress; };
            quest.SetActive();
            progress = 3;
            EXPECT_TRUE(quest.CheckProgress());
            EXPECT_EQ(Money().Amount(), 50);
            TakeErrors("receiving currency");
        });
    }
}

TEST(Quest, TheListFollowsProgressAndDestruction) {
    LoadWithRewards(R"(
      <Object name="First"><ManualProgressQuest type="first" progressTargetValue="1"/></Object>
      <Object name="Second"><ManualProgressQuest type="second" progressTargetValue="2"/></Object>
      <Object name="Third"><ManualProgressQuest type="third" progressTargetValue="2"/></Object>
      <Ui name="List"><UIQuestList listItem="@Row"/>
        <Ui name="Row">
          <UIQuest title="@Title" progress="@" completeNumberColor="#00ff00"/><Text/><Ui name="Title"><Text/></Ui>
        </Ui>
      </Ui>)");
    for (const char* name : {"First", "Second", "Third"}) Find<Quest>(name).SetActive();
    // A reference, so that it follows the list as rows come and go.
    const auto& rows = Find<UIQuestList>("List").list;
    // Without autoComplete the finished quest stays active and keeps its row, now in the colour
    // for completed numbers.
    Find<ManualProgressQuest>("First").AddProgress(1);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0]->progress->GetText(), "1/1 Bone");
    EXPECT_EQ(rows[0]->progress->color, Color(0, 1, 0, 1));

    Find("First").Destroy();
    Frames();
    ASSERT_EQ(rows.size(), 2);
    // Second has moved up into the first row.
    EXPECT_EQ(rows[0]->progress->GetText(), "0/2 Bones");

    // The list dies together with the quests that it shows.
    LoadScene("");
    EXPECT_TRUE(Quest::activeQuests.empty());
}

TEST(QuestHelpers, CollectedItemsStayGoneWhicheverComponentStartsFirst) {
    const std::string quest = R"(<ManualProgressQuest type="bones" progressTargetValue="2"/>)";
    const std::string helper = R"(<QuestHelperCollectItems spawnType="ITEMS_SPAWN_ON_ASSIGN" items="@Near, @Far"/>)";
    // Stranger has a collider and stands where Far is. Far must stay uncollected, so touching an
    // item counts only for the player.
    constexpr std::string_view items = R"(<Object name="Near" position="5 0 0"/><Object name="Far" position="9 0 0"/>
      <Object name="Stranger" position="9 0 0"><SphereCollider/></Object>)";
    Launch([&] {
        LoadQuest(quest + helper, items);
        // With ITEMS_SPAWN_ON_ASSIGN the items stay hidden until the quest is activated.
        EXPECT_FALSE(Find("Near").IsActiveSelf());
        Find<Quest>("Quest").SetActive();
        // The collider makes the player touch things. At 5 it meets Near, while Far at 9 is out of
        // reach.
        Find("Player").AddComponent<SphereCollider>();
        Find("Player").SetPosition({5, 0, 0});
        Seconds(0.1);
        EXPECT_EQ(Preferences::GetString("bones.items"), R"([{"collected":true},{"collected":false}])");
    });
    // The helper needs the quest's restored state, and either component may start first, so both
    // orders must give the same result.
    for (const std::string& components : {quest + helper, helper + quest}) {
        Launch([&] {
            LoadQuest(components, items);
            EXPECT_EQ(Find<Quest>("Quest").Progress(), 1);
            EXPECT_FALSE(Find("Near").IsActiveSelf());
            EXPECT_TRUE(Find("Far").IsActiveSelf());
        });
    }
}

TEST(QuestHelpers, AnItemWaitsUntilItsQuestIsActive) {
    LoadQuest(
        R"(<ManualProgressQuest type="shells" progressTargetValue="1"/><QuestHelperCollectItems items="@Shell"/>)",
        R"(<Object name="Shell" position="5 0 0"/>)");
    SceneObject& player = Find("Player");
    player.AddComponent<SphereCollider>();
    for (const bool active : {false, true}) {
        SCOPED_TRACE(active ? "active" : "not yet active");
        if (active) Find<Quest>("Quest").SetActive();
        player.SetPosition({5, 0, 0});
        Seconds(0.1);
        EXPECT_EQ(Find("Shell").IsActiveSelf(), !active);
        EXPECT_EQ(Find<Quest>("Quest").Progress(), active ? 1 : 0);
        // Steps away, so that the next round touches the item anew instead of still standing in
        // it.
        player.SetPosition({0, 0, 0});
        Seconds(0.1);
    }
}

TEST(QuestHelpers, CountOnlyTheirResource) {
    LoadQuest(
        R"(<ManualProgressQuest type="wood" progressTargetValue="9"/><QuestHelperCollectResources resource="wood"/>)");
    Find<Quest>("Quest").SetActive();
    BasePlayerCharacter::localPlayer->resourceInventory->AddAmount(ResourceReference("wood"), 3);
    BasePlayerCharacter::localPlayer->resourceInventory->AddAmount(ResourceReference("stone"), 4);
    // The 4 stone are left out; counting both would give 7.
    EXPECT_EQ(Find<Quest>("Quest").Progress(), 3);
}

}  // namespace
}  // namespace sw::KVT
