#include <gmock/gmock.h>

#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/ui_rect.h"
#include "game/register_types.h"
#include "game_framework/model/combat/damage.h"
#include "game_framework/model/entities/base_enemy_character.h"
#include "game_framework/model/resources/resource_display.h"
#include "game_framework/model/resources/resource_inventory.h"
#include "support/game_framework/model/model_scene.h"

// What floats over the fighters of the arena and the showcase: the health bars and the damage numbers, read against
// the screen as a player sees them.
namespace sw::Game {
namespace {

using namespace test;

const std::vector<Size2> screens = {{540, 960}, {540, 1260}, {1080, 1920}};

void Load(std::string_view scene, Size2 screen) {
    StartModel();
    RegisterTypes(TypeRegistry::Global());
    Screen::Set(screen);
    LoadScene(Format(R"(<Include file="scenes/{0}"/>)", scene));
}

UiRect& BarOf(std::string_view character) {
    return *Find(character).FindChild("HealthBar/Bar")->GetComponent<UiRect>();
}

bool Overlap(const Rect& a, const Rect& b) {
    return !a.Intersection(b).IsEmpty();
}

float Depth(Vec3 point) {
    return Camera::Main()->WorldToScreenPoint(point).z;
}

// A full pile of wood on the back, whichever way the player faces: every log that comes in front of the bar on screen
// lies farther from the camera than the bar, so that none of them draws over the health number.
TEST(Overheads, AFullPileOnTheBackLeavesTheHealthNumberInFront) {
    for (const Size2& screen : screens) {
        Launch([screen] {
            Load("showcase", screen);
            auto& player = *KVT::BasePlayerCharacter::localPlayer;
            player.resourceInventory->AddAmount(KVT::ResourceReference("wood"), 12);
            const auto& pile = Find<KVT::ResourceInventoryDisplay>("Back");
            for (const float turn : {0.f, 90.f, 180.f, 270.f}) {
                player.Object().SetRotation(FromEuler({0, turn, 0}));
                Seconds(1);
                SCOPED_TRACE(Format("{0}x{1}, turned {2}", screen.x, screen.y, turn));
                ASSERT_EQ(pile.inventoryRenderData.size(), 12U);
                const UiRect& bar = BarOf("Player");
                const Rect barArea = bar.ScreenRect();
                const Camera& camera = *Camera::Main();
                int inFront = 0;
                for (const auto& log : pile.inventoryRenderData) {
                    // A log is at most 0.4 long: none of it lies farther than 0.2 from its middle.
                    const Vec3 middle = pile.Object().ToWorld(log->position);
                    const Vec3 at = camera.WorldToScreenPoint(middle);
                    const float reach = glm::distance(
                        Vec2(camera.WorldToScreenPoint(middle + camera.Object().Right() * 0.2f)), Vec2(at));
                    if (!Overlap({Vec2(at) - reach, Vec2(at) + reach}, barArea)) continue;
                    ++inFront;
                    EXPECT_GT(at.z - 0.2f, Depth(bar.Object().Position()));
                }
                // The pile does reach the bar on screen, else this would show nothing.
                if (turn == 0) EXPECT_GT(inFront, 0);
            }
        });
    }
}

/// The texts floating now, each where it is on screen.
std::vector<Rect> FloatingTexts() {
    std::vector<Rect> texts;
    for (const Ref<UiRect>& label : Scenes::FindComponents<UiRect>()) {
        const Ref<SceneObject> effect = label->Object().Parent();
        if (effect && effect->name == "FloatingText" && label->Object().IsActiveInHierarchy())
            texts.push_back(label->ScreenRect());
    }
    return texts;
}

// Face to face at the cleaver's reach, both hit at once: while the numbers rise and fade, none of them runs across
// either bar, and the two bars stay apart.
TEST(Overheads, AtCloseRangeDamageNumbersCrossNoHealthBar) {
    for (const Size2& screen : screens) {
        Launch([screen] {
            Load("arena", screen);
            auto& player = *KVT::BasePlayerCharacter::localPlayer;
            auto& enemy = Find<KVT::BaseEnemyCharacter>("Enemy");
            player.Teleport(enemy.Object().Position() - Vec3(0, 0, 1.2f));
            Frames(2);
            for (KVT::BaseCharacter* const target :
                 {static_cast<KVT::BaseCharacter*>(&player), static_cast<KVT::BaseCharacter*>(&enemy)}) {
                KVT::Damage hit(10);
                hit.allowCritical = false;
                KVT::Damage::DealDamage(Ref<KVT::BaseCharacter>(&player), hit, target->Object().Position(),
                                        target->health);
            }
            SCOPED_TRACE(Format("{0}x{1}", screen.x, screen.y));
            ASSERT_EQ(FloatingTexts().size(), 2U);
            for (int frame = 0; frame < 54; ++frame) {
                const Rect playerBar = BarOf("Player").ScreenRect();
                const Rect enemyBar = BarOf("Enemy").ScreenRect();
                EXPECT_FALSE(Overlap(playerBar, enemyBar)) << "frame " << frame;
                for (const Rect& text : FloatingTexts()) {
                    EXPECT_FALSE(Overlap(text, playerBar)) << "frame " << frame;
                    EXPECT_FALSE(Overlap(text, enemyBar)) << "frame " << frame;
                }
                Frames();
            }
        });
    }
}

}  // namespace
}  // namespace sw::Game
