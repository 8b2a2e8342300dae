#include "game/showcase/showcase_controls.h"

#include <gmock/gmock.h>

#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/register_types.h"
#include "game_framework/model/resources/resource_inventory.h"
#include "support/engine/ui.h"
#include "support/game_framework/model/model_scene.h"

namespace sw::Game {
namespace {

using namespace test;

// A gate of six crystals with its bars, a player who can fall, and the line that speaks to the player.
constexpr std::string_view glade = R"xml(
    <Object name="Registries">
      <ResourceDatabase><list><Resource type="crystal"/></list></ResourceDatabase>
      <ShowcaseControls player="@Player" gate="@Gate" gatePrice="6" gateBars="@GateBars" notice="@Notice"
                        noticeText="@NoticeText:Text" noticeSeconds="3"/>
    </Object>
    <Object template="arena/fighter" name="Player" x="20">
      <TestPlayer type="player" useResourceInventoryModule="true" useCharacterAnimation="true"/>
      <SphereCollider radius="0.3"/><RigidBody isKinematic="true"/>
    </Object>
    <Object name="Gate">
      <EnterInteraction/><SphereCollider isTrigger="true"/><RigidBody isKinematic="true"/>
      <ResourceDepositPoint type="gate" interactionPoint="@Gate" reference="crystal"
                            onPurchaseComplete="@GateBars.SetActive(false)"/>
    </Object>
    <Object name="GateBars"/>
    <Ui name="Hud"><Canvas/>
      <Ui name="Notice" size="900 96"><Ui name="NoticeText" anchor="stretch"><Text/></Ui></Ui>
    </Ui>)xml";

void Start() {
    StartModel();
    RegisterTypes(TypeRegistry::Global());
    LoadScene(glade);
    Frames(3);
}

KVT::BasePlayerCharacter& Player() {
    return *KVT::BasePlayerCharacter::localPlayer;
}

void Give(double crystals) {
    Player().resourceInventory->AddAmount(KVT::ResourceReference("crystal"), crystals);
}

void GoTo(std::string_view place) {
    Find("Player").SetPosition(Find(place).Position());
    Frames(2);
}

/// The notice's text, or nothing while it is hidden.
std::string Notice() {
    return Find("Notice").IsActiveInHierarchy() ? Find<Text>("NoticeText").GetText() : "";
}

TEST(ShowcaseControls, APaidGateStaysOpenAfterARestart) {
    Launch([] {
        Start();
        EXPECT_TRUE(Find("GateBars").IsActiveSelf());
        Give(6);
        GoTo("Gate");
        ASSERT_TRUE(RunUntil([] { return !Find("GateBars").IsActiveSelf(); }, 5));
    });
    Launch([] {
        Start();
        EXPECT_TRUE(Find<KVT::ResourceDepositPoint>("Gate").IsPurchased());
        EXPECT_FALSE(Find("GateBars").IsActiveSelf());
    });
}

TEST(ShowcaseControls, AtTheGateWithNothingToPayTheNoticeSaysWhatIsLeft) {
    Start();
    EXPECT_EQ(Notice(), "");
    GoTo("Gate");
    EXPECT_EQ(Notice(), "The gate opens for 6 crystals");
    // What the player holds is paid first, and only then is the rest told.
    Give(1);
    Frames();
    EXPECT_EQ(Notice(), "");
    ASSERT_TRUE(RunUntil([] { return Notice() == "The gate opens for 5 more crystals"; }, 2));
    Give(4);
    ASSERT_TRUE(RunUntil([] { return Notice() == "The gate opens for 1 more crystal"; }, 3));
    Find("Player").SetPosition({20, 0, 0});
    Frames(2);
    EXPECT_EQ(Notice(), "");
}

TEST(ShowcaseControls, AFallIsToldForAFewSeconds) {
    Start();
    Player().health->TakeDamage(Player().health->health);
    Frames();
    EXPECT_EQ(Notice(), "Knocked out! You wake up at the start");
    Seconds(2.5);
    EXPECT_NE(Notice(), "");
    Seconds(1);
    EXPECT_EQ(Notice(), "");
}

// The whole glade: the camp's marker, pinned to the top edge, comes out from under the top bar; the market's, close
// by, tells its distance; and a marker hides while the player stands at its place.
TEST(ShowcaseControls, MarkersStayClearOfTheTopBarAndHideAtTheirPlace) {
    StartModel();
    RegisterTypes(TypeRegistry::Global());
    LoadScene(R"(<Include file="scenes/showcase"/>)");
    Frames(3);
    const auto markerOf = [](std::string_view place) -> KVT::UILocationMarker& {
        for (const Ref<KVT::UILocationMarker>& marker : Scenes::FindComponents<KVT::UILocationMarker>()) {
            if (marker->target && marker->target->name == place) return *marker;
        }
        throw Error(Format("No marker for {0}.", place));
    };
    const float barBottom = Find<UiRect>("TopBar").ScreenRect().min.y;
    KVT::UILocationMarker& camp = markerOf("Camp");
    EXPECT_TRUE(camp.Object().FindChild("MarkerAway")->IsActiveInHierarchy());
    EXPECT_LE(camp.message->Object().GetComponent<UiRect>()->ScreenRect().max.y, barBottom);
    KVT::UILocationMarker& market = markerOf("Market");
    EXPECT_TRUE(market.distance->Object().IsActiveInHierarchy());
    EXPECT_EQ(market.distance->GetText(), "4m");

    Find("Player").SetPosition(Find("Market").Position());
    Frames(2);
    EXPECT_FALSE(market.Object().IsActiveSelf());
    EXPECT_TRUE(camp.Object().IsActiveSelf());
}

/// The shown parts of every marker on screen, each part named "Market's MarkerName" and so on.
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

bool Overlap(const Rect& a, const Rect& b) {
    return !a.Intersection(b).IsEmpty();
}

// Standing where the camp and the market lie in one direction, and elsewhere south of the fence: no part of one marker
// covers a part of the other, nor the market's sign, and every marker stays between the top bar and the floor that the
// thumb walks on.
TEST(ShowcaseControls, MarkersInOneDirectionStayApartAndOffTheSigns) {
    for (const Size2& size : {Size2(540, 960), Size2(540, 1260), Size2(1080, 1920)}) {
        Launch([size] {
            StartModel();
            RegisterTypes(TypeRegistry::Global());
            Screen::Set(size);
            LoadScene(R"(<Include file="scenes/showcase"/>)");
            for (const Vec3& spot :
                 {Vec3(4.3f, 0, -13.7f), Vec3(4.8f, 0, -13.6f), Vec3(3.2f, 0, -13.8f), Vec3(-2, 0, -13),
                  Vec3(6.5f, 0, -4), Vec3(0, 0, 0), Vec3(0, 0, 6), Vec3(2, 0, 12)}) {
                Find("Player").SetPosition(spot);
                Seconds(2);
                SCOPED_TRACE(Format("{0}x{1} at {2}, {3}", size.x, size.y, spot.x, spot.z));
                const auto parts = MarkerParts();
                const Rect sign = Find<UiRect>("MarketTag").ScreenRect();
                const float top = Find<UiRect>("TopBar").ScreenRect().min.y;
                const float bottom = Find<UiRect>("MarkerFloor").ScreenRect().max.y;
                for (std::size_t i = 0; i < parts.size(); ++i) {
                    const auto& [name, rect] = parts[i];
                    EXPECT_FALSE(Overlap(rect, sign)) << name << " covers the market's sign";
                    EXPECT_LE(rect.max.y, top + 0.5f) << name;
                    EXPECT_GE(rect.min.y, bottom - 0.5f) << name;
                    for (std::size_t j = i + 1; j < parts.size(); ++j) {
                        const bool sameMarker =
                            name.substr(0, name.find('\'')) == parts[j].first.substr(0, parts[j].first.find('\''));
                        if (!sameMarker)
                            EXPECT_FALSE(Overlap(rect, parts[j].second)) << name << " and " << parts[j].first;
                    }
                }
            }
        });
    }
}

// Walking straight at each tree and tent of the glade, and at the grove's tree that gives wood, with the stick held
// up: the player stops at its side, out of the branches and the canvas that would hide it.
TEST(ShowcaseControls, ThePlayerCannotWalkIntoATreeOrATent) {
    StartModel();
    RegisterTypes(TypeRegistry::Global());
    Screen::Set({540, 960});
    LoadScene(R"(<Include file="scenes/showcase"/>)");
    AddEventSystem();
    Frames();
    auto& player = Player();
    const Vec2 finger = Vec2(Screen::Size()) * Vec2(0.5f, 0.3f);
    int stops = 0;
    std::vector<Ref<SceneObject>> things = Find("Scenery").Children();
    things.emplace_back(&Find("Grove"));
    for (const Ref<SceneObject>& thing : things) {
        const Vec3 there = thing->Position();
        // The widest part of a tree or a tent, at its foot or just above it.
        const float width = 1.15f * thing->WorldScale().x;
        player.Teleport(there - Vec3(0, 0, 2.6f));
        player.Object().SetRotation(LookRotation(Vec3(0, 0, 1)));
        Frames();
        Input::QueuePress(finger);
        Frames();
        Input::QueueMove(finger + Vec2(0, 120));
        Seconds(1.5);
        Vec3 off = player.Object().Position() - there;
        off.y = 0;
        Input::QueueRelease(finger + Vec2(0, 120));
        Frames();
        SCOPED_TRACE(Format("at {0}, {1}: off {2}, {3}", there.x, there.z, off.x, off.z));
        // The player did walk up to it, and no farther.
        EXPECT_LT(glm::length(off), 2.2f);
        EXPECT_GT(glm::length(off), width);
        ++stops;
    }
    EXPECT_EQ(stops, 9);
}

}  // namespace
}  // namespace sw::Game
