/*
 * Tests particle emitters loaded from scene text: how many particles there are, how they move and
 * look, when they report their end, and what they cost. Most tests let simulated time pass with
 * Frames or Seconds and then count the particles or look at one; the last compares pixels of a
 * captured picture. The emission scale and the random generator are global, so they are restored
 * or checked for being untouched.
 */
#include <gmock/gmock.h>

#include "base/random.h"
#include "base/type_registry.h"
#include "engine/particles/particle_emitter.h"
#include "engine/render/graphics.h"
#include "support/allocations.h"
#include "support/engine/screenshot.h"
#include "support/engine_run.h"

namespace sw {
namespace {

using namespace test;

ParticleEmitter& LoadEmitter(const std::string& attributes, const std::string& others = "") {
    LoadScene(R"(<Object name="Effect"><ParticleEmitter )" + attributes + "/></Object>" + others);
    return Find<ParticleEmitter>("Effect");
}

// Returns the last particle visited, or an empty look if there is none.
ParticleEmitter::Look Newest(const ParticleEmitter& emitter) {
    ParticleEmitter::Look newest{};
    emitter.VisitParticles([&](const ParticleEmitter::Look& look) { newest = look; });
    return newest;
}

TEST(Particles, EmitsByRateAndBurstsUpToTheLimit) {
    ParticleEmitter& emitter = LoadEmitter(R"(rate="10" bursts="5" lifetime="99" looping="true" maxParticles="70")");
    // Adds a second burst beside the one from the attribute, which has index 0.
    emitter.SetBurst(1, {.count = 2, .time = 0.5f});
    Frames();
    EXPECT_EQ(emitter.ParticleCount(), 5);
    Seconds(2.23);
    // In 2.23 seconds the rate gives 22, the burst of 5 comes at 0, 1 and 2, and the burst of 2 at
    // 0.5 and 1.5, which makes 41. The lifetime of 99 keeps any from dying.
    EXPECT_EQ(emitter.ParticleCount(), 22 + 3 * 5 + 2 * 2);
    // Playing again restarts the bursts, which adds 5, and keeps the living particles.
    emitter.Play();
    Frames();
    EXPECT_EQ(emitter.ParticleCount(), 46);
    emitter.Stop();
    Seconds(1);
    EXPECT_EQ(emitter.ParticleCount(), 46);
    // Emit also works on a stopped emitter, but not past maxParticles.
    emitter.Emit(1'000'000);
    EXPECT_EQ(emitter.ParticleCount(), 70);
    emitter.Clear();
    EXPECT_FALSE(emitter.IsPlaying());
}

TEST(Particles, ComeInTheirScaleWhileEmissionIsScaled) {
    // Restores the scale when the block ends, as it is static and would reach later tests.
    struct Scaled {
        Scaled() { ParticleEmitter::ScaleEmission(10); }
        ~Scaled() { ParticleEmitter::ScaleEmission(1); }
    };
    ParticleEmitter* emitter = nullptr;
    {
        const Scaled scaled;
        emitter = &LoadEmitter(R"(rate="10" bursts="5" lifetime="99" looping="true" maxParticles="300")");
        Frames();
        EXPECT_EQ(emitter->ParticleCount(), 50);
        Seconds(1.05);
        // The first 50 are the burst. In 1.05 seconds ten whole particles fall due by rate and
        // each comes as ten, so 100 and not 105; the second burst adds 50.
        EXPECT_EQ(emitter->ParticleCount(), 50 + 100 + 50);
        emitter->Emit(3);
        EXPECT_EQ(emitter->ParticleCount(), 230);
        emitter->Emit(1'000'000);
        // The limit is scaled too, from 300 to 3000, and falls back to 300 once the guard is gone.
        EXPECT_EQ(emitter->ParticleCount(), 3'000);
    }
    emitter->Clear();
    emitter->Emit(1'000'000);
    EXPECT_EQ(emitter->ParticleCount(), 300);
}

struct Sweeper : Component, IParticleListener {
    void OnParticlesStopped() override { ++calls; }
    int calls = 0;
};

TEST(Particles, TheStopActionWaitsForTheChildren) {
    TypeRegistry::Global().Add<Sweeper>();
    for (const std::string action : {"None", "Disable", "Destroy", "Callback"}) {
        SCOPED_TRACE(action);
        LoadScene(R"(<Object name="Effect"><Sweeper/><ParticleEmitter duration="0.1" stopAction=")" + action + R"("/>
            <Object><ParticleEmitter playOnActivate="false" bursts="1" lifetime="2"/></Object></Object>)");
        // The Ref turns empty when its component is destroyed, which is how the Destroy case is
        // told from the others.
        const Ref sweeper = &Find<Sweeper>("Effect");
        // The parent's duration is over at 0.1, but the child's particle lives for 2 seconds.
        // Nothing may happen at 1.9, and by 2.4 the action must have run.
        Seconds(1.9);
        EXPECT_TRUE(sweeper->IsActiveAndEnabled() && sweeper->calls == 0);
        Seconds(0.5);
        ASSERT_EQ(!sweeper, action == "Destroy");
        if (!sweeper) continue;
        EXPECT_EQ(!sweeper->IsActiveAndEnabled(), action == "Disable");
        EXPECT_EQ(sweeper->calls, action == "Callback");
    }
}

TEST(Particles, MoveAndChangeInTheirSpace) {
    for (const std::string space : {"Local", "World"}) {
        SCOPED_TRACE(space);
        ParticleEmitter& emitter = LoadEmitter(R"(spread="0" speed="3" gravity="2" lifetime="2" sizeOverLife="0, 4, 0"
            colorOverLife="#ffffff, #ffffff00" space=")" +
                                               space + '"');
        emitter.Object().SetLocalScale(Vec3(2));
        // Turns the upward direction to +x, so speed 3 at scale 2 covers 6 in a second.
        emitter.Object().SetLocalEuler({0, 0, -90});
        emitter.Emit(1);
        // Moved after emitting: a Local particle follows to z = 7, a World one stays at 0.
        emitter.Object().SetPosition({0, 0, 7});
        Seconds(1);
        const auto look = Newest(emitter);
        // The fall of half of gravity 2 is doubled by the scale, which gives -2, straight down in
        // the world despite the rotation.
        EXPECT_LT(glm::distance(look.position, Vec3(6, -2, space == "Local" ? 7 : 0)), 0.15f);
        // Halfway through its life the size is 4, doubled by the scale to 8, and the alpha is
        // halfway to 0.
        EXPECT_NEAR(look.size, 8, 0.15);
        EXPECT_NEAR(look.color.a, 0.5, 0.02);
    }
}

TEST(Particles, EachArrivesAtTheAttractorAndSaysSo) {
    ParticleEmitter& emitter = LoadEmitter(R"(bursts="7" attractor="@Purse")", R"(<Object name="Purse"/>)");
    int arrived = 0;
    emitter.onParticleFinished.Subscribe([&] { ++arrived; });
    Seconds(0.5);
    // The target moves while the particles are in flight, so they have to follow it and not the
    // place it had at the start.
    Find("Purse").SetPosition({100, 0, 0});
    Seconds(0.49);
    EXPECT_NEAR(Newest(emitter).position.x, 100, 11);
    EXPECT_EQ(arrived, 0);
    Seconds(0.1);
    EXPECT_EQ(arrived, 7);
}

TEST(Particles, LeaveTheHeapAndTheGamesChanceAlone) {
    LoadEmitter(R"(rate="100" looping="true" lifetime="0.5 0.6")");
    // A copy of the shared generator. If the emitter drew its random lifetimes from that one, the
    // two would differ below.
    RandomGenerator untouched = Random::Generator();
    // Lets storage reach its full size first, as only the steady state must do without
    // allocations.
    Seconds(2);
    EXPECT_EQ(CountAllocations([] { Frames(30); }), 0);
    EXPECT_EQ(Random::Generator().NextBits(), untouched.NextBits());
}

TEST(Particles, AreDrawnInTheWorldOrOnTheCanvas) {
    Screen::Set({100, 100});
    LoadScene(R"(
        <Object position="0 0 -10"><Camera main="true" orthographic="true" background="#000000"/></Object>
        <Object position="-3 0 0">
            <ParticleEmitter bursts="1" spread="0" speed="1" stretch="4" colors="#ff0000"/></Object>
        <Ui><Canvas referenceSize="200 200"/>
            <Ui name="Sparks" at="60 0"><ParticleEmitter bursts="1" size="40" space="World" colors="#00ff00"/></Ui>
        </Ui>)");
    Frames();
    // The particle is in World space, so it stays where it was emitted, at pixel 80, and the
    // middle stays black.
    Find("Sparks").SetLocalPosition({});
    const Bitmap picture = Graphics::Capture();
    // At ten pixels a unit, x = -3 is column 20. The red reaches 15 pixels from the centre along
    // the motion but not to the side, so the stretch follows the velocity.
    EXPECT_TRUE(IsNear(picture.At(20, 65), Colors::red));
    EXPECT_TRUE(IsNear(picture.At(35, 50), Colors::black));
    EXPECT_TRUE(IsNear(picture.At(80, 50), Colors::green));
    EXPECT_TRUE(IsNear(picture.At(50, 50), Colors::black));
}

}  // namespace
}  // namespace sw
