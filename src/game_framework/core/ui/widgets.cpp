/*
 * Runs a countdown text, builds a row of progress segments and detects horizontal swipes. The
 * countdown is driven by an animation and the swipe detector by pointer events. The segment row
 * remembers its copies, so that a rebuild can destroy them, and marks progress on the nodes of the
 * latest build.
 */
#include "game_framework/core/ui/widgets.h"

#include "base/format.h"
#include "engine/render/screen.h"
#include "game_framework/core/timing/simple_animation.h"
#include "game_framework/core/util/game_util.h"

namespace sw::KVT {

void UICountdown::Describe(TypeBuilder<UICountdown>& type) {
    type.Base<Component>();
    type.Field("timer", &UICountdown::timer);
    type.Action("ShowCountdown", +[](UICountdown& self, float time) { self.ShowCountdown(time); });
}

void UICountdown::ShowCountdown(float time, std::function<void()> callback) {
    Object().SetActive(true);
    const auto show = [this, time](float progress) {
        isShowing = true;
        // With a time of 5 and a progress of 0.4, 3 seconds are left and the text is ":03".
        timer->SetText((time < 10 ? ":0" : ":") + ToText((1 - progress) * time, "F0"));
    };
    // Holds a `Ref` and checks it again after the callback, which may itself destroy the widget.
    const auto finish = [self = Ref(this), callback = std::move(callback)] {
        if (self) self->isShowing = false;
        if (callback) callback();
        if (self) self->Object().SetActive(false);
    };
    SimpleAnimation::AnimateLinear(time, WhileAlive(this, show), finish);
}

void UISegmentedProgress::Describe(TypeBuilder<UISegmentedProgress>& type) {
    type.Base<Component>();
    type.Field("segmentNode", &UISegmentedProgress::segmentNode);
    type.Field("segmentSpacer", &UISegmentedProgress::segmentSpacer);
    type.Field("numSegments", &UISegmentedProgress::numSegments);
    type.Action("SetSegmentCount", &UISegmentedProgress::SetSegmentCount);
    type.Action("MakeSegments", &UISegmentedProgress::MakeSegments);
    type.Action("SetCompletedSegments", &UISegmentedProgress::SetCompletedSegments);
}

void UISegmentedProgress::OnCreated() {
    segmentNode->SetActive(false);
    segmentSpacer->SetActive(false);
}

void UISegmentedProgress::SetSegmentCount(int count) {
    numSegments = count;
    MakeSegments();
}

void UISegmentedProgress::MakeSegments() {
    for (const auto& segment : std::exchange(spawnedSegments, {})) GameUtil::SafeDestroy(segment);
    // Four segments give 4 nodes and 3 spacers, since a spacer comes before each node but the
    // first.
    nodes = {Spawn(*segmentNode)};
    for (int i = 1; i < numSegments; ++i) {
        Spawn(*segmentSpacer);
        nodes.push_back(Spawn(*segmentNode));
    }
}

void UISegmentedProgress::SetCompletedSegments(int count) {
    // With a count of 2, the nodes at index 0 and 1 show their "Completed" child and the later
    // ones hide it.
    for (int i = 0; const auto& node : nodes) node->FindChild("Completed")->SetActive(i++ < count);
}

Ref<SceneObject> UISegmentedProgress::Spawn(const SceneObject& original) {
    const Ref<SceneObject> copy = original.Copy(original.Parent());
    spawnedSegments.push_back(copy);
    // The templates were switched off when the widget was created, so their copies must be
    // switched on.
    copy->SetActive(true);
    return copy;
}

void UISwipeDetector::Describe(TypeBuilder<UISwipeDetector>& type) {
    type.Base<Component>();
    type.Field("swipeThreshold", &UISwipeDetector::swipeThreshold);
    type.Field("onSwipeLeft", &UISwipeDetector::onSwipeLeft);
    type.Field("onSwipeRight", &UISwipeDetector::onSwipeRight);
}

void UISwipeDetector::OnPointerDown(const Touch& touch) {
    mouseDown = true;
    mousePos = touch.position;
}

void UISwipeDetector::OnPointerMove(const Touch& touch) {
    const float leftwards = mousePos.x - touch.position.x;
    // With a threshold of 5 and a screen height of 1000, the drag must exceed 50.
    if (!mouseDown || std::abs(leftwards) <= swipeThreshold / 100 * Screen::Size().y) return;
    // Without this, each further move beyond the threshold would raise the event again.
    mouseDown = false;
    (leftwards > 0 ? onSwipeRight : onSwipeLeft).Raise();
}

}  // namespace sw::KVT
