/*
 * Plays effects through the manager's slots and checks the copies behind them: their place, their
 * particle counts and their return to a pool or removal. One particle template serves several
 * slots with different creation modes, so the tests can compare a fresh copy, a pooled one and a
 * cached one. Earned money and weapon tracers go through the same manager. The last two tests use
 * the pool manager directly, with plain objects.
 */
#include "engine/render/line_renderer.h"
#include "engine/ui/text.h"
#include "game_framework/model/world/fx_manager.h"
#include "game_framework/model/world/pool_manager.h"
#include "support/game_framework/model/model_scene.h"

namespace sw::KVT {
namespace {

using namespace test;

class EffectsTest : public testing::Test {
protected:
    EffectsTest() {
        // The templates sit under an inactive parent, which keeps them from playing or being drawn
        // themselves while copies are made from them.
        LoadModelScene(R"(
            <Object active="false">
              <Object name="Puff"><ParticleEmitter duration="0.1" lifetime="0.5" bursts="20"/></Object>
              <Object name="Amount"><Ui><Text/></Ui></Object>
              <Object name="Tracer"><LineRenderer/></Object>
            </Object>
            <Object name="Effects">
              <BaseFXManager hitParticle="@Puff" floatingText="@Amount" weaponTracer="@Tracer">
                <collectStartEffect template="@Puff" creationMode="INSTANTIATE_POOLED" poolSize="2"/>
                <collectEndEffect template="@Puff" creationMode="CACHE_AND_EMIT"/>
                <meleeHitParticle template="@Puff" creationMode="CACHE_AND_PLAY"/>
              </BaseFXManager>
            </Object>)");
        // Loading reports a slot without a template. The error is taken here so that later tests
        // count just their own.
        EXPECT_EQ(TakeErrors("no template set"), 1);
        // The pooled slot's particles are given the stop callback that returns them to the pool.
        EXPECT_EQ(CountLogged("The particles of Puff had no stop callback"), 1);
    }

    static BaseFXManager& Manager() { return *BaseFXManager::Instance(); }
    static int Particles(const SceneObject& effect) { return effect.GetComponent<ParticleEmitter>()->ParticleCount(); }
};

TEST_F(EffectsTest, ACopyPlaysInPlaceAndRemovesItself) {
    const Ref<SceneObject> copy = Manager().hitParticle.Play({1, 2, 3});
    Frames();
    EXPECT_THAT(copy->Position(), IsAt(1, 2, 3));
    EXPECT_EQ(Particles(*copy), 20);
    // The emitter runs 0.1 seconds and its particles live 0.5, so after one second the copy has
    // finished and destroyed itself. The reference then reads as empty.
    Seconds(1);
    EXPECT_FALSE(copy);
}

TEST_F(EffectsTest, APoolGrowsWhenItRunsOutAndGetsItsCopiesBack) {
    // Turns on the status lines that the test counts below.
    PoolManager::Instance().logStatus = true;
    // The slot's pool holds 2 copies, so the third effect makes it grow to 3. When the particles
    // stop, the copies go back, and the size stays at 3 with none in use.
    for (int i = 0; i < 3; ++i) BaseFXManager::MakeCollectStartEffect({});
    Seconds(1);
    EXPECT_EQ(CountLogged("Puff: 3 in use of 3"), 1);
    EXPECT_EQ(CountLogged("Puff: 0 in use of 3"), 1);
}

TEST_F(EffectsTest, TheCachingModesReuseOneCopy) {
    // A caching slot keeps its copy to itself, so Play returns an empty reference.
    for (int i = 0; i < 2; ++i) EXPECT_FALSE(Manager().collectEndEffect.Play({}));
    BaseFXManager::MakeMeleeHitParticle({});
    Frames();
    // Two emits of 20 add up on one copy. The melee slot shows 20 although it was given the same
    // template, so each slot has a copy of its own.
    EXPECT_EQ(Particles(*Manager().collectEndEffect.effectTemplate), 40);
    EXPECT_EQ(Particles(*Manager().meleeHitParticle.effectTemplate), 20);
}

TEST_F(EffectsTest, AnEmptySlotComplainsOfEachPlay) {
    // This slot was left out of the fixture's scene. Playing it logs an error and does not throw.
    BaseFXManager::MakeBloodHitParticle({});
    EXPECT_EQ(TakeErrors("The effect (NULL) was not initialized!"), 1);
}

TEST_F(EffectsTest, EarnedMoneyFloatsAboveTheReceiverAndATracerPointsAhead) {
    BasePlayerCharacter::localPlayer->currencies->AddAmountWithFloatingText(CurrencyReference("money"), 1500,
                                                                            &Find("Effects"));
    // The text need not exist right after the call, so frames run until it does. The assertion
    // stops the test before a missing text is dereferenced.
    ASSERT_TRUE(RunUntil([] { return static_cast<bool>(Scenes::FindComponent<Text>()); }));
    EXPECT_EQ(Scenes::FindComponent<Text>()->GetText(), "$1.5k");
    EXPECT_THAT(Scenes::FindObject("Amount")->Position(), IsAt(0, 0.5f, 0));

    // The second argument is a direction, not an end point. Its length of 5 does not count: the
    // line runs 100 units along it, from (1, 0, 0) to (1, 0, 100).
    BaseFXManager::MakeWeaponTracer({1, 0, 0}, {0, 0, 5}, Colors::red);
    EXPECT_THAT(Scenes::FindComponent<LineRenderer>()->points, testing::ElementsAre(IsAt(1, 0, 0), IsAt(1, 0, 100)));
    BaseFXManager::MakeWeaponTracer({2, 0, 0}, {}, Colors::red);
    // Without a direction, a line of no length.
    const auto tracers = Scenes::FindComponents<LineRenderer>();
    // Two tracers are alive by now, so the second is picked by its start at x = 2 and not by its
    // place in the list. The check for empty points must come before front().
    const auto still = std::ranges::find_if(
        tracers, [](const Ref<LineRenderer>& line) { return !line->points.empty() && line->points.front().x == 2; });
    ASSERT_NE(still, tracers.end());
    EXPECT_THAT((*still)->points, testing::ElementsAre(IsAt(2, 0, 0), IsAt(2, 0, 0)));
}

TEST(PoolManager, HandsOutTheCopyAfterTheLastOneAndGrowsWhenAllAreOut) {
    LoadModelScene(R"(<Object name="Ball"/><Object name="Shelf"/>)");
    const Ref<SceneObject> ball = &Find("Ball");
    PoolManager::WarmPool(ball, 3, &Find("Shelf"));
    const auto copies = Find("Shelf").Children();
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_FALSE(copies[0]->IsActiveSelf());
    std::vector<Ref<SceneObject>> handed;
    // Four requests against three copies. The search starts after the copy at index 0, giving 1, 2
    // and then 0 by wrapping around. The fourth finds none free, so a new copy is made under the
    // same parent.
    for (int i = 0; i < 4; ++i) handed.push_back(PoolManager::SpawnObject(ball, {1, 2, 3}, Quat(1, 0, 0, 0)));
    EXPECT_EQ(handed[0], copies[1]);
    EXPECT_EQ(handed[1], copies[2]);
    EXPECT_EQ(handed[2], copies[0]);
    EXPECT_EQ(Find("Shelf").Children().size(), 4u);
    EXPECT_TRUE(handed[3]->IsActiveSelf());
    EXPECT_THAT(handed[3]->Position(), IsAt(1, 2, 3));

    PoolManager::ReleaseObject(copies[2]);
    EXPECT_FALSE(copies[2]->IsActiveSelf());
    // The three others are still out, so the released copy is the one to be handed out again.
    EXPECT_EQ(PoolManager::SpawnObject(ball), copies[2]);
}

TEST(PoolManager, CopesWithMisuse) {
    LoadModelScene(R"(<Object name="Ball"/><Object name="Stranger"/>)");
    const Ref<SceneObject> ball = &Find("Ball");
    // Spawning without warming creates the pool on the spot, which is why warming it afterwards is
    // an error.
    const Ref<SceneObject> first = PoolManager::SpawnObject(ball);
    EXPECT_THROW(PoolManager::WarmPool(ball, 5), InvalidOperationError);
    PoolManager::ReleaseObject(first);
    EXPECT_EQ(PoolManager::SpawnObject(ball), first);

    PoolManager::ReleaseObject(first);
    // Destroys a copy while it lies in the pool. The next spawn must notice the dead entry and
    // still deliver a live, active object.
    first->DestroyImmediate();
    EXPECT_TRUE(PoolManager::SpawnObject(ball)->IsActiveInHierarchy());

    // Releasing an object that no pool handed out is logged and otherwise tolerated.
    PoolManager::ReleaseObject(&Find("Stranger"));
    EXPECT_EQ(CountLogged("No pool contains the object: Stranger"), 1);
}

}  // namespace
}  // namespace sw::KVT
