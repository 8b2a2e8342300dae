/*
 * Places lamps around a wheel, shows wheels one after another, and logs test events.
 * LampsPositions works only when its action is called. Instantiator goes through Create for every
 * change of wheel: it locks the buttons, replaces the old copy, lets the new one grow and leaves
 * the unlocking and the spin to SpinWhenShown.
 */
#include "game/wheel/wheel_authoring.h"

#include "engine/log/engine_log.h"
#include "engine/ui/button.h"
#include "game/wheel/wheel_controller.h"

namespace sw::Game {
namespace {

constexpr float growSeconds = 0.25f;
constexpr float secondsBeforeSpin = 0.5f;

void CollectActiveDescendants(const SceneObject& object, std::vector<Ref<SceneObject>>& found) {
    for (const Ref<SceneObject>& child : object.Children()) {
        // An inactive object takes its whole branch out of the count, active children included.
        if (!child->IsActiveSelf()) continue;
        found.push_back(child);
        CollectActiveDescendants(*child, found);
    }
}

}  // namespace

void LampsPositions::Describe(TypeBuilder<LampsPositions>& type) {
    type.Base<Component>();
    type.Field("dist", &LampsPositions::dist);
    type.Action("SetPostion", &LampsPositions::SetPostion);
}

void LampsPositions::SetPostion() {
    Object().SetLocalPosition({});
    std::vector<Ref<SceneObject>> lamps;
    CollectActiveDescendants(Object(), lamps);
    for (std::size_t i = 0; i < lamps.size(); ++i) {
        const float step = 360.0f / static_cast<float>(lamps.size());
        // Angle 0 points right and 90 up. Four lamps have a step of 90 and get 45, -45, -135 and
        // -225 degrees, so the top lies midway between the last and the first.
        const float degrees = 90 - step / 2 - step * static_cast<float>(i);
        // Positions are in the world. The list holds parents before their children, so a nested
        // lamp is placed after its parent has moved.
        lamps[i]->SetPosition(Object().Position() + AngleAxis(degrees, Axis::forward) * Axis::right * dist);
        lamps[i]->SetLocalEuler({0, 0, degrees});
    }
}

void Instantiator::Describe(TypeBuilder<Instantiator>& type) {
    type.Base<Component>();
    type.Field("wheelTemplates", &Instantiator::wheelTemplates);
    type.Field("ease", &Instantiator::ease);
    type.Field("current", &Instantiator::current);
    type.Action("Create", &Instantiator::Create);
    type.Action("CreateNext", &Instantiator::CreateNext);
    type.Action("CreatePrev", &Instantiator::CreatePrev);
}

void Instantiator::Create() {
    // An index outside the list or an empty entry leaves the present wheel standing.
    if (current < 0 || current >= std::ssize(wheelTemplates) || !wheelTemplates[current]) return;
    buttons = Object().GetComponentsInChildren<Button>();
    EnableButtons(false);

    if (const Ref<SceneObject> oldGo = currentGo) oldGo->Destroy();
    currentGo = wheelTemplates[current]->Copy();
    currentGo->SetLocalScale(Vec3(0));
    Tween::Scale(currentGo, Vec3(1), growSeconds).SetEase(ease);
    SpinWhenShown(currentGo);
}

Task<> Instantiator::SpinWhenShown(Ref<SceneObject> wheel) {
    // Longer than the 0.25 seconds of growth, so the wheel stands at full size for about 0.25
    // seconds before it spins.
    co_await GameDelay(secondsBeforeSpin);
    // Comes before the test of the wheel, so that the buttons work again even if the wheel is gone
    // by now.
    EnableButtons(true);
    if (!wheel) co_return;
    if (const auto controller = wheel->GetComponentInChildren<WheelController>()) controller->StartSpin(false);
}

void Instantiator::Step(int by) {
    const int count = static_cast<int>(wheelTemplates.size());
    if (count == 0) return;
    // The remainder of a negative number is negative in C++, hence the second one. Back from 0 in
    // a list of 3: -1 % 3 is -1, plus 3 is 2, and 2 % 3 is 2.
    current = ((current + by) % count + count) % count;
    Create();
}

void Instantiator::EnableButtons(bool on) {
    for (const Ref<Button>& button : buttons) {
        if (button) button->interactable = on;
    }
}

void TestEvent::Describe(TypeBuilder<TestEvent>& type) {
    type.Base<Component>();
    type.Action("TestEvent_1", &TestEvent::TestEvent_1);
    type.Action("HitEvent_2500000", &TestEvent::HitEvent_2500000);
    type.Action("HitEvent_10000000", &TestEvent::HitEvent_10000000);
    type.Action("ResultEvent", &TestEvent::ResultEvent);
}

void TestEvent::TestEvent_1() {
    EngineLog::Info("Test Event _1");
}

void TestEvent::HitEvent_2500000() {
    // The amount is fixed text; no prize is read.
    EngineLog::Info("Hit Event 2 500 000");
}

void TestEvent::HitEvent_10000000() {
    EngineLog::Info("Hit Event 10 000 000");
}

void TestEvent::ResultEvent() {
    EngineLog::Info("Result event");
}

}  // namespace sw::Game
