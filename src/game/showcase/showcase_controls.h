#pragma once

#include <memory>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game_framework/model/resources/enemy_spawner.h"
#include "game_framework/model/resources/resource_points.h"
#include "game_framework/model/stats/item.h"
#include "game_framework/model/world/help_arrow.h"

namespace sw::Game {

/// The showcase's own rules: it prices the gate (and keeps it open once paid, also after a restart), marks the places
/// worth walking to (until the player is there) and keeps their markers clear of the top bar, the joystick, the signs
/// of the glade, the fighters with their bars and damage numbers, and each other, shows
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
    /// Labels in the world that no marker covers.
    std::vector<Ref<UiRect>> signs;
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
    /// the top bar and the joystick; it stays where it is when there is no such way.
    void KeepApart(UiRect& marker, const std::vector<Rect>& taken) const;
    /// The part of the screen that markers keep to.
    Rect MarkerArea() const;
    void Watch(const Ref<KVT::BaseEnemyCharacter>& enemy);
    void DropAt(Vec3 position);

    std::vector<Ref<KVT::UILocationMarker>> placed;
    int fallen = 0;
    bool striking = false;
    double noticeUntil = 0;
};

}  // namespace sw::Game
