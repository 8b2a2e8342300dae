#include "game/showcase/showcase_controls.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <span>

#include "base/clock.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "game_framework/core/util/game_util.h"
#include "game_framework/model/combat/pickup.h"
#include "game_framework/model/combat/ui_health_bar.h"
#include "game_framework/model/resources/resource_inventory.h"
#include "game_framework/model/stats/character_equipment.h"
#include "game_framework/model/stats/weapon.h"

namespace sw::Game {
namespace {

/// A raider stops at its own reach, which may lie a little beyond the axe's.
constexpr float reachSlack = 0.6f;

/// How far apart the coins of one enemy land.
constexpr float coinSpread = 0.45f;

/// Between a marker and what it keeps apart from, as a share of the screen's height; labels in the world keep as far
/// from the top bar and the screen's edges.
constexpr float markerGap = 0.006f;

/// A fighter with an opponent this near may be hit, and show the damage numbers, at any moment.
constexpr float fightRange = 6.0f;

/// How high on a fighter the point lies that must be in sight for its health bar to show: about its middle.
constexpr float fighterMiddle = 1.0f;

/// On screen, the marker with every part of it that shows.
Rect ShownExtent(const SceneObject& marker) {
    Rect extent = marker.GetComponent<UiRect>()->ScreenRect();
    for (const Ref<UiRect>& part : marker.GetComponentsInChildren<UiRect>()) {
        if (!part || !part->Object().IsActiveInHierarchy()) continue;
        const Rect area = part->ScreenRect();
        extent = {glm::min(extent.min, area.min), glm::max(extent.max, area.max)};
    }
    return extent;
}

Vec2 ShiftInto(const Rect& extent, const Rect& area) {
    Vec2 shift;
    if (extent.min.x < area.min.x)
        shift.x = area.min.x - extent.min.x;
    else if (extent.max.x > area.max.x)
        shift.x = area.max.x - extent.max.x;
    if (extent.max.y > area.max.y)
        shift.y = area.max.y - extent.max.y;
    else if (extent.min.y < area.min.y)
        shift.y = area.min.y - extent.min.y;
    return shift;
}

/// By `shift` screen pixels.
void MoveOnScreen(UiRect& rect, Vec2 shift) {
    const Vec2 origin = rect.ScreenRect().Center();
    rect.SetAt(rect.At() + rect.FromScreen(origin + shift) - rect.FromScreen(origin));
}

bool Overlaps(const Rect& a, const Rect& b) {
    return !a.Intersection(b).IsEmpty();
}

Rect Moved(const Rect& rect, Vec2 shift) {
    return {rect.min + shift, rect.max + shift};
}

/// Where a damage number shows beside a fighter's bar, in world units from the right end of the bar: it rises this
/// high above the bar and is at most this wide and tall.
constexpr float damageRise = 1.0f;
constexpr float damageWidth = 1.4f;
constexpr float damageHeight = 0.8f;

/// On screen, a fighter's body with all that it holds and carries, from the boxes of its parts.
void AddBody(Rect& extent, const SceneObject& fighter, const Camera& camera) {
    const Ref<SceneObject> body = fighter.FindChild("Body");
    for (const Ref<MeshRenderer>& part : (body ? *body : fighter).GetComponentsInChildren<MeshRenderer>()) {
        if (!part->mesh) continue;
        const Bounds box = part->WorldBounds();
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 at =
                camera.WorldToScreenPoint({(corner & 1) ? box.max.x : box.min.x, (corner & 2) ? box.max.y : box.min.y,
                                           (corner & 4) ? box.max.z : box.min.z});
            if (at.z <= 0) continue;
            extent = {glm::min(extent.min, Vec2(at)), glm::max(extent.max, Vec2(at))};
        }
    }
}

/// On screen, a fighter from its feet to its health bar, `barRect`, its body with what it holds and carries, and, while
/// it is `inAFight`, the damage numbers that rise beside the bar.
std::optional<Rect> FighterExtent(const KVT::BaseCharacter& fighter, const UiRect* barRect, const Camera& camera,
                                  bool inAFight) {
    if (!barRect || camera.WorldToScreenPoint(fighter.Object().Position()).z <= 0) return std::nullopt;
    Rect extent = barRect->ScreenRect();
    const SceneObject& barObject = barRect->Object();
    const float halfWidth =
        glm::distance(barObject.ToWorld(Vec3(0)), barObject.ToWorld(Vec3(barRect->Size().x, 0, 0))) * 0.5f;
    const Vec3 up = camera.Object().Up();
    const Vec3 right = camera.Object().Right();
    const Vec3 barEnd = barObject.Position() + right * halfWidth;
    const Vec3 points[] = {fighter.Object().Position(), barEnd - up * (damageHeight * 0.5f),
                           barEnd + right * damageWidth + up * (damageRise + damageHeight * 0.5f)};
    for (const Vec3& point : std::span(points, inAFight ? 3 : 1)) {
        const Vec2 at(camera.WorldToScreenPoint(point));
        extent = {glm::min(extent.min, at), glm::max(extent.max, at)};
    }
    AddBody(extent, fighter.Object(), camera);
    return extent;
}

/// Up to a rounding error, so that a marker moved flush with an edge of `area` is held.
bool Holds(const Rect& area, const Rect& rect) {
    constexpr float slack = 0.01f;
    return rect.min.x >= area.min.x - slack && rect.min.y >= area.min.y - slack && rect.max.x <= area.max.x + slack &&
           rect.max.y <= area.max.y + slack;
}

/// Where the camera looks, on screen.
Vec2 ViewMiddle(const Camera& camera) {
    return Vec2(camera.WorldToScreenPoint(camera.Object().Position() + camera.Object().Forward()));
}

/// From `point` to the nearest point of `rect`: 0 inside it.
float DistanceTo(const Rect& rect, Vec2 point) {
    return glm::distance(point, glm::clamp(point, rect.min, rect.max));
}

}  // namespace

void ShowcaseControls::Describe(TypeBuilder<ShowcaseControls>& type) {
    type.Base<Component>();
    type.Field("gate", &ShowcaseControls::gate);
    type.Field("gatePrice", &ShowcaseControls::gatePrice);
    type.Field("gateBars", &ShowcaseControls::gateBars);
    type.Field("market", &ShowcaseControls::market);
    type.Field("marketStock", &ShowcaseControls::marketStock);
    type.Field("markers", &ShowcaseControls::markers);
    type.Field("places", &ShowcaseControls::places);
    type.Field("placeIcons", &ShowcaseControls::placeIcons);
    type.Field("player", &ShowcaseControls::player);
    type.Field("camp", &ShowcaseControls::camp);
    type.Field("coinsPerEnemy", &ShowcaseControls::coinsPerEnemy);
    type.Field("loot", &ShowcaseControls::loot);
    type.Field("lootEvery", &ShowcaseControls::lootEvery);
    type.Field("arrivedRadius", &ShowcaseControls::arrivedRadius);
    type.Field("markersBelow", &ShowcaseControls::markersBelow);
    type.Field("markersAbove", &ShowcaseControls::markersAbove);
    type.Field("labelsBelow", &ShowcaseControls::labelsBelow);
    type.Field("signs", &ShowcaseControls::signs);
    type.Field("markerAway", &ShowcaseControls::markerAway);
    type.Field("markerPointer", &ShowcaseControls::markerPointer);
    type.Field("notice", &ShowcaseControls::notice);
    type.Field("noticeText", &ShowcaseControls::noticeText);
    type.Field("noticeSeconds", &ShowcaseControls::noticeSeconds);
}

void ShowcaseControls::OnStarted() {
    // A gate already paid for keeps what was paid: only its price is set here. Its completion is raised only when the
    // last payment is made, so a gate paid in an earlier run is opened here.
    if (gate) {
        gate->SetPrice(gatePrice);
        if (gateBars && gate->IsPurchased()) gateBars->SetActive(false);
    }
    if (notice) notice->SetActive(false);
    if (player && player->health) {
        player->health->onDeath.Subscribe(
            this, [this] { ShowNotice("Knocked out! You wake up at the start", noticeSeconds); });
    }
    if (market) {
        // The stock is told before a sale takes its share, and the sale comes after.
        market->onStoredAmountChanged.Subscribe(this, &ShowcaseControls::ShowMarketStock);
        market->onPurchase.Subscribe(this, [this](const Ref<KVT::BaseCharacter>&, int) { ShowMarketStock(); });
        ShowMarketStock();
    }
    if (markers) {
        for (std::size_t i = 0; i < places.size(); ++i) {
            if (places[i])
                placed.push_back(
                    markers->AddMarker(places[i], places[i]->name, i < placeIcons.size() ? placeIcons[i] : nullptr));
        }
    }
    if (camp) camp->onProduce.Subscribe(this, [this](const Ref<KVT::BaseEnemyCharacter>& enemy) { Watch(enemy); });
}

void ShowcaseControls::ShowMarketStock() {
    if (!market || !marketStock || market->input.empty()) return;
    const auto& ratio = market->input.front();
    marketStock->SetText(
        Format("{0}/{1}", std::llround(market->GetStoredAmount(ratio.reference)), std::llround(ratio.amountRequired)));
}

void ShowcaseControls::ShowNotice(const std::string& text, double seconds) {
    if (!notice || !noticeText) return;
    noticeText->SetText(text);
    notice->SetActive(true);
    noticeUntil = Clock::GameTime() + seconds;
}

std::string ShowcaseControls::GateNotice() const {
    if (!gate || gate->IsPurchased() || !gate->interactionPoint || !player || !player->resourceInventory) return {};
    if (gate->interactionPoint->GetInteractingObjectsOfType<KVT::BaseCharacter>().empty()) return {};
    if (player->resourceInventory->GetAmount(gate->reference) > 0) return {};
    const long long left = std::llround(gate->RequiredMoney());
    const bool paidSome = left < std::llround(gatePrice);
    return Format("The gate opens for {0}{1} crystal{2}", left, paidSome ? " more" : "", left == 1 ? "" : "s");
}

void ShowcaseControls::OnFrame() {
    if (notice) {
        if (const std::string owed = GateNotice(); !owed.empty()) {
            ShowNotice(owed, 0);
        } else if (notice->IsActiveSelf() && Clock::GameTime() >= noticeUntil) {
            notice->SetActive(false);
        }
    }
    if (striking || !player || !player->equipment || !player->equipment->HasWeaponEquipped()) return;
    if (player->health && player->health->IsDead()) return;
    const std::shared_ptr<KVT::Weapon> weapon = player->equipment->CurrentWeapon();
    const Vec3 here = player->Object().Position();
    const Ref<KVT::BaseEnemyCharacter> enemy = KVT::BaseEnemyCharacter::FindNearest(here, true);
    if (!enemy || glm::distance(enemy->Object().Position(), here) > weapon->attackDistance + reachSlack) return;
    striking = true;
    weapon->ExecuteAttack(Ref<KVT::BaseHealthEntity>(enemy), WhileAlive(this, [this] { striking = false; }));
}

void ShowcaseControls::Watch(const Ref<KVT::BaseEnemyCharacter>& enemy) {
    if (!enemy || !enemy->health) return;
    enemy->health->onDeath.Subscribe(this, [this, enemy] {
        if (enemy) DropAt(enemy->Object().Position());
    });
}

void ShowcaseControls::DropAt(Vec3 position) {
    ++fallen;
    const int coins = static_cast<int>(coinsPerEnemy);
    for (int i = 0; i < coins; ++i) {
        const float side = static_cast<float>(i - (coins - 1) / 2.0) * coinSpread;
        KVT::PickupManager::SpawnCurrencyPickup(position + Vec3(side, 0.3f, 0), KVT::CurrencyReference("money"), 1);
    }
    if (loot && lootEvery > 0 && fallen % lootEvery == 0) {
        KVT::PickupManager::SpawnItemPickup(position + Vec3(0, 0.3f, coinSpread), loot);
    }
}

void ShowcaseControls::OnLateFrame() {
    // What is on screen already: the fighters with their bars and damage numbers and the signs in front of the camera
    // first, each label held in the open, then each marker where it has been put.
    std::erase_if(homes, [](const Home& home) { return !home.holder; });
    std::vector<Rect> taken;
    const Ref<Camera> camera = KVT::CameraUtility::MainCamera();
    if (camera) {
        std::vector<const KVT::BaseCharacter*> fighters;
        if (player) fighters.push_back(player.Get());
        for (const Ref<KVT::BaseEnemyCharacter>& enemy : KVT::BaseEnemyCharacter::objects) {
            if (enemy && enemy->Object().IsActiveInHierarchy()) fighters.push_back(enemy.Get());
        }
        for (const KVT::BaseCharacter* fighter : fighters) {
            const Ref<KVT::UIHealthBar> bar = fighter->Object().GetComponentInChildren<KVT::UIHealthBar>();
            const Ref<UiRect> barRect = bar ? bar->Object().GetComponent<UiRect>() : nullptr;
            if (barRect && bar->Object().Parent()) {
                HoldInTheOpen(*bar->Object().Parent(), *barRect,
                              fighter->Object().Position() + Axis::up * fighterMiddle, *camera);
            }
            // The player fights every raider, and a raider only the player.
            const auto isNear = [&](const KVT::BaseCharacter* other) {
                return other != fighter && (fighter == player.Get() || other == player.Get()) &&
                       glm::distance(other->Object().Position(), fighter->Object().Position()) < fightRange;
            };
            const bool inAFight = std::ranges::any_of(fighters, isNear);
            if (const std::optional<Rect> extent = FighterExtent(*fighter, barRect.Get(), *camera, inAFight))
                taken.push_back(*extent);
        }
    }
    for (const Ref<UiRect>& sign : signs) {
        if (!sign || !sign->Object().IsActiveInHierarchy() || !camera) continue;
        const Ref<SceneObject> holder = sign->Object().Parent();
        const Ref<SceneObject> over = holder ? holder->Parent() : nullptr;
        if (over) HoldInTheOpen(*holder, *sign, over->Position(), *camera);
        const Ref<Canvas> canvas = sign->Object().GetComponent<Canvas>();
        if ((!canvas || canvas->IsEnabled()) && camera->WorldToScreenPoint(sign->Object().Position()).z > 0)
            taken.push_back(sign->ScreenRect());
    }
    for (const Ref<KVT::UILocationMarker>& marker : placed) {
        if (!marker) continue;
        // A marker has done its work while the player stands at its place.
        const bool isThere = player && marker->target &&
                             glm::distance(player->Object().Position(), marker->target->Position()) < arrivedRadius;
        const bool wasShown = marker->Object().IsActiveSelf();
        marker->Object().SetActive(!isThere);
        if (isThere) continue;
        const Ref<UiRect> rect = marker->Object().GetComponent<UiRect>();
        if (!rect) continue;
        // Shown again, it answers where it was when it went until its canvas is laid out.
        if (!wasShown) rect->RebuildLayout();
        std::optional<Vec2> toward;
        if (camera && marker->target)
            toward = StandOnPlaceOrEdge(*marker, *rect, *camera);
        else
            KeepClearOfHud(*rect);
        // Beside its place is no farther from it than the marker is wide or tall, whichever is less; on the edge,
        // beside it is where the marker still stands toward it from the middle of the view, within an eighth of a turn.
        const Vec2 place = rect->ScreenRect().Center();
        const Vec2 middle = camera ? ViewMiddle(*camera) : Vec2(Screen::Size()) * 0.5f;
        const auto isBeside = [&](const Rect& moved) {
            if (toward) return glm::dot(Normalized(moved.Center() - middle), *toward) >= std::cos(glm::radians(45.f));
            return DistanceTo(moved, place) <= std::min(moved.Size().x, moved.Size().y);
        };
        // Nowhere beside its place is free: rather than stand on a fighter or far from its place, it waits.
        if (!KeepApart(*rect, taken, isBeside)) {
            marker->Object().SetActive(false);
            continue;
        }
        taken.push_back(ShownExtent(marker->Object()));
    }
}

Rect ShowcaseControls::SightArea() const {
    const Vec2 screen = Screen::Size();
    return {Vec2(0), {screen.x, markersBelow ? markersBelow->ScreenRect().min.y : screen.y}};
}

Rect ShowcaseControls::LabelArea(float gap) const {
    const Vec2 screen = Screen::Size();
    const Ref<UiRect> below = labelsBelow ? labelsBelow : markersBelow;
    const float top = below ? below->ScreenRect().min.y : screen.y;
    return {Vec2(gap), {screen.x - gap, top - gap}};
}

void ShowcaseControls::HoldInTheOpen(SceneObject& holder, const UiRect& label, Vec3 anchor, const Camera& camera) {
    auto home = std::ranges::find(homes, &holder, [](const Home& entry) { return entry.holder.Get(); });
    if (home == homes.end()) home = homes.insert(homes.end(), {Ref<SceneObject>(&holder), holder.LocalPosition()});
    holder.SetLocalPosition(home->at);
    const Rect area = LabelArea(markerGap * Screen::Size().y);
    const Rect shown = label.ScreenRect();
    const Vec3 at = label.Object().Position();
    const Vec3 seen = camera.WorldToScreenPoint(at);
    const Vec3 below = camera.WorldToScreenPoint(anchor);
    const bool isInTheOpen = seen.z > 0 && Holds(area, shown);
    const bool isInSight = isInTheOpen || (below.z > 0 && SightArea().Contains(Vec2(below)));
    if (const Ref<Canvas> canvas = label.Object().GetComponent<Canvas>()) canvas->SetEnabled(isInSight);
    if (isInTheOpen || !isInSight || seen.z <= 0) return;
    // Across and up the screen, at the label's depth, as far as the shift into the area takes.
    const Vec2 shift = ShiftInto(shown, area);
    const Vec3 right = camera.Object().Right();
    const Vec3 up = camera.Object().Up();
    const float acrossPerUnit = camera.WorldToScreenPoint(at + right).x - seen.x;
    const float upPerUnit = camera.WorldToScreenPoint(at + up).y - seen.y;
    if (acrossPerUnit <= 0 || upPerUnit <= 0) return;
    holder.SetPosition(holder.Position() + right * (shift.x / acrossPerUnit) + up * (shift.y / upPerUnit));
}

Rect ShowcaseControls::RoomFor(const KVT::UILocationMarker& marker, const UiRect& rect) const {
    const Rect extent = ShownExtent(marker.Object());
    const Vec2 middle = rect.ScreenRect().Center();
    const Rect area = MarkerArea();
    const Vec2 border(marker.borderSize);
    return {glm::max(area.min + (middle - extent.min), border),
            glm::min(area.max - (extent.max - middle), Vec2(Screen::Size()) - border)};
}

std::optional<Vec2> ShowcaseControls::StandOnPlaceOrEdge(KVT::UILocationMarker& marker, UiRect& rect,
                                                         const Camera& camera) const {
    const Vec3 seen = camera.WorldToScreenPoint(marker.target->Position() + Axis::up * marker.heightOffset);
    const Ref<SceneObject> away = markerAway.empty() ? nullptr : marker.Object().FindChild(markerAway);
    const Ref<SceneObject> pointer = markerPointer.empty() ? nullptr : marker.Object().FindChild(markerPointer);
    // What has just been shown answers where it was when it went, until the canvas is laid out.
    const auto pointAway = [&](bool isAway) {
        if (!away || away->IsActiveSelf() == isAway) return;
        away->SetActive(isAway);
        if (isAway) rect.RebuildLayout();
    };
    // Measured as it shows now: once it points the way, it stands on its place again only where that has room for it
    // with the pointer, so that it does not flick back and forth at the edge of the room.
    const Rect room = RoomFor(marker, rect);
    if (seen.z > 0 && room.Contains(Vec2(seen))) {
        pointAway(false);
        MoveOnScreen(rect, Vec2(seen) - rect.ScreenRect().Center());
        return std::nullopt;
    }
    pointAway(true);
    if (pointer) pointer->SetLocalRotation(FromEuler({0, 0, WayToWalk(marker, camera)}));
    // With its indicator and pointer it takes more room. A place behind the camera shows mirrored through the middle
    // of the view, on the side away from it.
    const Vec2 middle = ViewMiddle(camera);
    Vec2 toward = seen.z > 0 ? Vec2(seen) - middle : middle - Vec2(seen);
    toward = glm::length(toward) < 1e-3f ? Vec2(0, -1) : Normalized(toward);
    const Rect wider = RoomFor(marker, rect);
    if (wider.IsEmpty()) {
        KeepClearOfHud(rect);
        return toward;
    }
    const Vec2 from = glm::clamp(middle, wider.min, wider.max);
    float reach = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 2; ++axis) {
        if (toward[axis] == 0) continue;
        const float edge = toward[axis] > 0 ? wider.max[axis] : wider.min[axis];
        reach = std::min(reach, std::max(0.f, (edge - from[axis]) / toward[axis]));
    }
    MoveOnScreen(rect, from + toward * reach - rect.ScreenRect().Center());
    return toward;
}

float ShowcaseControls::WayToWalk(const KVT::UILocationMarker& marker, const Camera& camera) const {
    // From the player toward the place along the ground, as that shows on screen; straight up where it cannot be told.
    if (!player) return 0;
    const Vec3 here = player->Object().Position();
    Vec3 way = marker.target->Position() - here;
    way.y = 0;
    if (glm::length(way) < 1e-3f) return 0;
    const Vec3 from = camera.WorldToScreenPoint(here);
    const Vec3 to = camera.WorldToScreenPoint(here + Normalized(way));
    if (from.z <= 0 || to.z <= 0) return 0;
    const Vec2 onScreen = Vec2(to) - Vec2(from);
    return glm::degrees(std::atan2(-onScreen.x, onScreen.y));
}

Rect ShowcaseControls::MarkerArea() const {
    const Vec2 screen = Screen::Size();
    const float top = markersBelow ? markersBelow->ScreenRect().min.y : screen.y;
    const float bottom = markersAbove ? markersAbove->ScreenRect().max.y : 0;
    return {{0, bottom}, {screen.x, top}};
}

// The marker pins itself to the screen's edge; here it moves further in, out from under the top bar and off the floor
// that the thumb walks on.
void ShowcaseControls::KeepClearOfHud(UiRect& marker) const {
    const Vec2 shift = ShiftInto(ShownExtent(marker.Object()), MarkerArea());
    if (shift != Vec2()) MoveOnScreen(marker, shift);
}

bool ShowcaseControls::KeepApart(UiRect& marker, const std::vector<Rect>& taken,
                                 FunctionRef<bool(const Rect&)> isBeside) const {
    const Rect extent = ShownExtent(marker.Object());
    const auto isFree = [&](Vec2 shift) {
        const Rect moved = Moved(extent, shift);
        return std::ranges::none_of(taken, [&](const Rect& other) { return Overlaps(moved, other); });
    };
    if (isFree({})) return true;
    // Every way out ends just past an edge of something taken, or flush with an edge of the area, across and up or
    // down alike: beside one thing and below another is a way out too, which a crowd at the top of the screen leaves
    // as the only one.
    const Rect area = MarkerArea();
    const float gap = markerGap * Screen::Size().y;
    std::vector<float> across{0, area.min.x - extent.min.x, area.max.x - extent.max.x};
    std::vector<float> upOrDown{0, area.min.y - extent.min.y, area.max.y - extent.max.y};
    for (const Rect& other : taken) {
        across.insert(across.end(), {other.min.x - extent.max.x - gap, other.max.x - extent.min.x + gap});
        upOrDown.insert(upOrDown.end(), {other.min.y - extent.max.y - gap, other.max.y - extent.min.y + gap});
    }
    std::optional<Vec2> best;
    for (const float x : across) {
        for (const float y : upOrDown) {
            const Vec2 shift(x, y);
            if (best && glm::length(shift) >= glm::length(*best)) continue;
            const Rect moved = Moved(extent, shift);
            if (Holds(area, moved) && isBeside(moved) && isFree(shift)) best = shift;
        }
    }
    if (!best) return false;
    MoveOnScreen(marker, *best);
    return true;
}

}  // namespace sw::Game
