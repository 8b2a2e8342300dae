#include "engine/animation/animator.h"

#include <gmock/gmock.h>

#include "base/type_registry.h"
#include "engine/ui/ui_rect.h"
#include "support/allocations.h"
#include "support/engine_run.h"

namespace sw {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr float nearly = 1e-3f;

struct Puppet : Component {
    static void Describe(TypeBuilder<Puppet>& type) {
        type.Base<Component>();
        type.Field("color", &Puppet::color);
        type.Field("label", &Puppet::label);
        type.Property("level", [](Puppet& self) { return self.level; }, &Puppet::SetLevel);
        type.Action("Note", &Puppet::Note);
    }
    void SetLevel(float value) {
        level = value;
        ++writes;
    }
    void Note(const std::string& text) {
        notes.push_back(text);
        if (onNote) onNote();
    }

    Color color;
    std::string label = "rest";
    float level = 5;
    int writes = 0;
    std::vector<std::string> notes;
    std::function<void()> onNote;
};

class AnimatorTest : public testing::Test {
protected:
    void Load(const std::string& controller) {
        StartEngine();
        TypeRegistry::Global().Add<Puppet>();
        LoadScene(R"(<Object name="Root"><Puppet/><Object name="Arm" position="1 2 3" scale="2"/>
                     <Animator><controller>)" +
                  controller + "</controller></Animator></Object>");
        animator = &Find<Animator>("Root");
        puppet = &Find<Puppet>("Root");
        arm = &Find("Arm");
    }

    Ref<Animator> animator;
    Ref<Puppet> puppet;
    Ref<SceneObject> arm;
};

TEST_F(AnimatorTest, TracksDriveTheirChannelsAndGiveThemBack) {
    Load(R"(<state name="Idle"/>
            <state name="Move">
              <track target="@Arm" field="position.y" mix="Add" keys="0: 0; 1: 8 InQuad"/>
              <track target="@Arm" field="scale" mix="Multiply" keys="0: 1; 1: 3 1 1"/>
              <track target="@Arm" field="rotation.z" ease="Step" keys="0: 10; 1: 720"/>
              <track target="@Arm" field="active" keys="0: true; 0.9: false"/>
              <track target="@:Puppet" field="color.a" keys="0: 1; 1: 0"/>
              <track target="@:Puppet" field="label" keys="0: one; 0.75: and two"/>
            </state>)");
    animator->Play("Move");
    Frames(15);
    puppet->color.r = 0.25f;
    Frames(15);
    EXPECT_NEAR(glm::distance(arm->LocalPosition(), Vec3(1, 4, 3)), 0, nearly);
    EXPECT_NEAR(glm::distance(arm->LocalScale(), Vec3(4, 2, 2)), 0, nearly);
    EXPECT_EQ(arm->LocalEuler().z, 10);
    EXPECT_NEAR(puppet->color.a, 0.5f, nearly);
    EXPECT_EQ(puppet->label, "one");
    EXPECT_TRUE(arm->IsActiveSelf());

    Seconds(1);
    EXPECT_EQ(arm->LocalEuler().z, 720);
    EXPECT_EQ(puppet->label, "and two");
    EXPECT_FALSE(arm->IsActiveSelf());

    animator->Play("Idle");
    Frames();
    EXPECT_EQ(arm->LocalPosition(), Vec3(1, 2, 3));
    EXPECT_EQ(puppet->color, (Color{0.25f, 1, 1, 1}));
    EXPECT_EQ(puppet->label, "rest");
    EXPECT_TRUE(arm->IsActiveSelf());
}

TEST_F(AnimatorTest, ALongFrameFiresEveryEventOnceAndInOrder) {
    Load(
        R"x(<state name="Intro" length="0.1" next="Loop"><event call="Note(end)"/><event at="0" call="Note(start)"/></state>
             <state name="Loop" length="0.1" loop="true"><event at="0" call="Note(a)"/><event at="0.07" call="Note(b)"/></state>)x");
    Time().Advance(0.3);
    Frames();
    EXPECT_THAT(puppet->notes, ElementsAre("start", "end", "a", "b", "a", "b", "a"));
    EXPECT_EQ(animator->CurrentState().name, "Loop");
    EXPECT_NEAR(animator->CurrentState().normalizedTime, 2.167f, 0.01f);
}

TEST_F(AnimatorTest, AHandlerMayPlayPauseOrDestroy) {
    Load(R"x(<state name="A">
               <track target="@:Puppet" field="level" keys="0: 0; 0.01: 10"/>
               <event at="0.005" call="Note(first)"/><event at="0.01" call="Note(second)"/>
             </state>
             <state name="B"><track target="@:Puppet" field="level" keys="-1"/></state>)x");
    const Puppet& seen = *puppet;
    puppet->onNote = [&] {
        EXPECT_NEAR(seen.level, 5, nearly);
        animator->Play("B");
    };
    Frames();
    EXPECT_EQ(seen.level, -1);
    EXPECT_THAT(std::exchange(puppet->notes, {}), ElementsAre("first"));

    puppet->onNote = [&] { animator->SetEnabled(false); };
    animator->Play("A");
    Frames(3);
    EXPECT_THAT(seen.notes, ElementsAre("first"));
    animator->SetEnabled(true);
    Frames();
    EXPECT_THAT(seen.notes, ElementsAre("first", "second"));

    int calls = 0;
    puppet->onNote = [&] {
        ++calls;
        animator->Object().DestroyImmediate();
    };
    animator->SetEnabled(true);
    animator->Play("A");
    Frames(2);
    EXPECT_EQ(calls, 1);
}

TEST_F(AnimatorTest, PosesAtANormalisedTimeAndFollowsSpeedAndTimeScale) {
    Load(R"x(<float name="Pace" value="2"/>
             <state name="Run" speed="Pace">
               <track target="@:Puppet" field="level" keys="0: 0; 4: 40"/>
               <event at="0.5" call="Note(early)"/><event at="1" call="Note(here)"/>
             </state>)x");
    EXPECT_EQ(animator->StateLength("Run"), 4);
    animator->SetSpeed(0);
    animator->Play("Run", 0.25f);
    Frames(5);
    EXPECT_EQ(puppet->level, 10);
    EXPECT_THAT(puppet->notes, ElementsAre());

    animator->SetSpeed(0.5f);
    Frames(60);
    EXPECT_NEAR(puppet->level, 20, nearly);
    EXPECT_THAT(puppet->notes, ElementsAre("here"));

    Clock::SetTimeScale(0);
    Frames(30);
    EXPECT_NEAR(puppet->level, 20, nearly);
    animator->unscaled = true;
    Frames(30);
    EXPECT_NEAR(puppet->level, 25, nearly);
}

TEST_F(AnimatorTest, AFadeCanBeTurnedBackWithoutAJump) {
    Load(R"(<bool name="Up"/>
            <state name="Low"><transition to="High" if="Up" fade="1"/></state>
            <state name="High">
              <track target="@:Puppet" field="level" keys="25"/><transition to="Low" if="!Up" fade="1"/>
            </state>)");
    Frames(2);
    animator->SetBool("Up", true);
    Frames(30);
    EXPECT_NEAR(puppet->level, 15, nearly);
    animator->SetBool("Up", false);
    Frames(30);
    EXPECT_NEAR(puppet->level, 10, nearly);
    Frames(31);
    EXPECT_EQ(puppet->level, 5);
}

TEST_F(AnimatorTest, TriggersServeEveryLayerOnceAndExitsWaitForTheirTime) {
    Load(R"x(<trigger name="Tap"/><float name="Speed"/>
             <state name="Rest"/>
             <state name="Hit" length="0.1" next="Rest"><event at="0" call="Note(hit)"/></state>
             <transition to="Hit" if="Tap"/>
             <layer name="Legs">
               <state name="Stand"><transition to="Walk" if="Tap"/></state>
               <state name="Walk" length="1" loop="true"><transition to="Stand" if="Speed > 0.5" exit="0.5"/></state>
             </layer>)x");
    for (int tap = 0; tap < 2; ++tap) {
        animator->SetTrigger("Tap");
        Frames(2);
    }
    Frames(36);
    EXPECT_THAT(puppet->notes, ElementsAre("hit", "hit"));
    EXPECT_EQ(animator->CurrentState().name, "Rest");

    animator->SetFloat("Speed", 1);
    Frames(48);
    EXPECT_EQ(animator->CurrentState(1).name, "Walk");
    Frames(4);
    EXPECT_EQ(animator->CurrentState(1).name, "Stand");
}

TEST_F(AnimatorTest, LayersBlendByWeightAndShareClips) {
    StartEngine();
    WriteAsset("lift.xml",
               R"(<AnimationClip><track target="@:Puppet" field="level" mix="Add" keys="100"/></AnimationClip>)");
    Load(R"(<float name="Lift" value="0.5"/>
            <state name="Base"><track target="@:Puppet" field="level" keys="10"/></state>
            <layer name="Over" weight="0"><state name="Over"><track target="@:Puppet" field="level" keys="30"/></state></layer>
            <layer weight="Lift"><state name="Lift" clip="lift"/></layer>)");
    Frames();
    EXPECT_EQ(puppet->level, 60);
    animator->SetLayerWeight(animator->LayerIndex("Over"), 0.25f);
    animator->SetFloat("Lift", 0);
    Frames();
    EXPECT_EQ(puppet->level, 15);
}

TEST_F(AnimatorTest, DeactivationStartsOverButKeepsWhatIsPlayedMeanwhile) {
    Load(R"(<state name="Idle"/>
            <state name="Grow"><track target="@:Puppet" field="level" mix="Add" keys="0: 0; 1: 60"/></state>)");
    SceneObject& root = animator->Object();
    animator->Play("Grow");
    Frames(30);
    root.SetActive(false);
    EXPECT_EQ(puppet->level, 5);
    EXPECT_EQ(animator->CurrentState().name, "Idle");

    animator->Play("Grow");
    Frames(10);
    root.SetActive(true);
    Frames();
    EXPECT_NEAR(puppet->level, 6, nearly);
}

TEST_F(AnimatorTest, SteadyFramesAllocateNothingAndAFinishedStateWritesNothing) {
    Load(R"x(<state name="Once"><track target="@:Puppet" field="level" keys="0: 0; 0.1: 1"/></state>
            <layer><state name="Spin" loop="true" speed="3">
              <track target="@Arm" field="rotation.y" keys="0: 0; 1: 360"/><event call="@Arm.SetActive(true)"/>
            </state></layer>)x");
    Seconds(0.5);
    puppet->writes = 0;
    EXPECT_EQ(CountAllocations([] { Frames(60); }), 0);
    EXPECT_EQ(puppet->writes, 0);
}

TEST_F(AnimatorTest, FaultsNameTheirFileAndLine) {
    StartEngine();
    const auto use = [](const std::string& file, const std::string& line) {
        WriteAsset(file + ".xml",
                   "<AnimatorController>\n<state name='A'>\n" + line + "\n</state></AnimatorController>");
        LoadScene("<Object name='Root'><Animator controller='" + file + "'/></Object>");
    };
    const std::pair<std::string, std::string> unloadable[] = {
        {"<track field='sclae' keys='1'/>", "no field 'sclae'"},
        {"<track field='scale.w' keys='1'/>", "no channel 'w'"},
        {"<track field='scale' keys='1: 1; 0: 2'/>", "order"},
        {"<track field='scale' keys='0: 1 OutBak'/>", "OutBak"},
        {"<track field='scale' keys='1' lop='true'/>", "'lop'"},
        {"<transition to='B'/>", "no state 'B'"},
        {"<transition to='A' if='Go'/>", "no parameter 'Go'"},
    };
    for (int i = 0; const auto& [line, message] : unloadable) {
        const std::string file = "bad" + std::to_string(i++);
        EXPECT_THAT([&] { use(file, line); },
                    testing::ThrowsMessage<FormatError>(AllOf(HasSubstr(file + ".xml:3"), HasSubstr(message))));
    }

    use("unbound",
        "<track target='@Nobody' field='scale' keys='1'/>\n<event call='Vanish'/><track field='scale' keys='3'/>");
    EXPECT_EQ(TakeErrors("unbound.xml:3: There is no 'Nobody'"), 1);
    EXPECT_EQ(TakeErrors("unbound.xml:4: No component of 'Root' has the action 'Vanish'"), 1);
    Find<Animator>("Root").Play("Z");
    EXPECT_EQ(TakeErrors("no state 'Z'"), 1);
    Frames();
    EXPECT_EQ(Find("Root").LocalScale(), Vec3(3));
}

TEST_F(AnimatorTest, SlidesARectangleFromItsAuthoredPlace) {
    StartEngine();
    LoadScene(R"(<Ui name="Root"><Canvas/><Ui name="Card" anchor="top" size="100" at="10 -50"/>
                 <Animator><controller><state name="In">
                   <track target="@Card" field="at.y" mix="Add" keys="0: 200; 1: 0"/>
                 </state></controller></Animator></Ui>)");
    Frames(30);
    EXPECT_NEAR(Find<UiRect>("Card").At().y, 50, 0.01f);
    Frames(31);
    EXPECT_EQ(Find<UiRect>("Card").At(), Vec2(10, -50));
}

TEST_F(AnimatorTest, HandsReachForTheirGoalsByWeight) {
    StartEngine();
    LoadScene(R"(<Object name="Body" rotation="0 40 0">
                   <Animator><bones><item key="LeftHand" value="@Paw"/></bones></Animator>
                   <Object name="LeftUpperArm"><Object name="LeftLowerArm" position="1 0 0">
                     <Object name="Paw" position="1 0 0"/>
                   </Object></Object>
                 </Object>)");
    Animator& body = Find<Animator>("Body");
    EXPECT_FALSE(body.Bone(HumanBone::Head));
    const SceneObject& hand = *body.Bone(HumanBone::LeftHand);
    const Vec3 rest = hand.Position();
    HandGoal goal;
    body.handGoalPass.Subscribe([&](HandGoals& goals) { goals.left = goal; });

    const Vec3 close(0.3f, 0.8f, 0.5f);
    const std::tuple<Vec3, float, Vec3> cases[] = {
        {close, 1, close}, {close, 0.5f, (rest + close) / 2.0f}, {{0, 9, 0}, 1, {0, 2, 0}}, {close, 0, rest}};
    for (const auto& [position, weight, expected] : cases) {
        goal = {position, FromEuler({0, 0, 90}), weight, weight};
        Frames(3);
        EXPECT_NEAR(glm::distance(hand.Position(), expected), 0, nearly) << weight;
        if (weight == 1) EXPECT_NEAR(glm::distance(hand.Right(), Axis::up), 0, nearly);
    }
}

}  // namespace
}  // namespace sw
