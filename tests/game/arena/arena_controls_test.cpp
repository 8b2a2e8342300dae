#include "game/arena/arena_controls.h"

#include <gmock/gmock.h>

#include "engine/ui/text.h"
#include "game/register_types.h"
#include "game_framework/model/entities/base_player_character.h"
#include "game_framework/model/stats/skill_collection.h"
#include "support/game_framework/model/model_scene.h"

namespace sw::Game {
namespace {

using namespace test;

// In the thick of the fight, with the rage cast whenever it is ready: neither the cast nor its end heals, so the
// enemy's blows bring the player down; and in every frame the status line tells the health that the player's bar shows,
// also in the frames in which a blow lands or the rage ends.
TEST(ArenaControls, RageDoesNotHealAndTheStatusLineTellsTheHealthThatTheBarShows) {
    StartModel();
    RegisterTypes(TypeRegistry::Global());
    LoadScene(R"(<Include file="scenes/arena"/>)");
    auto& player = *KVT::BasePlayerCharacter::localPlayer;
    KVT::Skill& rage = *player.skills->List().front().skill;
    const Text& status = Find<Text>("PlayerStatus");
    const Text& bar = *Find("Player").FindChild("HealthBar/Bar/Now")->GetComponent<Text>();
    Find<ArenaControls>("Hud").StepTowardEnemy();
    int blows = 0;
    int casts = 0;
    bool fell = false;
    double health = player.health->health;
    for (int frame = 0; frame < 20 * 60 && !fell; ++frame) {
        if (rage.isReady) {
            rage.Cast();
            ++casts;
        }
        Frames();
        const double now = player.health->health;
        if (now < health) ++blows;
        EXPECT_LE(now, health) << "frame " << frame;
        health = now;
        fell = player.health->IsDead();
        if (status.GetText() == "You: Death") continue;
        EXPECT_THAT(status.GetText(), testing::StartsWith(Format("You: health {0},", bar.GetText())))
            << "frame " << frame;
    }
    EXPECT_TRUE(fell);
    EXPECT_EQ(blows, 10);
    EXPECT_GE(casts, 1);
}

}  // namespace
}  // namespace sw::Game
