/*
 * Checks tweens by running the engine frame by frame and comparing values, callback notes and
 * poses at moments worked out by hand. The fixture starts the engine and makes one object, which
 * owns the tweens that `Count` makes; they write `value`, while the callbacks from `Note` append
 * letters to `notes`, so one string shows both which callbacks ran and in what order. The expected
 * numbers rest on 60 frames to the second. The last test needs no engine: it drives a
 * `StepSequence` by hand through stored continuations.
 */
#include "engine/animation/tween.h"

#include <gmock/gmock.h>

#include "engine/animation/step_sequence.h"
#include "engine/scene/component.h"
#include "support/allocations.h"
#include "support/engine_run.h"

namespace sw {
namespace {

using namespace test;

constexpr float nearly = 1e-3f;

struct Swatch : Component {
    static void Describe(TypeBuilder<Swatch>& type) { type.Base<Component>().Field("color", &Swatch::color); }
    Color color;
};

class TweenTest : public testing::Test {
protected:
    TweenTest() {
        StartEngine();
        object = SceneObject::Create("Thing");
    }
    // Counts from 0 and belongs to `object`, so `Tween::StopAll(object)` ends it, even as a part
    // of a sequence that belongs to something else.
    Tween Count(float to, float seconds) {
        return Tween::Value(object, 0, to, seconds, [this](float now) { value = now; });
    }
    std::function<void()> Note(char letter) {
        return [this, letter] { notes += letter; };
    }

    Ref<SceneObject> object;
    // A count from 0 up to a positive end does not write -1, so a value still at -1 shows that no
    // tween has written yet.
    float value = -1;
    std::string notes;
};

TEST(Easing, MatchesTheStandardCurves) {
    using enum Ease;
    // For example OutQuad gives 1 - 0.75 * 0.75 = 0.4375 and InOutCubic 4 * 0.25 * 0.25 * 0.25 =
    // 0.0625.
    const std::pair<Ease, float> atAQuarter[] = {{Linear, 0.25f},       {InSine, 0.0761f},     {OutQuad, 0.4375f},
                                                 {InOutCubic, 0.0625f}, {OutQuart, 0.6836f},   {OutQuint, 0.7627f},
                                                 {OutExpo, 0.8232f},    {InOutCirc, 0.0670f},  {InBack, -0.0641f},
                                                 {InOutBack, -0.0997f}, {OutElastic, 0.9116f}, {InOutElastic, 0.0120f},
                                                 {OutBounce, 0.4727f},  {InBounce, 0.0273f},   {InOutBounce, 0.1172f}};
    for (const auto& [ease, expected] : atAQuarter) EXPECT_NEAR(Eased(ease, 0.25f), expected, 1e-4f) << EnumName(ease);
    // Pins the numbering, because the loop below makes curves from the bare numbers 0 to 30.
    EXPECT_EQ(static_cast<int>(InOutBounce), 30);
    for (int i = 0; i <= 30; ++i) {
        for (const float edge : {0.0f, 0.5f, 1.0f}) {
            // No curve may jump at its ends or where its halves meet, and a time just outside 0 to
            // 1 must not break it. The tolerance leaves room for steep curves: InOutCirc is
            // vertical in the middle and differs there by about 0.0063 across the gap.
            EXPECT_NEAR(Eased(Ease(i), edge - 1e-5f), Eased(Ease(i), edge + 1e-5f), 0.01f) << EnumName(Ease(i));
        }
    }
}

TEST_F(TweenTest, WaitsEasesAndEndsExactly) {
    const Tween tween = Count(0.7f, 1).SetDelay(0.5f).SetEase(Ease::InQuad).OnComplete(Note('c'));
    // 29 frames are just short of the half second of delay, so nothing has been written, not even
    // the starting 0.
    Frames(29);
    EXPECT_EQ(value, -1);
    // 60 frames make one second, of which half was delay: InQuad at 0.5 is 0.25, and 0.25 * 0.7 =
    // 0.175.
    Frames(31);
    EXPECT_NEAR(value, 0.175f, nearly);
    Seconds(1);
    // Compared exactly, since a tween must end on the very value it was given and not on a rounded
    // neighbour.
    EXPECT_EQ(value, 0.7f);
    EXPECT_FALSE(tween.IsActive());
    // Completing a tween that has ended does nothing, so there is no second 'c'.
    tween.Complete();
    EXPECT_EQ(notes, "c");
}

TEST_F(TweenTest, AStoppedClockHoldsAllButUnscaledAndInstantTweens) {
    Clock::SetTimeScale(0);
    Count(1, 0.1f).OnComplete(Note('s'));
    Count(1, 0.1f).SetUnscaled().OnComplete(Note('u'));
    // A sequence without length needs no time to pass, so it ends even on the stopped clock, and
    // before the unscaled tween with its 0.1 s.
    Tween::Sequence(object).Append(Tween::Scale(object, Vec3(3), 0)).OnComplete(Note('0'));
    Seconds(1);
    EXPECT_EQ(notes, "0u");
    EXPECT_EQ(object->LocalScale(), Vec3(3));
}

TEST_F(TweenTest, ASequenceAppendsJoinsAndStartsEachPartFromWhereTheLastEnded) {
    const Ref<Swatch> swatch = object->AddComponent<Swatch>();
    // The joined tint outlasts the scaling, so 'b' comes at 1 s, after the longer of the two. The
    // pause lasts until 1.5 s and the second scaling until 2.5 s.
    Tween::Sequence(object)
        .Append(Tween::Scale(object, Vec3(3), 0.5f).OnComplete(Note('a')))
        .Join(Tween::Tint(swatch, Colors::clear, 1))
        .AppendCallback(Note('b'))
        .AppendInterval(0.5f)
        .Append(Tween::Scale(object, Vec3(0), 1))
        .OnComplete(Note('c'));
    Frames(45);
    EXPECT_NEAR(swatch->color.a, 0.25f, nearly);
    EXPECT_EQ(notes, "a");
    Frames(75);
    // At 2 s the second scaling is half done, between 3 and 0. Had it taken its start when the
    // sequence was built, it would run from 1 and stand at 0.5.
    EXPECT_NEAR(object->LocalScale().x, 1.5f, nearly);
    Frames(31);
    EXPECT_EQ(object->LocalScale(), Vec3(0));
    EXPECT_EQ(notes, "abc");
}

TEST_F(TweenTest, LoopsRestartOrTurnBackAndMissNoCallbackInALongFrame) {
    Tween::Sequence(object)
        .Append(Count(1, 0.05f))
        .AppendCallback(Note('m'))
        .Append(Tween::MoveLocal(object, Vec3(1), 0.05f))
        .SetLoops(4, LoopMode::Yoyo)
        .OnComplete(Note('c'));
    // One pass lasts 0.1 s, so this single frame spans about three of them. The callback runs on
    // forward passes only, at 0.05 s and 0.25 s, which makes two notes; the backward passes skip
    // it.
    Time().Advance(0.3);
    Frames();
    EXPECT_EQ(notes, "mm");
    Seconds(0.2);
    EXPECT_EQ(notes, "mmc");
    // An even number of turning passes ends where the first one began, hence the zeros.
    EXPECT_EQ(value, 0);
    EXPECT_EQ(object->LocalPosition(), Vec3(0));

    const Tween spin = Tween::Sequence(object).Append(Tween::Rotate(object, {0, 0, 360}, 1)).SetLoops(Tween::endless);
    Frames(15);
    // A running tween must not allocate. The 135 frames so far are 2.25 turns, which leaves the
    // angle at 90.
    EXPECT_EQ(CountAllocations([] { Frames(120); }), 0);
    EXPECT_NEAR(object->LocalEuler().z, 90, 0.01f);
    // An endless tween completes to the end of a pass, and the angle stays 360 instead of wrapping
    // to 0.
    spin.Complete();
    EXPECT_EQ(object->LocalEuler().z, 360);
    EXPECT_FALSE(spin.IsActive());
}

TEST_F(TweenTest, CompletesWithOrWithoutCallbacksEvenFromInside) {
    Tween sequence;
    const auto start = [&](std::function<void()> midway) {
        // The callback waits for the first frame even though it stands at time zero, so `sequence`
        // already holds the new tween when `midway` uses it.
        sequence = Tween::Sequence(object).AppendCallback(midway).Append(Count(9, 0.01f)).OnComplete(Note('c'));
        value = -1;
    };
    start(Note('m'));
    sequence.Complete(TweenCallbacks::Skip);
    EXPECT_EQ(value, 9);
    start(Note('m'));
    sequence.Complete();
    EXPECT_EQ(notes, "mc");

    // Completing from inside the sequence's own callback still runs the rest, and notes 'c' once.
    start([&] { sequence.Complete(); });
    Frames(2);
    EXPECT_EQ(value, 9);
    // Stopping from inside keeps the next part from starting, so `value` stays at -1 and no 'c'
    // follows.
    start([&] { sequence.Stop(); });
    Frames(2);
    EXPECT_EQ(value, -1);
    EXPECT_EQ(notes, "mcc");
}

TEST_F(TweenTest, EndsSilentlyWithItsOwnerAndOutlivesOthersFaults) {
    const Ref<SceneObject> doomed = SceneObject::Create("Doomed");
    Count(1, 1).OnComplete(Note('x'));
    Tween::Move(doomed, Vec3(1), 1).OnComplete(Note('y'));
    Tween::Sequence(Lifetime::Forever())
        .Append(Tween::Scale(doomed, Vec3(2), 1))
        .Join(Count(1, 1))
        .OnComplete(Note('c'));
    // A setter that throws ends its own tween: the error is logged once, not on each frame, and
    // the other tweens run on.
    Tween::Value(Lifetime::Forever(), 0, 1, 1, [](float) { throw Error("boom"); });
    Frames(30);
    // Also stops the count inside the endlessly living sequence, which is why `value` stays at
    // 0.5. The sequence itself outlives both of its parts and still notes 'c'.
    Tween::StopAll(object);
    doomed->DestroyImmediate();
    Seconds(1);
    EXPECT_NEAR(value, 0.5f, nearly);
    EXPECT_EQ(notes, "c");
    EXPECT_EQ(TakeErrors("boom"), 1);
}

TEST_F(TweenTest, WhatAnEndedTweenHeldMayStopAndStartOthers) {
    const auto whenReleased = [this](void*) {
        Tween::StopAll(object);
        Count(5, 0);
    };
    // A shared pointer runs its deleter even for null, so `whenReleased` runs when the last copy
    // of the callback goes. That happens while the engine is letting go of an ended tween, and it
    // must bear tweens being stopped and started at that moment.
    Tween::Sequence(object).OnComplete([held = std::shared_ptr<void>(nullptr, whenReleased)] {});
    const Tween slow = Count(100, 100);
    Frames(2);
    EXPECT_FALSE(slow.IsActive());
    EXPECT_EQ(value, 5);
}

TEST_F(TweenTest, OverlappingShakesAndPunchesComeBackToRest) {
    object->SetLocalPosition({5, 6, 7});
    Vec3 widest;
    float largest = 0;
    for (int frame = 0; frame < 90; ++frame) {
        // Starts eight of each, four frames apart, though each lasts 30 frames. One that took the
        // pose it found for its rest would leave the object displaced at the end.
        if (frame < 30 && frame % 4 == 0) {
            Tween::ShakePosition(object, 0.5f, {.strength = {2, 2, 0}, .vibrato = 30});
            Tween::PunchScale(object, Vec3(0.2f), 0.5f);
        }
        Frames();
        widest = glm::max(widest, glm::abs(object->LocalPosition() - Vec3(5, 6, 7)));
        largest = std::max(largest, object->LocalScale().x);
    }
    EXPECT_THAT(widest.x, testing::FloatNear(1.25f, 0.75f));
    EXPECT_EQ(widest.z, 0);
    // Overlapping punches do not add up: the peak is that of a single one, 1 + 0.2.
    EXPECT_NEAR(largest, 1.2f, 0.01f);
    EXPECT_EQ(object->LocalPosition(), Vec3(5, 6, 7));
    EXPECT_EQ(object->LocalScale(), Vec3(1));
}

TEST(StepSequence, EachContinuationWorksOnceAndNotAfterABreak) {
    auto steps = std::make_unique<StepSequence>();
    std::vector<StepSequence::Continuation> waiting;
    for (int i = 0; i < 2; ++i) steps->Add([&](StepSequence::Continuation next) { waiting.push_back(next); });
    steps->Add([&](StepSequence::Continuation next) {
        steps.reset();
        next();
    });
    steps->Add([](auto) { FAIL(); });
    // Calls a copy, because the next step may append to `waiting`, and a reallocation would
    // destroy the continuation while it runs.
    const auto resume = [&](int index) { StepSequence::Continuation(waiting.at(index))(); };

    steps->Start();
    resume(0);
    // The second call must do nothing; otherwise the second step would run again and `waiting`
    // would hold three.
    resume(0);
    steps->Break();
    resume(1);
    ASSERT_EQ(waiting.size(), 2u);
    ASSERT_TRUE(steps);

    // Starts over from the first step with fresh continuations, 2 and 3. The last one runs the
    // step that destroys the sequence, after which `next` must not reach the failing step.
    steps->Start();
    resume(2);
    resume(3);
    EXPECT_FALSE(steps);
}

}  // namespace
}  // namespace sw
