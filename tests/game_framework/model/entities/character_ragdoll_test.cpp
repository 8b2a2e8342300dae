/*
 * Tests switching a character between animation and ragdoll, throwing its bodies and pinning them
 * to others. The two states exclude each other: while the bodies are left to physics, the
 * animator, controller, agent and capsule are off, and switching back reverses both. Joints are
 * made only for bones that have a body, which is why the puppet's hand has none. Each test loads
 * its own puppet, the last one from markup altered to start as a ragdoll.
 */
#include "game_framework/model/entities/character_ragdoll.h"

#include "engine/navigation/navigation_agent.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/rigid_body.h"
#include "game_framework/core/game_settings.h"
#include "game_framework/model/entities/character_animation.h"
#include "support/game_framework/model/model_scene.h"

namespace sw::KVT {
namespace {

using namespace test;
using testing::ElementsAre;

// Bodies only on the hips, the spine and the head; the hand has none.
constexpr std::string_view puppet = R"(
    <Object name="Post"><RigidBody isKinematic="true"/><BoxCollider/></Object>
    <Object name="Puppet" position="0 0 5">
        <TestCharacter type="puppet" useCharacterAnimation="true" useRagdollModule="true"/>
        <CharacterController center="0 1 0"/><NavigationAgent/><CapsuleCollider center="0 1 0" isTrigger="true"/>
        <Object name="Body">
            <Animator><controller><float name="Speed"/><state name="Movement"/></controller></Animator>
            <CharacterAnimation/>
            <Object name="Hips" position="0 1 0"><RigidBody isKinematic="true"/><SphereCollider radius="0.2"/>
                <Object name="Spine" position="0 0.3 0"><RigidBody isKinematic="true"/><SphereCollider radius="0.2"/>
                    <Object name="Head" position="0 0.4 0"><RigidBody isKinematic="true"/><SphereCollider radius="0.15"/></Object>
                    <Object name="LeftHand" position="-0.5 0 0"/>
                </Object>
            </Object>
        </Object>
    </Object>)";

class CharacterRagdollTest : public testing::Test {
protected:
    static CharacterRagdoll& Load() {
        LoadModelScene(puppet);
        return *Find<TestCharacter>("Puppet").ragdoll;
    }

    // Keeps the order in which the ragdoll lists its bodies, so the comparison checks that order
    // too.
    std::vector<std::string> Bodies() const {
        std::vector<std::string> names;
        for (const auto& body : ragdoll.ragdoll) names.push_back(body->Object().name);
        return names;
    }

    CharacterRagdoll& ragdoll = Load();
};

TEST_F(CharacterRagdollTest, SwitchingOnAndOffRestoresTheBodiesAndTheMovers) {
    // The post's body is not in the list, since it lies outside the puppet.
    EXPECT_THAT(Bodies(), ElementsAre("Hips", "Spine", "Head"));
    // Hides the markup constant of the same name for the rest of this test.
    const SceneObject& puppet = Find("Puppet");
    // Reads the four switches anew at each call, in the order animator, controller, agent,
    // capsule.
    const auto movers = [&] {
        return std::vector<bool>{ragdoll.animator->IsEnabled(), puppet.GetComponent<CharacterController>()->IsEnabled(),
                                 puppet.GetComponent<NavigationAgent>()->IsEnabled(),
                                 puppet.GetComponent<CapsuleCollider>()->IsEnabled()};
    };
    EXPECT_THAT(movers(), ElementsAre(true, true, true, true));

    ragdoll.SetRagdoll(true);
    EXPECT_THAT(movers(), ElementsAre(false, false, false, false));
    for (const auto& body : ragdoll.ragdoll) EXPECT_FALSE(body->isKinematic);
    Seconds(0.5);
    // The head starts at 1 + 0.3 + 0.4 = 1.7, the sum of the offsets from the hips up, so any
    // lower value means that it is falling.
    EXPECT_LT(Find("Head").Position().y, 1.7f);

    ragdoll.SetRagdoll(false);
    EXPECT_THAT(movers(), ElementsAre(true, true, true, true));
    for (const auto& body : ragdoll.ragdoll) {
        EXPECT_TRUE(body->isKinematic);
        // Switching off also puts each body on the ragdoll layer from the settings; the call below
        // then overrides that layer.
        EXPECT_EQ(body->Object().layer, GameSettings::Instance()->layerRagdoll);
    }
    ragdoll.SetRagdollLayer(5);
    EXPECT_EQ(Find("Spine").layer, 5);
}

TEST_F(CharacterRagdollTest, ThrowsAndStopsEveryBody) {
    ragdoll.SetRagdoll(true);
    // A zero direction has no length to divide by, so even with a force of 50 the bodies must stay
    // at rest and not end up with NaN.
    ragdoll.ThrowRagdoll({}, 50);
    for (const auto& body : ragdoll.ragdoll) EXPECT_EQ(body->velocity, Vec3());
    ragdoll.ThrowRagdoll({0, 0, 3}, 2);
    // Only the direction of the vector counts, not its length of 3. The force of 2 acts as an
    // impulse, so each body gains 2 divided by its own mass.
    for (const auto& body : ragdoll.ragdoll) EXPECT_EQ(body->velocity, Vec3(0, 0, 2 / body->mass));
    ragdoll.SetVelocity({});
    for (const auto& body : ragdoll.ragdoll) EXPECT_EQ(body->velocity, Vec3());
}

TEST_F(CharacterRagdollTest, PinsPartsAndFreesThemAllAtOnce) {
    const Ref<RigidBody> post = Find("Post").GetComponent<RigidBody>();
    // Set before attaching, because the head's joint is expected to carry this anchor.
    ragdoll.anchor = {0, 0.1f, 0};
    // Of the four calls only two make a joint: this one has nothing to attach to, and the left
    // hand further down has no body.
    ragdoll.AttachPartTo(HumanBone::Head, nullptr);
    ragdoll.AttachPartTo(HumanBone::Head, post);
    ragdoll.AttachPartTo(HumanBone::Hips, post);
    ragdoll.AttachPartTo(HumanBone::LeftHand, post);
    const auto joints = [] { return Find("Puppet").GetComponentsInChildren<FixedJoint>(); };
    ASSERT_EQ(joints().size(), 2);
    const FixedJoint& head = *Find("Head").GetComponent<FixedJoint>();
    EXPECT_EQ(head.connectedBody, post);
    EXPECT_FALSE(head.autoConfigureConnectedAnchor);
    EXPECT_EQ(head.anchor, Vec3(0, 0.1f, 0));
    EXPECT_EQ(ragdoll.FindRigidbodyFromBone(HumanBone::Spine), Find("Spine").GetComponent<RigidBody>());
    EXPECT_FALSE(ragdoll.FindRigidbodyFromBone(HumanBone::LeftHand));

    ragdoll.DetachPart(HumanBone::Hips);
    EXPECT_EQ(joints().size(), 1);
    // Brings the count back to two, so that DetachAll has more than one joint to remove.
    ragdoll.AttachPartTo(HumanBone::Spine, post);
    ragdoll.DetachAll();
    EXPECT_TRUE(joints().empty());
}

TEST(CharacterRagdoll, StartsRagdolledWhenAsked) {
    std::string scene(puppet);
    // Replacing zero characters inserts the component in front of the agent and leaves the rest of
    // the markup as it is.
    scene.replace(scene.find("<NavigationAgent/>"), 0, R"(<CharacterRagdoll startRagdolled="true"/>)");
    LoadModelScene(scene);
    const CharacterRagdoll& ragdoll = *Find<TestCharacter>("Puppet").ragdoll;
    EXPECT_EQ(ragdoll.ragdoll.size(), 3);
    // No frame has run yet, so the bodies must already be free when loading ends.
    EXPECT_FALSE(ragdoll.ragdoll.front()->isKinematic);
    EXPECT_FALSE(ragdoll.animator->IsEnabled());
}

}  // namespace
}  // namespace sw::KVT
