#pragma once

#include <functional>
#include <vector>

#include "base/event.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/text.h"

namespace sw::KVT {

/// Shows the seconds left, as ":05". It switches its object off when created, so author it active.
class UICountdown : public Component {
public:
    static void Describe(TypeBuilder<UICountdown>& type);

    /// On game time. The callback runs even if the widget is destroyed meanwhile.
    void ShowCountdown(float time, std::function<void()> callback = {});

    Ref<Text> timer;
    bool isShowing = false;

protected:
    void OnCreated() override { Object().SetActive(false); }
};

/// A row of node, spacer, node, ... made from two templates. A node has a child named "Completed".
class UISegmentedProgress : public Component {
public:
    static void Describe(TypeBuilder<UISegmentedProgress>& type);

    /// There is always at least one node.
    void SetSegmentCount(int count);
    void MakeSegments();
    void SetCompletedSegments(int count);

    Ref<SceneObject> segmentNode;
    Ref<SceneObject> segmentSpacer;
    int numSegments = 4;

protected:
    void OnCreated() override;

private:
    Ref<SceneObject> Spawn(const SceneObject& original);

    std::vector<Ref<SceneObject>> spawnedSegments;
    std::vector<Ref<SceneObject>> nodes;
};

/// Reports at most one horizontal swipe for each press on its rectangle.
class UISwipeDetector : public Component, public PointerHandler {
public:
    static void Describe(TypeBuilder<UISwipeDetector>& type);

    void OnPointerDown(const Touch& touch) override;
    void OnPointerUp(const Touch&) override { mouseDown = false; }
    void OnPointerMove(const Touch& touch) override;

    /// In percent of the screen's height.
    float swipeThreshold = 5;
    /// Named after the page that comes into view: a drag to the left raises `onSwipeRight`.
    Event<> onSwipeLeft;
    Event<> onSwipeRight;

private:
    bool mouseDown = false;
    Vec2 mousePos;
};

}  // namespace sw::KVT
