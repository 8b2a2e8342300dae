#pragma once

#include <vector>

#include "engine/animation/easing.h"
#include "engine/scene/component.h"

namespace sw {
class Button;
}

// Aids for building and showing off wheels. The game's scenes use none of them.
namespace sw::Game {

class LampsPositions : public Component {
public:
    static void Describe(TypeBuilder<LampsPositions>& type);

    /// Lays the active objects below it on a circle, clockwise from half a step past the top.
    void SetPostion();

    float dist = 7;
};

/// Shows one wheel of a list at a time, and spins it once.
class Instantiator : public Component {
public:
    static void Describe(TypeBuilder<Instantiator>& type);

    void Create();
    void CreateNext() { Step(1); }
    void CreatePrev() { Step(-1); }

    std::vector<Ref<SceneObject>> wheelTemplates;
    Ease ease = Ease::Linear;
    int current = 0;

protected:
    void OnStarted() override { Create(); }

private:
    void Step(int by);
    void EnableButtons(bool on);
    Task<> SpinWhenShown(Ref<SceneObject> wheel);

    Ref<SceneObject> currentGo;
    std::vector<Ref<Button>> buttons;
};

/// Handlers that only log, for trying out a wheel's events.
class TestEvent : public Component {
public:
    static void Describe(TypeBuilder<TestEvent>& type);

    void TestEvent_1();
    void HitEvent_2500000();
    void HitEvent_10000000();
    void ResultEvent();
};

}  // namespace sw::Game
