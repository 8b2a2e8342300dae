/*
 * Guides the local player to world targets, with arrows in the scene and markers on the screen.
 * Arrow requests go from Show into a waiting list; the late step admits them, runs their tests and
 * callbacks, removes finished or lost ones and turns the rest. Markers are copied from a template
 * and place themselves on each frame, by projecting their target and clamping the result to the
 * screen's border. The arrow and marker managers register a static instance on creation, and Show
 * does nothing before that.
 */
#include "game_framework/model/world/help_arrow.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/format.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game_framework/core/util/game_util.h"
#include "game_framework/model/entities/base_player_character.h"

namespace sw::KVT {
namespace {

// Empty while there is no local player, so callers can simply try again later.
std::optional<Vec3> LocalPlayerPosition() {
    const Ref<BasePlayerCharacter> player = BasePlayerCharacter::localPlayer;
    return player ? std::optional(player->Object().Position()) : std::nullopt;
}

/// Where a point that lies behind a perspective camera shows the way to it. The camera's projection of such a point
/// comes out mirrored through the middle of the view, on the side away from it; the way is the other side, out along
/// that line as far as the border that is kept from every edge.
Vec2 TowardBehind(const Camera& camera, Vec2 mirrored, Vec2 screen, float border) {
    const Vec2 middle(camera.WorldToScreenPoint(camera.Object().Position() + camera.Object().Forward()));
    Vec2 way = middle - mirrored;
    // Straight behind: the way back is down the screen.
    if (glm::length(way) < 1e-3f) way = {0, -1};
    // Finds how many lengths of `way` fit before the nearest border. With a 1920 by 1080 screen,
    // border 32, middle (960, 540) and `mirrored` (1160, 440), `way` is (-200, 100); x allows 4.64
    // and y 5.08, so 4.64 wins and the result is (32, 1004).
    float reach = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 2; ++axis) {
        // Avoids a division by zero. `way` has a length by now, so at least one axis passes and
        // sets `reach`.
        if (way[axis] == 0) continue;
        const float edge = way[axis] > 0 ? screen[axis] - border : border;
        reach = std::min(reach, std::max(0.f, (edge - middle[axis]) / way[axis]));
    }
    return middle + way * reach;
}

}  // namespace

void HelpArrow::Describe(TypeBuilder<HelpArrow>& type) {
    type.Base<Component>();
    type.Field("helperArrow", &HelpArrow::helperArrow);
    type.Field("disappearRadius", &HelpArrow::disappearRadius);
}

void HelpArrow::OnCreated() {
    instance = this;
    if (helperArrow) helperArrow->SetActive(false);
}

void HelpArrow::Show(const std::string& id, Ref<SceneObject> target, Test complete, std::optional<Color> color,
                     Action callback) {
    if (!instance) return;
    HelpArrow& self = *instance;
    // Waiting requests count too: a step begun twice in one frame would show two arrows.
    const auto sameId = [&](const ArrowTarget& entry) { return entry.id == id; };
    if (std::ranges::any_of(self.targets, sameId) || std::ranges::any_of(self.toAdd, sameId)) return;
    if (!complete) {
        // The player is looked up on each test, so a request made before the player exists still
        // works. A lost target tests false and is left to the sweep in OnLateFrame.
        complete = [target] {
            const auto player = LocalPlayerPosition();
            return target && player && glm::distance(target->Position(), *player) < 1.0f;
        };
    }
    Ref<SceneObject> arrow;
    if (self.helperArrow) {
        arrow = self.helperArrow->Copy(&self.Object());
        arrow->SetActive(true);
        if (color) {
            if (const auto renderer = arrow->GetComponentInChildren<Renderer>()) renderer->OwnMaterial().color = *color;
        }
    }
    self.toAdd.push_back({id, std::move(target), std::move(complete), std::move(callback), arrow});
}

void HelpArrow::OnLateFrame() {
    for (ArrowTarget& entry : std::exchange(toAdd, {})) targets.push_back(std::move(entry));
    // Callbacks may show further requests, which wait in `toAdd`, so `targets` keeps its size while it is walked.
    for (ArrowTarget& entry : targets) {
        if (entry.isDone || !entry.isComplete || !entry.isComplete()) continue;
        // The entry is still listed while its callback runs, so a Show with the same id from
        // inside that callback is ignored.
        entry.isDone = true;
        if (entry.onComplete) entry.onComplete();
    }
    std::erase_if(targets, [](const ArrowTarget& entry) {
        // A request that is not done but has lost its target ends here without its callback, and
        // its arrow goes with it.
        const bool gone = entry.isDone || !entry.target;
        if (gone && entry.arrow) entry.arrow->Destroy();
        return gone;
    });
    const Vec3 here = Object().Position();
    for (const ArrowTarget& entry : targets) {
        if (!entry.target || !entry.arrow) continue;
        const Vec3 there = entry.target->Position();
        // Nearness is measured from this object, but the turn below from the arrow's own place. At
        // exactly `disappearRadius` the arrow still shows.
        const bool near = glm::distance(here, there) < disappearRadius;
        entry.arrow->SetActive(!near);
        if (!near) entry.arrow->SetRotation(LookRotation(there - entry.arrow->Position(), Axis::up));
    }
}

void UILocationMarker::Describe(TypeBuilder<UILocationMarker>& type) {
    type.Base<Component>();
    type.Field("target", &UILocationMarker::target);
    type.Field("baseIcon", &UILocationMarker::baseIcon);
    type.Field("distanceMessage", &UILocationMarker::distanceMessage);
    type.Field("message", &UILocationMarker::message);
    type.Field("distance", &UILocationMarker::distance);
    type.Field("icon", &UILocationMarker::icon);
    type.Field("background", &UILocationMarker::background);
    type.Field("heightOffset", &UILocationMarker::heightOffset);
    type.Field("borderSize", &UILocationMarker::borderSize);
}

void UILocationMarker::OnStarted() {
    cam = CameraUtility::MainCamera();
}

void UILocationMarker::OnFrame() {
    const auto player = LocalPlayerPosition();
    // Without a player or a target, the marker keeps its last place and text.
    if (!player || !target) return;
    const Vec3 there = target->Position();
    const float d = glm::distance(*player, there);
    // In the default rounding mode, halves go to the even number: 2.5 reads 2m and 3.5 reads 4m.
    if (distance) distance->SetText(Format("{0}m", std::nearbyint(d)));
    if (distanceMessage) distanceMessage->SetActive(d > 8);
    if (!cam) return;
    Vec3 p = cam->WorldToScreenPoint(there + Axis::up * heightOffset);
    const Vec2 screen = Screen::Size();
    // Projected as the camera projects it, a target behind the camera would stand on the wrong side of the screen.
    if (p.z < 0 && !cam->orthographic) p = Vec3(TowardBehind(*cam, Vec2(p), screen, borderSize), p.z);
    // std::clamp needs a lower limit no higher than the upper one, so the screen has to measure at
    // least twice `borderSize` both ways.
    const float x = std::clamp(p.x, borderSize, screen.x - borderSize);
    const float y = std::clamp(p.y, borderSize, screen.y - borderSize);
    if (const Ref<UiRect> rect = Object().GetComponent<UiRect>()) rect->SetAt(rect->At() + rect->FromScreen({x, y}));
    if (baseIcon) {
        // Strict comparisons, because a clamped coordinate equals its limit: on a screen 1920 wide
        // with border 32, a target projected to x 2000 is held at 1888, counts as outside and
        // shows `baseIcon`.
        const bool inside = x > borderSize && y > borderSize && x < screen.x - borderSize && y < screen.y - borderSize;
        baseIcon->SetActive(!inside);
    }
}

void UILocationMarker::Refresh(Ref<SceneObject> newTarget, const std::string& text, std::shared_ptr<Sprite> sprite,
                               std::optional<Color> backgroundColor) {
    target = std::move(newTarget);
    if (message) message->SetText(text);
    // A missing sprite or colour leaves the marker's present look in place.
    if (sprite && icon) icon->SetSprite(std::move(sprite));
    if (backgroundColor && background) background->color = *backgroundColor;
}

void UILocationMarkers::Describe(TypeBuilder<UILocationMarkers>& type) {
    type.Base<Component>();
    type.Field("templateMarker", &UILocationMarkers::templateMarker);
}

void UILocationMarkers::OnCreated() {
    instance = this;
    if (templateMarker) templateMarker->Object().SetActive(false);
}

Ref<UILocationMarker> UILocationMarkers::AddMarker(Ref<SceneObject> target, const std::string& message,
                                                   std::shared_ptr<Sprite> icon, std::optional<Color> backgroundColor) {
    if (!templateMarker) return nullptr;
    const Ref<SceneObject> copy = templateMarker->Object().Copy(&Object());
    copy->SetLocalScale(Vec3(1));
    // The template was switched off in OnCreated, so its copy has to be switched on.
    copy->SetActive(true);
    const Ref<UILocationMarker> marker = copy->GetComponent<UILocationMarker>();
    if (marker) marker->Refresh(std::move(target), message, std::move(icon), backgroundColor);
    return marker;
}

}  // namespace sw::KVT
