/*
 * Checks skills from the cast to its end: stats that count for a duration, a cooldown that can be
 * shortened or reset, and the icons and lists that show them. The shared fixture gives a hero the
 * skill rage, with 5 s of duration and 10 s of cooldown, and binds an icon to it. Progress runs
 * from 0 at the cast to 1 when done, and the icon's fills show what remains of it. The later tests
 * cover copies, saves, templates run by a cast, and text displays.
 */
#include "base/clock.h"
#include "base/type_registry.h"
#include "engine/storage/preferences.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game_framework/model/purchasables/levelled_item.h"
#include "game_framework/model/stats/skill_displays.h"
#include "support/game_framework/model/fighters.h"

namespace sw::KVT {
namespace {

using namespace test;
using testing::FloatNear;

class SkillTest : public testing::Test {
protected:
    SkillTest() {
        LoadArena(Fighter("Hero", "0 0 0", R"(<ArmedPlayer type="hero"/>
            <EntitySkillCollection><defaultSkills><item skill="test/skills#Rage" slotID="0"/></defaultSkills>
            </EntitySkillCollection>)") +
                  R"(<Ui name="Button"><UISkillIcon cooldownFill="@Cooling" durationFill="@Active" icon="@Picture"
                                                    timer="@Timer" activateDuringSkillCooldown="@Shade"
                                                    activateDuringSkillDuration="@Glow"/>
                       <Ui name="Picture"><Image/></Ui><Ui name="Cooling"><Image/></Ui><Ui name="Active"><Image/></Ui>
                       <Ui name="Timer"><Text/></Ui><Ui name="Shade" active="false"/>
                       <Ui name="Glow" active="false"/></Ui>)");
        hero = &Find<ArmedPlayer>("Hero");
        rage = hero->skills->GetSkill("rage");
        icon = &Find<UISkillIcon>("Button");
        icon->Refresh(rage);
        // The game time is part of the entry, so the final comparison checks the order of the
        // events and their moments together.
        rage->onFinish.Subscribe([this] { heard += Format("finish@{0} ", Clock::GameTime()); });
        rage->onReady.Subscribe([this] { heard += Format("ready@{0} ", Clock::GameTime()); });
    }

    std::string Timer() const { return Find<Text>("Timer").GetText(); }
    float Fill(std::string_view name) const { return Find<Image>(name).fillAmount; }

    Ref<ArmedPlayer> hero;
    std::shared_ptr<Skill> rage;
    Ref<UISkillIcon> icon;
    std::string heard;
};

TEST_F(SkillTest, ACastCountsItsStatsForItsDurationAndCoolsDown) {
    // A skill that was never cast counts as fully cooled down.
    EXPECT_EQ(rage->CooldownDt(), 1);
    EXPECT_EQ(rage->CooldownSecondsLeft(), 0);
    while (Clock::GameTime() < 100) Frames();
    // The expected event times are measured from here.
    const double castAt = Clock::GameTime();
    icon->Cast();
    EXPECT_EQ(hero->FinalStats().GetStatValue("damage"), 10);
    Frames();
    EXPECT_THAT(Fill("Cooling"), FloatNear(1, 2e-3f));
    // One frame after the cast slightly less than 10 s remain, and the timer rounds down to whole
    // seconds.
    EXPECT_EQ(Timer(), "0:09");
    EXPECT_TRUE(Find("Shade").IsActiveSelf());
    EXPECT_TRUE(Find("Glow").IsActiveSelf());

    // One frame has already passed, so this brings the total to exactly 3 s: 3/5 of the duration
    // and 3/10 of the cooldown.
    Seconds(3 - frameSeconds);
    EXPECT_THAT(rage->DurationDt(), FloatNear(0.6f, 1e-3f));
    EXPECT_THAT(rage->CooldownDt(), FloatNear(0.3f, 1e-3f));
    EXPECT_THAT(rage->CooldownSecondsLeft(), FloatNear(7, 1e-2f));
    // The fill shows the rest, 1 - 0.6.
    EXPECT_THAT(Fill("Active"), FloatNear(0.4f, 1e-2f));
    EXPECT_EQ(Timer(), "0:07");

    // An ordinary cast during the cooldown is ignored, so the progress stays where it was.
    rage->Cast();
    EXPECT_THAT(rage->DurationDt(), FloatNear(0.6f, 1e-3f));
    // At 5.5 s the duration is over but the cooldown is not, so the two overlays must differ.
    Seconds(2.5);
    EXPECT_FALSE(Find("Glow").IsActiveSelf());
    EXPECT_TRUE(Find("Shade").IsActiveSelf());
    Seconds(5.5);
    EXPECT_EQ(hero->FinalStats().GetStatValue("damage"), 0);
    EXPECT_FALSE(Find("Shade").IsActiveSelf());
    EXPECT_EQ(Timer(), "");
    EXPECT_EQ(Fill("Cooling"), 0);
    EXPECT_EQ(heard, Format("finish@{0} ready@{1} ", castAt + 5, castAt + 10));

    rage->Cast({}, true);
    EXPECT_EQ(hero->FinalStats().GetStatValue("damage"), 10);
    // Removing the skill ends its effect at once, although its duration is still running.
    hero->skills->RemoveSkill(rage);
    EXPECT_EQ(hero->FinalStats().GetStatValue("damage"), 0);
}

TEST_F(SkillTest, AForcedCastRestartsTheProgressAndACooldownReductionShortensIt) {
    StatCollection boost;
    // Combined while still empty: the stat added on the next line must reach the hero all the
    // same.
    hero->combinedStats.Combine(boost);
    boost.AddStat("cooldown.reduce", 150);
    // The reduction divides instead of subtracting: 10 / (1 + 1.5) = 4. A reduction above 100 can
    // therefore not bring the time below zero.
    EXPECT_EQ(rage->CooldownTime(), 4);
    rage->Cast();
    Seconds(1);
    // The second argument forces the cast despite the running cooldown and sets the progress back
    // to 0.
    rage->Cast({}, true);
    EXPECT_EQ(rage->CooldownDt(), 0);
    rage->ResetCooldown();
    EXPECT_EQ(rage->CooldownDt(), 1);
    // Progress and readiness are separate: the reset completes the progress at once, but isReady
    // turns true only after more time has passed.
    EXPECT_FALSE(rage->isReady);
    Seconds(3.1);
    EXPECT_TRUE(rage->isReady);
}

TEST_F(SkillTest, AReferenceMakesCopiesAndAnInstantSkillIsAlwaysDone) {
    const SkillReference none;
    EXPECT_EQ(none.Data(), nullptr);
    EXPECT_EQ(none.type, "NONE");
    const auto dash = SkillReference("dash").CreateInstance();
    // Each call makes a copy of its own, so two holders never share a cooldown.
    EXPECT_NE(dash, SkillReference("dash").CreateInstance());
    dash->Cast();
    // Without a duration the skill is finished as soon as it is cast, while its cooldown begins at
    // 0 as usual.
    EXPECT_EQ(dash->DurationDt(), 1);
    EXPECT_EQ(dash->CooldownDt(), 0);
    EXPECT_THROW(SkillReference("jump").CreateInstance(), ArgumentError);
}

TEST_F(SkillTest, AnUpgradableSkillSavesTheLevelOfItsItem) {
    const auto surge = std::dynamic_pointer_cast<BaseUpgradableSkill>(SkillDatabase::CreateInstance("surge"));
    int updates = 0;
    surge->stats.onCollectionChanged.Subscribe([&] { ++updates; });
    surge->purchasable->SetLevel(3, true);
    EXPECT_EQ(updates, 1);
    // The level belongs to the purchasable item, and it is all that the skill saves.
    EXPECT_EQ(SaveText(surge->SerializeJSON()), R"({"level":3})");
    surge->DeserializeJSON(ParseJson(R"({"level":5})"));
    EXPECT_EQ(surge->purchasable->Level(), 5);
}

TEST_F(SkillTest, AnIconWithoutASkillOrWithALockDoesNotCast) {
    // Unbinds the icon, so the cast on the next line must not light its overlay.
    icon->Refresh(nullptr);
    rage->Cast();
    EXPECT_FALSE(Find("Shade").IsActiveSelf());
    // Waits out the 10 s cooldown, so that a refusal further down is due to the lock and not to
    // the skill.
    Seconds(10.1);
    EXPECT_FALSE(Find<Image>("Picture").IsEnabled());
    EXPECT_EQ(Fill("Active"), 1);
    icon->Cast();
    icon->Refresh(rage);
    // Shade serves as the lock here. While it is active the icon refuses to cast, and rage stays
    // ready.
    icon->lockedOverlay = &Find("Shade");
    Find("Shade").SetActive(true);
    icon->Cast();
    EXPECT_TRUE(rage->isReady);
}

TEST_F(SkillTest, TheCollectionSavesItsSlotsAndSkipsSkillsThatAreGone) {
    EntitySkillCollection& skills = *hero->skills;
    int changes = 0;
    skills.onCollectionChanged.Subscribe([&] { ++changes; });
    skills.AddSkill("dash", 2);
    // The save from adding dash is deleted, so the text found below must have been written by the
    // next call.
    Preferences::DeleteKey("hero.saveData");
    // Slot 5 is empty, yet the call still counts as a change and saves.
    skills.RemoveSkill(5);
    EXPECT_EQ(changes, 2);
    EXPECT_THAT(Preferences::GetString("hero.saveData"),
                testing::HasSubstr(R"("skills":{"list":[{"skill":"rage","slot":0},{"skill":"dash","slot":2}]})"));
    EXPECT_EQ(SaveText(skills.SerializeJSON()), R"({"list":[{"skill":"rage","slot":0},{"skill":"dash","slot":2}]})");
    skills.DeserializeJSON(
        ParseJson(R"({"list":[{"skill":"dash","slot":2},{"skill":"jump","slot":1},{"skill":"rage","slot":0}]})"));
    // While loading, an unknown skill is logged and skipped; adding one directly, as at the end,
    // throws.
    EXPECT_EQ(CountLogged("\"jump\" in slot 1 is no longer registered"), 1);
    ASSERT_EQ(skills.List().size(), 2);
    EXPECT_EQ(skills.List()[0].skill->type, "dash");
    // Loading makes new copies, so a reference taken earlier no longer belongs to the collection.
    EXPECT_NE(skills.GetSkill("rage"), rage);
    // The whole load raises one change, not one for each skill.
    EXPECT_EQ(changes, 3);
    EXPECT_THROW(skills.AddSkill("jump", 3), ArgumentError);
}

// Notes where it was executed, and for which skill.
class Burst : public SkillExecutable {
public:
    // Static, because the object that runs the skill is removed afterwards and the test reads the
    // list later. It keeps growing until the program ends.
    static inline std::vector<std::string> heard;

    void Execute(Skill& skill) override {
        const Vec3 at = Object().Position();
        heard.push_back(Format("{0}@{1},{2},{3}", skill.type, at.x, at.y, at.z));
    }
};

TEST(Skill, ACastRunsItsTemplateWhereItIsAimedAndRemovesIt) {
    StartModel();
    TypeRegistry::Global().Add<Burst>();
    // The template has to exist under this name before a cast asks for it.
    WriteAsset("test/burst.xml", R"(<Template><Object name="Burst"><Burst/></Object></Template>)");
    LoadModelScene(R"(<Object name="Spells"><SkillDatabase><list>
        <Skill type="nova" template="template:test/burst" baseCooldownTime="0.5"/>
      </list></SkillDatabase></Object>)");
    const auto nova = SkillDatabase::CreateInstance("nova");
    nova->Cast(Vec3(1, 2, 3));
    // Comes during the 0.5 s cooldown and has no effect, so the list holds a single entry.
    nova->Cast();
    Frames();
    EXPECT_THAT(Burst::heard, testing::ElementsAre("nova@1,2,3"));
    EXPECT_FALSE(Scenes::FindObject("Burst"));
    // Forced and without an aim, so the template runs at the origin.
    nova->Cast({}, true);
    EXPECT_THAT(Burst::heard, testing::ElementsAre("nova@1,2,3", "nova@0,0,0"));
}

TEST(SkillDisplays, ListTheSkillsInSlotOrderWithTheirTimesAndStats) {
    // The slots are given as 3, 0, 1 and must be listed as 0, 1, 3. The same skill may fill two
    // slots.
    LoadArena(Fighter("Hero", "0 0 0", R"(<ArmedPlayer type="hero"/>
        <EntitySkillCollection><defaultSkills>
          <item skill="test/skills#Rage" slotID="3"/><item skill="test/skills#Dash" slotID="0"/>
          <item skill="test/skills#Rage" slotID="1"/>
        </defaultSkills></EntitySkillCollection>)") +
              R"(<Ui name="Cards"><UISkillList templateItemDisplay="@Card" listParent="@"/>
                   <Ui name="Card"><UISkillDisplay name="@Name" cooldown="@Cooldown" duration="@Duration" effects="@Effects"/>
                     <Ui name="Name"><Text/></Ui><Ui name="Cooldown"><Text/></Ui>
                     <Ui name="Duration"><Text/></Ui><Ui name="Effects"><Text/></Ui></Ui></Ui>
                 <Ui name="Stats"><UIStatAffectList listItem="@Line"/>
                   <Ui name="Line"><UIStatAffectListItem statName="@StatName" statAffect="@Affect"/>
                     <Ui name="StatName"><Text/></Ui><Ui name="Affect"><Text/></Ui></Ui></Ui>)");
    Frames();
    std::vector<std::string> cards;
    for (const Ref<UISkillDisplay>& card : Scenes::FindComponents<UISkillDisplay>()) {
        cards.push_back(card->name->GetText() + "/" + card->cooldown->GetText() + "/" + card->duration->GetText() +
                        "/" + card->effects->GetText());
    }
    // Only the three copies are found, not the template card. A skill without a duration reads
    // "Instant".
    EXPECT_THAT(cards, testing::ElementsAre("Dash/4s Cooldown/Instant/", "Rage/10s Cooldown/5s Duration/10\n",
                                            "Rage/10s Cooldown/5s Duration/10\n"));

    StatCollection stats;
    stats.AddStat(*StatDatabase::Get("power"), 12500);
    stats.AddStat("damage", 3);
    Find<UIStatAffectList>("Stats").BuildList(stats);
    std::vector<std::string> lines;
    for (const Ref<UIStatAffectListItem>& line : Scenes::FindComponents<UIStatAffectListItem>()) {
        lines.push_back(line->statName->GetText() + " " + line->statAffect->GetText());
    }
    // Power is shown as a signed percentage and shortened, 12500 to 12k with the remainder
    // dropped, while damage stays a plain number.
    EXPECT_THAT(lines, testing::ElementsAre(" +12k%", " 3"));
}

}  // namespace
}  // namespace sw::KVT
