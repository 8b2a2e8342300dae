#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/function_ref.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game_framework/model/resources/enemy_spawner.h"
#include "game_framework/model/resources/resource_points.h"
#include "game_framework/model/stats/item.h"
#include "game_framework/model/world/help_arrow.h"

namespace sw::Game {

/// The showcase's own rules: it prices the gate (and keeps it open once paid, also after a restart), holds the
/// fighters' health bars and the signs of the glade clear of the top bar and the screen's edges while what they stand
/// over is in sight, marks the places worth walking to (until the player is there) and keeps their markers beside
/// their places and clear of the top bar, the joystick, the signs, the fighters with their bars and damage numbers, and
/// each other, turns a marker's pointer the way to walk while its place is out of sight, shows
/// what the market holds toward its next coin, lets the player strike the nearest enemy in reach, leaves coins (and now
/// and then an item) where an enemy of the camp falls, and says what the gate still costs and when the player was
/// knocked out.
class ShowcaseControls : public Component {
public:
    static void Describe(TypeBuilder<ShowcaseControls>& type);

    Ref<KVT::ResourceDepositPoint> gate;
    double gatePrice = 10;
    /// Hidden while the gate is paid for.
    Ref<SceneObject> gateBars;
    Ref<KVT::ResourceSalePointRewardCurrency> market;
    /// "1/2": what the market holds of its first input, of what one sale takes.
    Ref<Text> marketStock;
    Ref<KVT::UILocationMarkers> markers;
    /// Each is marked with its own name, and with the icon of the same index when there is one.
    std::vector<Ref<SceneObject>> places;
    std::vector<std::shared_ptr<Sprite>> placeIcons;
    Ref<KVT::BaseCharacter> player;
    Ref<KVT::EnemySpawner> camp;
    double coinsPerEnemy = 3;
    /// Left by every `lootEvery`th fallen enemy.
    std::shared_ptr<KVT::Item> loot;
    int lootEvery = 3;
    /// A marker hides while the player is closer than this to its place.
    float arrivedRadius = 2.5f;
    /// Markers stay below the first and above the second.
    Ref<UiRect> markersBelow;
    Ref<UiRect> markersAbove;
    /// The health bars and signs stay below this, or below the first of those when it is not set.
    Ref<UiRect> labelsBelow;
    /// Labels in the world that no marker covers, each turned to the camera by its parent and standing over the
    /// parent's parent.
    std::vector<Ref<UiRect>> signs;
    /// The paths of the children of a marker that show while its place is out of sight (in the place of the marker's
    /// own edge indicator, which is left unset), and of the one among them that points the way, turned about the
    /// marker's middle.
    std::string markerAway;
    std::string markerPointer;
    /// A short line for the player: `notice` shows `noticeText`.
    Ref<SceneObject> notice;
    Ref<Text> noticeText;
    /// How long a notice of an event stays up, in seconds.
    double noticeSeconds = 3;

protected:
    void OnStarted() override;
    void OnFrame() override;
    void OnLateFrame() override;

private:
    void ShowMarketStock();
    void ShowNotice(const std::string& text, double seconds);
    /// What the gate still asks of a player who stands at it with nothing to pay, or nothing.
    std::string GateNotice() const;
    void KeepClearOfHud(UiRect& marker) const;
    /// Moves the marker the shortest way off every area of `taken` that it covers, without leaving the space between
    /// the top bar and the joystick, to where `isBeside` holds of its extent. False where there is no such way.
    bool KeepApart(UiRect& marker, const std::vector<Rect>& taken, FunctionRef<bool(const Rect&)> isBeside) const;
    /// Puts the marker on its place where it fits there, between the top bar and the joystick and inside its border;
    /// elsewhere on the edge of that room toward its place, showing `markerAway` with its pointer turned the way to
    /// walk. There, the way on screen from the middle of the view toward the place.
    std::optional<Vec2> StandOnPlaceOrEdge(KVT::UILocationMarker& marker, UiRect& rect, const Camera& camera) const;
    /// Where the middle of the marker may go for all of it to stay in the marker area and inside its border.
    Rect RoomFor(const KVT::UILocationMarker& marker, const UiRect& rect) const;
    /// The turn, in degrees from straight up and anticlockwise, of the way on screen from the player to the place.
    float WayToWalk(const KVT::UILocationMarker& marker, const Camera& camera) const;
    /// The part of the screen that markers keep to.
    Rect MarkerArea() const;
    /// The part of the screen in sight: below the top bar.
    Rect SightArea() const;
    /// The part of the screen that the labels in the world keep to: below the top bar, or `labelsBelow`, and inside the
    /// screen's edges, `gap` from each.
    Rect LabelArea(float gap) const;
    /// Puts `holder`, which carries `label`, where it belongs, and moves it as little as it takes to bring the label
    /// into the label area when it is not wholly there; the label hides while it is not wholly there and `anchor`,
    /// what it stands over, is out of sight.
    void HoldInTheOpen(SceneObject& holder, const UiRect& label, Vec3 anchor, const Camera& camera);
    void Watch(const Ref<KVT::BaseEnemyCharacter>& enemy);
    void DropAt(Vec3 position);

    std::vector<Ref<KVT::UILocationMarker>> placed;
    /// Where each holder of a label belongs, on its parent.
    struct Home {
        Ref<SceneObject> holder;
        Vec3 at;
    };
    std::vector<Home> homes;
    int fallen = 0;
    bool striking = false;
    double noticeUntil = 0;
};

}  // namespace sw::Game
