/*
 * Loads health bars in small UI scenes, changes the health of characters and reads back what the
 * slider and the two texts show. The fixture's bar sits under the dummy and finds that damageable
 * by itself, until a test hands it another one. A separate test covers the modes in which a bar
 * does not search its parents.
 */
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game_framework/model/combat/ui_health_bar.h"
#include "support/game_framework/model/model_scene.h"

namespace sw::KVT {
namespace {

using namespace test;

class HealthBarTest : public testing::Test {
protected:
    HealthBarTest() {
        LoadModelScene(R"(
            <Object name="Dummy"><TestCharacter type="dummy"/>
              <Ui name="Bar"><UIHealthBar hideWhenDead="true" slider="@Fill" healthNumber="@Now" maxHealthNumber="@Max"/>
                <Ui name="Fill"><Slider/></Ui><Ui name="Now"><Text/></Ui><Ui name="Max"><Text/></Ui></Ui>
            </Object>
            <Object name="Other"><TestCharacter type="other"/></Object>)");
        Frames();
        dummy = Find<BaseCharacter>("Dummy").health;
    }

    // Joins fill, current and maximum health into one string, so that a single comparison catches
    // a part that was not refreshed.
    std::string Shown() const {
        return Format("{0} {1}/{2}", Find<Slider>("Fill").Value(), Find<Text>("Now").GetText(),
                      Find<Text>("Max").GetText());
    }

    Ref<Damageable> dummy;
};

TEST_F(HealthBarTest, FollowsItsDamageableAndHidesForGoodAtDeath) {
    dummy->SetMaxHealth(2000);
    dummy->TakeDamage(500);
    EXPECT_EQ(Shown(), "0.75 1,500/2,000");
    dummy->SetMaxHealth(1000, false);
    // Passing false keeps the health at 1,500, above the new maximum; the fill stops at 1 instead
    // of showing 1.5.
    EXPECT_EQ(Shown(), "1 1,500/1,000");
    dummy->SetMaxHealth(0);
    // Zero of zero still gives a fill of 1.
    EXPECT_EQ(Shown(), "1 0/0");
    dummy->SetMaxHealth(100);
    dummy->TakeDamage(100);
    EXPECT_FALSE(Find("Bar").IsActiveSelf());
    // Healing from death does not bring the bar back, although the health is above zero again.
    dummy->Heal(100);
    EXPECT_FALSE(Find("Bar").IsActiveSelf());
}

TEST_F(HealthBarTest, ShowsOnlyTheDamageableItWasLastGiven) {
    Find<UIHealthBar>("Bar").SetHealth(Find<BaseCharacter>("Other").health);
    dummy->TakeDamage(40);
    // Had the bar still followed the dummy, it would show 0.6 and 60/100 here.
    EXPECT_EQ(Shown(), "1 100/100");
    Find<BaseCharacter>("Other").health->TakeDamage(10);
    EXPECT_EQ(Shown(), "0.9 90/100");
}

// A bar set by code waits for its damageable even under one; a bar set by hand shows the one it was given.
TEST(HealthBarModesTest, OnlyTheFindingBarLooksAtItsParents) {
    LoadModelScene(R"(
        <Object name="Dummy"><TestCharacter type="dummy"/>
          <Ui name="Coded"><UIHealthBar mode="SET_BY_CODE" healthNumber="@CodedNow"/><Ui name="CodedNow"><Text/></Ui></Ui>
          <Ui name="Given"><UIHealthBar mode="SET_MANUALLY" health="@Other" healthNumber="@GivenNow"/>
            <Ui name="GivenNow"><Text/></Ui></Ui>
        </Object>
        <Object name="Other"><TestCharacter type="other"/><Damageable/></Object>)");
    Frames();
    Find<BaseCharacter>("Dummy").health->TakeDamage(40);
    Find<BaseCharacter>("Other").health->TakeDamage(10);
    // Still empty after the dummy lost health: the bar has no damageable yet, though its parent
    // carries one.
    EXPECT_EQ(Find<Text>("CodedNow").GetText(), "");
    EXPECT_EQ(Find<Text>("GivenNow").GetText(), "90");
}

}  // namespace
}  // namespace sw::KVT
