#include "game/showcase/showcase_controls.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "base/clock.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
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

/// Between a marker and what it keeps apart from, as a share of the screen's height.
constexpr float markerGap = 0.006f;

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

/// On screen, a fighter from its feet to its health bar, its body with what it holds and carries, and the damage
/// numbers that rise beside the bar.
std::optional<Rect> FighterExtent(const KVT::BaseCharacter& fighter, const Camera& camera) {
    const Ref<KVT::UIHealthBar> bar = fighter.Object().GetComponentInChildren<KVT::UIHealthBar>();
    const Ref<UiRect> barRect = bar ? bar->Object().GetComponent<UiRect>() : nullptr;
    if (!barRect || camera.WorldToScreenPoint(fighter.Object().Position()).z <= 0) return std::nullopt;
    Rect extent = barRect->ScreenRect();
    const SceneObject& barObject = barRect->Object();
    const float halfWidth =
        glm::distance(barObject.ToWorld(Vec3(0)), barObject.ToWorld(Vec3(barRect->Size().x, 0, 0))) * 0.5f;
    const Vec3 up = camera.Object().Up();
    const Vec3 right = camera.Object().Right();
    const Vec3 barEnd = barObject.Position() + right * halfWidth;
    for (const Vec3& point : {fighter.Object().Position(), barEnd - up * (damageHeight * 0.5f),
                              barEnd + right * damageWidth + up * (damageRise + damageHeight * 0.5f)}) {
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
    type.Field("signs", &ShowcaseControls::signs);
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
    // first, then each marker where it has been put.
    std::vector<Rect> taken;
    const Ref<Camera> camera = KVT::CameraUtility::MainCamera();
    if (camera) {
        std::vector<const KVT::BaseCharacter*> fighters;
        if (player) fighters.push_back(player.Get());
        for (const Ref<KVT::BaseEnemyCharacter>& enemy : KVT::BaseEnemyCharacter::objects) {
            if (enemy && enemy->Object().IsActiveInHierarchy()) fighters.push_back(enemy.Get());
        }
        for (const KVT::BaseCharacter* fighter : fighters) {
            if (const std::optional<Rect> extent = FighterExtent(*fighter, *camera)) taken.push_back(*extent);
        }
    }
    for (const Ref<UiRect>& sign : signs) {
        if (!sign || !sign->Object().IsActiveInHierarchy() || !camera) continue;
        if (camera->WorldToScreenPoint(sign->Object().Position()).z > 0) taken.push_back(sign->ScreenRect());
    }
    for (const Ref<KVT::UILocationMarker>& marker : placed) {
        if (!marker) continue;
        // A marker has done its work while the player stands at its place.
        const bool isThere = player && marker->target &&
                             glm::distance(player->Object().Position(), marker->target->Position()) < arrivedRadius;
        marker->Object().SetActive(!isThere);
        if (isThere) continue;
        const Ref<UiRect> rect = marker->Object().GetComponent<UiRect>();
        if (!rect) continue;
        KeepClearOfHud(*rect);
        KeepApart(*rect, taken);
        taken.push_back(ShownExtent(marker->Object()));
    }
}

Rect ShowcaseControls::MarkerArea() const {
    const Vec2 screen = Screen::Size();
    const float top = markersBelow ? markersBelow->ScreenRect().min.y : screen.y;
    const float bottom = markersAbove ? markersAbove->ScreenRect().max.y : 0;
    return {{0, bottom}, {screen.x, top}};
}

// The marker pins itself to the screen's edge; here it moves further in, out from under the top bar and the joystick.
void ShowcaseControls::KeepClearOfHud(UiRect& marker) const {
    const Vec2 shift = ShiftInto(ShownExtent(marker.Object()), MarkerArea());
    if (shift != Vec2()) MoveOnScreen(marker, shift);
}

void ShowcaseControls::KeepApart(UiRect& marker, const std::vector<Rect>& taken) const {
    const Rect extent = ShownExtent(marker.Object());
    const auto isFree = [&](Vec2 shift) {
        const Rect moved = Moved(extent, shift);
        return std::ranges::none_of(taken, [&](const Rect& other) { return Overlaps(moved, other); });
    };
    if (isFree({})) return;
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
            if (Holds(area, Moved(extent, shift)) && isFree(shift)) best = shift;
        }
    }
    if (best) MoveOnScreen(marker, *best);
}

}  // namespace sw::Game
