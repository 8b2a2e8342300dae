#include <algorithm>
#include <limits>

#include <gmock/gmock.h>

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_rect.h"
#include "game/arena/arena_controls.h"
#include "game/register_types.h"
#include "game_framework/model/combat/damage.h"
#include "game_framework/model/entities/base_enemy_character.h"
#include "game_framework/model/entities/character_job_manager.h"
#include "game_framework/model/resources/resource_display.h"
#include "game_framework/model/resources/resource_inventory.h"
#include "game_framework/model/world/help_arrow.h"
#include "support/game_framework/model/model_scene.h"

// The fighters of the arena and the showcase and what floats over them, the health bars and the damage numbers, read
// against the screen as a player sees them.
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

/// The rectangle on screen around every part of a character's body, what it holds and wears included.
Rect BodyOnScreen(const SceneObject& character) {
    const Camera& camera = *Camera::Main();
    Rect area{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
    for (const Ref<MeshRenderer>& part : character.FindChild("Body")->GetComponentsInChildren<MeshRenderer>()) {
        if (!part->mesh) continue;
        const Bounds box = part->mesh->LocalBounds();
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 local((corner & 1) ? box.max.x : box.min.x, (corner & 2) ? box.max.y : box.min.y,
                             (corner & 4) ? box.max.z : box.min.z);
            const Vec2 at(camera.WorldToScreenPoint(part->Object().ToWorld(local)));
            area.min = glm::min(area.min, at);
            area.max = glm::max(area.max, at);
        }
    }
    return area;
}

float Area(const Rect& rect) {
    return rect.IsEmpty() ? 0 : rect.Size().x * rect.Size().y;
}

/// The share of the smaller of the two that the other covers.
float Covered(const Rect& a, const Rect& b) {
    return Area(a.Intersection(b)) / std::min(Area(a), Area(b));
}

/// An enemy that has come to within `reach` of the player and is fighting there, or none.
KVT::BaseEnemyCharacter* Fighting(float reach) {
    const Vec3 player = KVT::BasePlayerCharacter::localPlayer->Object().Position();
    for (const Ref<KVT::BaseEnemyCharacter>& enemy : KVT::BaseEnemyCharacter::objects) {
        if (!enemy->jobManager->CurrentJob() && glm::distance(enemy->Object().Position(), player) < reach)
            return enemy.Get();
    }
    return nullptr;
}

// The fight as a player comes to it: in the arena a step toward the enemy, which comes to its reach; in the glade the
// way from the gate toward the camp, whose raider comes out to meet the player. While the two trade blows, neither
// body covers more than a tenth of the other on screen, so that both fighters stay in sight.
TEST(Overheads, AtCloseRangeBothFightersStayInSight) {
    static constexpr float mostCovered = 0.1f;
    for (const Size2& screen : screens) {
        Launch([screen] {
            Load("arena", screen);
            Find<ArenaControls>("Hud").StepTowardEnemy();
            SCOPED_TRACE(Format("arena at {0}x{1}", screen.x, screen.y));
            ASSERT_TRUE(RunUntil([] { return Fighting(2) != nullptr; }, 5));
            const auto& player = Find("Player");
            const auto& enemy = Find("Enemy");
            for (int frame = 0; frame < 90; ++frame) {
                EXPECT_LE(Covered(BodyOnScreen(player), BodyOnScreen(enemy)), mostCovered) << "frame " << frame;
                Frames();
            }
        });
        Launch([screen] {
            Load("showcase", screen);
            auto& player = *KVT::BasePlayerCharacter::localPlayer;
            const Vec3 camp = Find("Camp").Position();
            // Inside the raiders' notice, on the straight way from the gate.
            const Vec3 way = Normalized(Find("GateBars").Position() - camp);
            player.Teleport(camp + way * 4.5f);
            player.Object().SetRotation(LookRotation(-way));
            SCOPED_TRACE(Format("showcase at {0}x{1}", screen.x, screen.y));
            ASSERT_TRUE(RunUntil([] { return Fighting(2) != nullptr; }, 20));
            const Ref<KVT::BaseEnemyCharacter> raider(Fighting(2));
            int frame = 0;
            for (; frame < 90 && !raider->health->IsDead(); ++frame) {
                EXPECT_LE(Covered(BodyOnScreen(player.Object()), BodyOnScreen(raider->Object())), mostCovered)
                    << "frame " << frame;
                Frames();
            }
            // The raider stood long enough for a swing.
            EXPECT_GE(frame, 50);
        });
    }
}

/// The pieces of the pile on the player's back that come in front of `bar` on screen and lie nearer the camera than
/// it, which would draw over its number; each piece reaches at most `reach` from its middle.
int PiecesOver(const UiRect& bar, float reach) {
    const auto& pile = Find<KVT::ResourceInventoryDisplay>("Back");
    const Camera& camera = *Camera::Main();
    int over = 0;
    for (const auto& piece : pile.inventoryRenderData) {
        const Vec3 middle = pile.Object().ToWorld(piece->position) + Vec3(0, reach, 0);
        const Vec3 at = camera.WorldToScreenPoint(middle);
        const float onScreen =
            glm::distance(Vec2(camera.WorldToScreenPoint(middle + camera.Object().Right() * reach)), Vec2(at));
        if (Overlap({Vec2(at) - onScreen, Vec2(at) + onScreen}, bar.ScreenRect()) &&
            at.z - reach <= Depth(bar.Object().Position()))
            ++over;
    }
    return over;
}

// A full load of crystals on the back in the fight with a raider of the camp: no crystal draws over the number of the
// player's bar or that of the raider, whichever way the player faces.
TEST(Overheads, AFullLoadOfCrystalsLeavesBothHealthNumbersInFront) {
    for (const Size2& screen : screens) {
        Launch([screen] {
            Load("showcase", screen);
            auto& player = *KVT::BasePlayerCharacter::localPlayer;
            player.resourceInventory->AddAmount(KVT::ResourceReference("crystal"), 12);
            const Vec3 camp = Find("Camp").Position();
            const Vec3 way = Normalized(Find("GateBars").Position() - camp);
            player.Teleport(camp + way * 4.5f);
            player.Object().SetRotation(LookRotation(-way));
            SCOPED_TRACE(Format("{0}x{1}", screen.x, screen.y));
            ASSERT_TRUE(RunUntil([] { return Fighting(2) != nullptr; }, 20));
            ASSERT_EQ(Find<KVT::ResourceInventoryDisplay>("Back").inventoryRenderData.size(), 12U);
            const Ref<KVT::BaseEnemyCharacter> raider(Fighting(2));
            const UiRect& raiderBar = *raider->Object().FindChild("HealthBar/Bar")->GetComponent<UiRect>();
            for (int frame = 0; frame < 90 && !raider->health->IsDead(); ++frame) {
                // The player turns through every way while the raider keeps swinging.
                player.Object().SetRotation(FromEuler({0, 90.f * static_cast<float>(frame / 10 % 4), 0}));
                EXPECT_EQ(PiecesOver(BarOf("Player"), 0.25f), 0) << "frame " << frame;
                EXPECT_EQ(PiecesOver(raiderBar, 0.25f), 0) << "frame " << frame;
                Frames();
            }
        });
    }
}

/// The shown parts of every marker of the glade on screen, each named "Market's MarkerName" and so on.
std::vector<std::pair<std::string, Rect>> MarkerParts() {
    std::vector<std::pair<std::string, Rect>> parts;
    for (const Ref<KVT::UILocationMarker>& marker : Scenes::FindComponents<KVT::UILocationMarker>()) {
        if (!marker->Object().IsActiveInHierarchy() || !marker->target) continue;
        // Each part that draws, with what it holds: those that draw in a part that only holds others count too.
        for (const Ref<UiRect>& part : marker->Object().GetComponentsInChildren<UiRect>()) {
            const bool isDrawn = part->Object().GetComponent<Graphic>() != nullptr;
            if (!isDrawn || part->Object().Parent()->GetComponent<Graphic>() || !part->Object().IsActiveInHierarchy())
                continue;
            parts.emplace_back(marker->target->name + "'s " + part->Object().name, part->ScreenRect());
        }
    }
    return parts;
}

/// The texts floating now, each as far as it is written: they are written from the left.
std::vector<Rect> WrittenFloatingTexts() {
    std::vector<Rect> texts;
    for (const Ref<Text>& label : Scenes::FindComponents<Text>()) {
        const Ref<SceneObject> effect = label->Object().Parent();
        if (!effect || effect->name != "FloatingText" || !label->Object().IsActiveInHierarchy()) continue;
        const UiRect& rect = *label->Object().GetComponent<UiRect>();
        Rect area = rect.ScreenRect();
        area.max.x = area.min.x + area.Size().x * std::min(1.f, label->PreferredWidth() / rect.Size().x);
        texts.push_back(area);
    }
    return texts;
}

/// The fighters of the glade on screen and what floats over them: each body, its health bar and the damage numbers.
std::vector<std::pair<std::string, Rect>> FightersOnScreen() {
    std::vector<std::pair<std::string, Rect>> fighters{{"the player", BodyOnScreen(Find("Player"))},
                                                       {"the player's bar", BarOf("Player").ScreenRect()}};
    for (const Ref<KVT::BaseEnemyCharacter>& raider : KVT::BaseEnemyCharacter::objects) {
        if (!raider->Object().IsActiveInHierarchy()) continue;
        fighters.emplace_back("a raider", BodyOnScreen(raider->Object()));
        fighters.emplace_back("a raider's bar",
                              raider->Object().FindChild("HealthBar/Bar")->GetComponent<UiRect>()->ScreenRect());
    }
    for (const Rect& text : WrittenFloatingTexts()) fighters.emplace_back("a damage number", text);
    return fighters;
}

/// Fails where a part of a marker lies on a fighter, its health bar or a damage number.
void ExpectNoMarkerOnAFighter(int frame) {
    const auto fighters = FightersOnScreen();
    for (const auto& [part, area] : MarkerParts()) {
        for (const auto& [what, rect] : fighters)
            EXPECT_FALSE(Overlap(area, rect)) << part << " covers " << what << ", frame " << frame;
    }
}

// Where the player meets the raiders: at the fence beside the gate, with a raider at the camp in sight below the top
// bar, where the camp's marker points too; and north of the fence, from the camp's side to the market's, while
// the raiders come and trade blows with the player. No part of a marker lies on a fighter, its health bar or a damage
// number.
TEST(Overheads, InTheGladeNoMarkerCoversAFighterOrItsNumbers) {
    for (const Size2& screen : screens) {
        Launch([screen] {
            Load("showcase", screen);
            auto& player = *KVT::BasePlayerCharacter::localPlayer;
            for (const Vec3& spot : {Vec3(-1.8f, 0, 2.2f), Vec3(-2.4f, 0, 1.95f), Vec3(-3, 0, 1.7f)}) {
                player.Teleport(spot);
                player.Object().SetRotation(LookRotation(Vec3(0, 0, 1)));
                SCOPED_TRACE(Format("{0}x{1}, at the fence {2} west of the gate", screen.x, screen.y, -spot.x));
                ASSERT_TRUE(RunUntil([] { return !KVT::BaseEnemyCharacter::objects.empty(); }, 20));
                Seconds(1);
                // The raider stands on screen, below the camp's marker, which it would cover.
                const Rect raiderBar = KVT::BaseEnemyCharacter::objects.front()
                                           ->Object()
                                           .FindChild("HealthBar/Bar")
                                           ->GetComponent<UiRect>()
                                           ->ScreenRect();
                EXPECT_GT(raiderBar.min.x, 0);
                // And below the top bar, whose money would cover it.
                EXPECT_LT(raiderBar.max.y, Find<UiRect>("TopBar").ScreenRect().min.y);
                for (int frame = 0; frame < 60; ++frame) {
                    ExpectNoMarkerOnAFighter(frame);
                    Frames();
                }
            }
            player.resourceInventory->AddAmount(KVT::ResourceReference("crystal"), 3);
            const Vec3 camp = Find("Camp").Position();
            for (const float side : {0.f, 1.5f, 3.f, 4.5f}) {
                player.Teleport(camp + Vec3(side + 1.5f, 0, -3.5f));
                player.Object().SetRotation(LookRotation(Vec3(-1, 0, 1)));
                SCOPED_TRACE(Format("{0}x{1}, {2} east of the camp", screen.x, screen.y, side + 1.5f));
                // The raiders come out to the spots nearest the camp; farther east the player stands by the
                // market's marker.
                const bool isFought = RunUntil([] { return Fighting(2) != nullptr; }, 20);
                if (side < 2) EXPECT_TRUE(isFought);
                for (int frame = 0; frame < 120; ++frame) {
                    ExpectNoMarkerOnAFighter(frame);
                    Frames();
                }
            }
        });
    }
}

/// Standing spots over the whole glade, south of the fence first, where the raiders keep to their camp, then north of
/// it, where they come out to fight.
std::vector<Vec3> SpotsOverTheGlade() {
    std::vector<Vec3> spots;
    for (const float z : {-12.f, -8.f, -4.f, -0.5f, 1.6f, 2.2f}) {
        for (const float x : {-6.5f, -4.f, -1.8f, 0.f, 1.8f, 4.f, 6.5f}) spots.emplace_back(x, 0, z);
    }
    for (const float z : {5.f, 9.f, 12.5f}) {
        for (const float x : {-6.f, -2.f, 2.f, 6.f}) spots.emplace_back(x, 0, z);
    }
    return spots;
}

/// Shown while its canvas draws.
bool IsShown(const UiRect& label) {
    const Ref<Canvas> canvas = label.Object().GetComponent<Canvas>();
    return label.Object().IsActiveInHierarchy() && (!canvas || canvas->IsEnabled());
}

/// Hidden where it would be shown but for its place on the screen; the gate's price also hides on its own.
bool IsHeldBack(const UiRect& label) {
    return label.Object().IsActiveInHierarchy() && !IsShown(label);
}

/// Below the top bar and inside the screen's edges.
Rect OpenArea() {
    return {Vec2(0), {Screen::Size().x, Find<UiRect>("TopBar").ScreenRect().min.y}};
}

/// Up to a rounding error.
bool Holds(const Rect& area, const Rect& rect) {
    constexpr float slack = 0.01f;
    return rect.min.x >= area.min.x - slack && rect.min.y >= area.min.y - slack && rect.max.x <= area.max.x + slack &&
           rect.max.y <= area.max.y + slack;
}

Rect Moved(const Rect& rect, Vec2 shift) {
    return {rect.min + shift, rect.max + shift};
}

// Wherever the player stands in the glade, with a raider at the camp or coming out of it: the health bar of every
// fighter and the gate's price sign, where any of it is on the screen, show wholly below the top bar and inside the
// screen's edges, and they do show while the middle of the fighter, or the gate, is there.
TEST(Overheads, WhereverThePlayerStandsBarsAndThePriceStayInTheOpen) {
    struct Label {
        std::string what;
        const UiRect* rect;
        Vec3 under;
    };
    for (const Size2& screen : screens) {
        Launch([screen] {
            Load("showcase", screen);
            auto& player = *KVT::BasePlayerCharacter::localPlayer;
            ASSERT_TRUE(RunUntil([] { return !KVT::BaseEnemyCharacter::objects.empty(); }, 20));
            for (const Vec3& spot : SpotsOverTheGlade()) {
                player.Teleport(spot);
                player.health->SetHealth(player.health->maxHealth);
                SCOPED_TRACE(Format("{0}x{1}, standing at {2}, {3}", screen.x, screen.y, spot.x, spot.z));
                Seconds(1);
                for (int frame = 0; frame < 60; frame += 6) {
                    std::vector<Label> labels{{"the player's bar", &BarOf("Player"), player.Object().Position()},
                                              {"the gate's price", &Find<UiRect>("PriceTag"), Find("Gate").Position()}};
                    for (const Ref<KVT::BaseEnemyCharacter>& raider : KVT::BaseEnemyCharacter::objects) {
                        if (!raider->Object().IsActiveInHierarchy() || raider->health->IsDead()) continue;
                        labels.push_back({"a raider's bar",
                                          raider->Object().FindChild("HealthBar/Bar")->GetComponent<UiRect>().Get(),
                                          raider->Object().Position()});
                    }
                    const Camera& camera = *Camera::Main();
                    for (const Label& label : labels) {
                        const Rect shown = label.rect->ScreenRect();
                        const Rect screenArea{Vec2(0), Vec2(Screen::Size())};
                        if (IsShown(*label.rect) && Overlap(shown, screenArea)) {
                            EXPECT_TRUE(Holds(OpenArea(), shown))
                                << label.what << " at " << shown.min.x << ", " << shown.min.y << " to " << shown.max.x
                                << ", " << shown.max.y << ", frame " << frame;
                        }
                        const Vec3 middle = camera.WorldToScreenPoint(label.under + Axis::up);
                        if (middle.z > 0 && OpenArea().Contains(Vec2(middle)))
                            EXPECT_FALSE(IsHeldBack(*label.rect)) << label.what << " hidden, frame " << frame;
                    }
                    Frames(6);
                }
            }
        });
    }
}

/// On screen, from the player toward `place` along the ground.
Vec2 WayToWalk(Vec3 place) {
    const Camera& camera = *Camera::Main();
    const Vec3 here = KVT::BasePlayerCharacter::localPlayer->Object().Position();
    Vec3 way = place - here;
    way.y = 0;
    return Normalized(Vec2(camera.WorldToScreenPoint(here + Normalized(way))) - Vec2(camera.WorldToScreenPoint(here)));
}

bool SaysThisWay(const KVT::UILocationMarker& marker) {
    return std::ranges::any_of(marker.Object().GetComponentsInChildren<Text>(), [](const Ref<Text>& text) {
        return text->Object().IsActiveInHierarchy() && text->GetText() == "This way";
    });
}

/// The marker with every part of it that shows, on screen.
Rect ExtentOf(const KVT::UILocationMarker& marker) {
    Rect extent = marker.Object().GetComponent<UiRect>()->ScreenRect();
    for (const Ref<UiRect>& part : marker.Object().GetComponentsInChildren<UiRect>()) {
        if (!part->Object().IsActiveInHierarchy()) continue;
        extent = {glm::min(extent.min, part->ScreenRect().min), glm::max(extent.max, part->ScreenRect().max)};
    }
    return extent;
}

// Wherever the player stands in the glade, each marker that shows stands on its place where it fits there, between the
// top bar and the joystick and inside its border, or beside it where something else stands there; elsewhere it says
// "This way", stands on the side of the screen where its place lies, on the camera's side of it too, and its pointer
// points the way the player must walk.
TEST(Overheads, WhereverThePlayerStandsAMarkerStandsOnItsPlaceOrPointsTheWay) {
    for (const Size2& screen : screens) {
        Launch([screen] {
            Load("showcase", screen);
            auto& player = *KVT::BasePlayerCharacter::localPlayer;
            for (const Vec3& spot : SpotsOverTheGlade()) {
                player.Teleport(spot);
                player.health->SetHealth(player.health->maxHealth);
                SCOPED_TRACE(Format("{0}x{1}, standing at {2}, {3}", screen.x, screen.y, spot.x, spot.z));
                Seconds(1);
                const Camera& camera = *Camera::Main();
                const Vec2 middle(camera.WorldToScreenPoint(camera.Object().Position() + camera.Object().Forward()));
                const Rect area{{0, Find<UiRect>("MarkerFloor").ScreenRect().max.y},
                                {Screen::Size().x, Find<UiRect>("TopBar").ScreenRect().min.y}};
                for (const Ref<KVT::UILocationMarker>& marker : Scenes::FindComponents<KVT::UILocationMarker>()) {
                    if (!marker->Object().IsActiveInHierarchy() || !marker->target) continue;
                    SCOPED_TRACE(marker->target->name);
                    const Vec3 seen = camera.WorldToScreenPoint(marker->target->Position() + Axis::up * 2.4f);
                    const Rect rect = marker->Object().GetComponent<UiRect>()->ScreenRect();
                    const Vec2 at = rect.Center();
                    const Ref<SceneObject> pointer = marker->Object().FindChild("MarkerAway/MarkerPointer");
                    const Rect extent = ExtentOf(*marker);
                    EXPECT_TRUE(Holds(area, extent)) << "at " << at.x << ", " << at.y;
                    if (!SaysThisWay(*marker)) {
                        // On its place, or moved beside it: within two of its widths.
                        ASSERT_GT(seen.z, 0);
                        EXPECT_LT(glm::distance(Vec2(seen), at), rect.Size().x * 2)
                            << "at " << at.x << ", " << at.y << ", its place at " << seen.x << ", " << seen.y;
                        EXPECT_FALSE(pointer && pointer->IsActiveInHierarchy());
                        continue;
                    }
                    // Standing on its place, without what points the way, it would not fit.
                    const Vec2 onPlace = Vec2(seen) - at;
                    Rect there =
                        Moved(marker->Object().FindChild("MarkerDisc")->GetComponent<UiRect>()->ScreenRect(), onPlace);
                    for (const char* part : {"MarkerName", "MarkerDistance"}) {
                        const Ref<SceneObject> label = marker->Object().FindChild(part);
                        if (!label->IsActiveSelf()) continue;
                        const Rect moved = Moved(label->GetComponent<UiRect>()->ScreenRect(), onPlace);
                        there = {glm::min(there.min, moved.min), glm::max(there.max, moved.max)};
                    }
                    const Rect border{Vec2(marker->borderSize), Vec2(Screen::Size()) - marker->borderSize};
                    EXPECT_TRUE(seen.z <= 0 || !Holds(area, there) || !border.Contains(Vec2(seen)))
                        << "says This way, its place in sight at " << seen.x << ", " << seen.y;
                    const Vec2 toward = seen.z > 0 ? Vec2(seen) - middle : middle - Vec2(seen);
                    EXPECT_GT(glm::dot(Normalized(at - middle), Normalized(toward)), 0.5f)
                        << "at " << at.x << ", " << at.y << ", its place toward " << toward.x << ", " << toward.y;
                    EXPECT_TRUE(pointer && pointer->IsActiveInHierarchy());
                    if (!pointer) continue;
                    const Vec2 way = WayToWalk(marker->target->Position());
                    const Vec3 points = pointer->Rotation() * Axis::up;
                    EXPECT_GT(glm::dot(Normalized(Vec2(points)), way), 0.95f)
                        << "points " << points.x << ", " << points.y << ", the way " << way.x << ", " << way.y;
                }
            }
        });
    }
}

}  // namespace
}  // namespace sw::Game
