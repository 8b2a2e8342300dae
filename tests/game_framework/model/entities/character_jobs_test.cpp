/*
 * Tests how a character's jobs take over from one another by priority, wait, resume and end, and
 * how the idle and move jobs steer the character. Errand notes what happens to it in a journal
 * shared by all errands of a test, so the order of events across several jobs can be compared in
 * one list. Assigning and cancelling take effect within the call, whereas completion is noticed
 * only when frames run. The last test leaves jobs aside and checks a character that is moved by a
 * controller.
 */
#include "game_framework/model/entities/character_jobs.h"

#include "engine/navigation/navigation_agent.h"
#include "engine/physics/character_controller.h"
#include "game_framework/model/entities/base_ai_character.h"
#include "game_framework/model/entities/character_animation.h"
#include "game_framework/model/entities/character_job_manager.h"
#include "support/game_framework/model/model_scene.h"

namespace sw::KVT {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::IsEmpty;
using JobState = BaseJob::JobState;

class TestAI : public BaseAICharacter {};

/// Says what happens to it, and completes when told to.
class Errand : public WaitJob {
public:
    // The base is built first, when name, journal and isDone do not exist yet, so the callbacks
    // may be stored at that point but not called. They also hold the address of this errand, which
    // is why it is created in place by make_shared and never copied.
    Errand(std::string itsName, std::vector<std::string>& itsJournal)
        : WaitJob([this] { return isDone; }, [this] { Note("completed"); }, [this] { Note("paused"); },
                  [this] { Note("cancelled"); }),
          name(std::move(itsName)),
          journal(itsJournal) {}

    // Runs again each time the job resumes, so a paused errand notes that it began twice.
    void OnBegin() override { Note("began"); }
    void Note(const std::string& what) { journal.push_back(name + " " + what); }

    std::string name;
    std::vector<std::string>& journal;
    bool isDone = false;
};

// A floor with a closed pen in its far corner, which nothing outside can reach.
constexpr std::string_view ground = R"(
    <Object name="Floor" position="0 -0.5 0" layer="13"><BoxCollider size="20 1 20"/></Object>
    <Object name="Pen" position="-8 0 -8">
        <Object position="0 1 -1.5"><BoxCollider size="4 2 0.5"/></Object>
        <Object position="0 1 1.5"><BoxCollider size="4 2 0.5"/></Object>
        <Object position="-1.5 1 0"><BoxCollider size="0.5 2 4"/></Object>
        <Object position="1.5 1 0"><BoxCollider size="0.5 2 4"/></Object>
    </Object>
    <Object name="Flag" position="5 0 5"/>
    <Object name="Walker">
        <TestAI type="walker" useCharacterAnimation="true" debug="true"/>
        <NavigationAgent speed="5"/>
        <Object name="Body">
            <Animator><controller><float name="Speed"/><state name="Movement"/></controller></Animator>
            <CharacterAnimation/>
        </Object>
    </Object>)";

class CharacterJobsTest : public testing::Test {
protected:
    // Called from the initialiser of walker, before any test body runs. TestAI must be registered
    // before the scene that names it is loaded.
    static TestAI& Load() {
        StartModel();
        TypeRegistry::Global().Add<TestAI>();
        LoadModelScene(ground);
        return Find<TestAI>("Walker");
    }

    std::shared_ptr<Errand> MakeErrand(const std::string& name) { return std::make_shared<Errand>(name, journal); }

    TestAI& walker = Load();
    std::vector<std::string> journal;
};

TEST_F(CharacterJobsTest, AHigherPriorityPausesTheCurrentJobUntilItIsDone) {
    const auto low = MakeErrand("low");
    const auto high = MakeErrand("high");
    EXPECT_TRUE(walker.AssignJob(low, 2, "chores"));
    // An equal priority is not enough to take over: the call returns false, and this errand never
    // shows up in the journal below.
    EXPECT_FALSE(walker.AssignJob(MakeErrand("equal"), 2));
    EXPECT_TRUE(walker.AssignJob(high, 5, "errand"));
    EXPECT_EQ(walker.CurrentJobID(), "errand");
    EXPECT_EQ(walker.CurrentJobPriority(), 5);
    EXPECT_EQ(low->state, JobState::PAUSED);

    high->isDone = true;
    Frames();
    // The next job has begun by the time the old one hears of its completion.
    EXPECT_THAT(journal, ElementsAre("low began", "low paused", "high began", "low began", "high completed"));
    EXPECT_EQ(walker.CurrentJobID(), "chores");
    EXPECT_EQ(low->state, JobState::ACTIVE);
    EXPECT_EQ(high->state, JobState::COMPLETED);
}

TEST_F(CharacterJobsTest, PausedJobsOfEqualPriorityResumeInTheirOrder) {
    CharacterJobManager& jobs = *walker.jobManager;
    const auto first = MakeErrand("first");
    const auto second = MakeErrand("second");
    jobs.Assign(first, 1, "first", true);
    // Accepted without starting, so it waits behind first, which has the same priority.
    jobs.Assign(second, 1, "second", false);
    EXPECT_EQ(first->state, JobState::ACTIVE);
    const auto top = MakeErrand("top");
    jobs.Assign(top, 3, "top", true);
    // With top gone, two jobs of priority 1 are left, and the one assigned earlier goes first even
    // though it had already run and been paused.
    walker.CancelActiveJob();
    EXPECT_EQ(walker.CurrentJobID(), "first");
    walker.CancelActiveJob();
    EXPECT_EQ(walker.CurrentJobID(), "second");

    journal.clear();
    jobs.Assign(MakeErrand("third"), 0, "third", false);
    walker.CancelAllJobs();
    // Cancelling goes job by job. When second is cancelled, third takes its place and begins
    // before second hears of it, and is then cancelled in turn. Code that reacts to a cancellation
    // can therefore find another job already current.
    EXPECT_THAT(journal, ElementsAre("third began", "second cancelled", "third cancelled"));
    EXPECT_FALSE(jobs.CurrentJob());
    EXPECT_THAT(jobs.jobs, IsEmpty());
    // A further frame must not wake any of the cancelled jobs.
    Frames();
    EXPECT_EQ(journal.size(), 3);
}

TEST_F(CharacterJobsTest, AnIdleJobCompletesOnceItsTimeIsUp) {
    const auto idle = std::make_shared<IdleJob>(2);
    walker.AssignJob(idle, 0);
    EXPECT_EQ(idle->FullLog(), "Job Will Complete in 2seconds.\n");
    EXPECT_EQ(walker.animation->animator->GetFloat("Speed"), 0);
    // The two checks close in on the end from both sides: still current after 1.9 seconds, gone
    // after 2.1.
    Seconds(1.9);
    EXPECT_EQ(walker.jobManager->CurrentJob(), idle);
    Seconds(0.2);
    EXPECT_FALSE(walker.jobManager->CurrentJob());

    // A negative time means no end at all.
    const auto forever = std::make_shared<IdleJob>(-1);
    walker.AssignJob(forever, 0);
    Seconds(5);
    EXPECT_EQ(walker.jobManager->CurrentJob(), forever);
}

TEST_F(CharacterJobsTest, AResumedIdleJobEndsAtItsFirstTimeIfItIsCurrentThen) {
    const auto idle = std::make_shared<IdleJob>(2);
    walker.AssignJob(idle, 1);
    Seconds(1);
    const auto errand = MakeErrand("errand");
    walker.AssignJob(errand, 3);
    Seconds(0.5);
    errand->isDone = true;
    Frames();
    EXPECT_EQ(walker.jobManager->CurrentJob(), idle);
    // The pause does not stop the clock. Counted from the first start, 1 + 0.5 + 0.6 = 2.1 seconds
    // have passed, so the job ends although it was current for only about 1.6 of them.
    Seconds(0.6);
    EXPECT_FALSE(walker.jobManager->CurrentJob());
}

TEST_F(CharacterJobsTest, AMoveReachesItsObjectAndTurnsToIt) {
    int arrived = 0;
    walker.AssignJob(std::make_shared<MoveToObjectJob>(&Find("Flag"), 0.5f, [&] { ++arrived; }), 0);
    Frames(5);
    // The animator's Speed is close to 1 at full walking pace and returns to 0 soon after the
    // arrival.
    EXPECT_GT(walker.animation->animator->GetFloat("Speed"), 0.9f);
    ASSERT_TRUE(RunUntil([&] { return arrived == 1; }, 5));
    EXPECT_LT(glm::distance(walker.Object().Position(), Vec3(5, 0, 5)), 1);
    // The flag lies on the diagonal from the start, so facing it gives a forward x of about 0.71.
    EXPECT_GT(walker.Object().Forward().x, 0.6f);
    Frames(2);
    EXPECT_EQ(walker.animation->animator->GetFloat("Speed"), 0);

    bool reached = false;
    walker.AssignJob(std::make_shared<MoveToPointJob>(Vec3(-3, 0, 2), 0.2f, [&] { reached = true; }), 0);
    ASSERT_TRUE(RunUntil([&] { return reached; }, 5));
    EXPECT_LT(glm::distance(walker.Object().Position(), Vec3(-3, 0, 2)), 0.2f);
}

TEST_F(CharacterJobsTest, AMoveThatCannotReachRetriesOnlyWhileItIsCurrent) {
    const auto retries = [] { return CountLogged("MoveToPointJob Can't path to target point"); };
    const auto move = std::make_shared<MoveToPointJob>(Vec3(-8, 0, -8), 0.5f);
    walker.AssignJob(move, 1);
    // The goal lies inside the closed pen. A new try comes about every tenth of a second, which
    // makes at least five in this time.
    Seconds(0.55);
    EXPECT_GE(retries(), 5);

    // Neither while another job runs, nor once it is cancelled, does a retry steer the character.
    const auto errand = MakeErrand("errand");
    walker.AssignJob(errand, 2);
    const int before = retries();
    Seconds(1);
    // One more is tolerated, for a try that was already due when the errand took over.
    EXPECT_LE(retries(), before + 1);
    errand->isDone = true;
    Frames();
    EXPECT_EQ(walker.jobManager->CurrentJob(), move);
    Seconds(0.3);
    // At most one of these can date from the pause, so a second one proves that the resumed move
    // is trying again.
    EXPECT_GE(retries(), before + 2);
    walker.CancelActiveJob();
    const int cancelled = retries();
    Seconds(1);
    EXPECT_LE(retries(), cancelled + 1);
    EXPECT_FALSE(walker.agent->HasPath());
}

TEST_F(CharacterJobsTest, TeleportingWarpsTheAgent) {
    walker.Teleport({3, 0, -2});
    EXPECT_EQ(walker.Object().Position(), Vec3(3, 0, -2));
    // The floor reaches only to x 10, so there is nothing for the agent to stand on at 30 and the
    // character stays where it was.
    walker.Teleport({30, 0, 0});
    EXPECT_EQ(walker.Object().Position(), Vec3(3, 0, -2));
    // The modifier scales the agent's speed of 5 from the scene, giving 2.5.
    walker.SetSpeedModifier(0.5f);
    EXPECT_EQ(walker.agent->speed, 2.5f);
}

/// Walks its controller along x at its base speed.
class Strider : public TestAI {
    void OnFrame() override {
        // Moves before the base class runs its frame, so that step already finds this frame's
        // motion. A strider without a controller just skips the move.
        if (controller) controller->SimpleMove({baseSpeed, 0, 0});
        TestAI::OnFrame();
    }
};

TEST(AICharacter, AControllerDrivenCharacterEasesItsAnimationSpeed) {
    StartModel();
    TypeRegistry::Global().Add<Strider>();
    LoadModelScene(R"(
        <Object name="Floor" position="0 -0.5 0"><BoxCollider size="40 1 40"/></Object>
        <Object name="Strider"><Strider type="strider" useCharacterAnimation="true"/><CharacterController center="0 1 0"/>
            <Object name="Body">
                <Animator><controller><float name="Speed"/><state name="Movement"/></controller></Animator>
                <CharacterAnimation/>
            </Object>
        </Object>)");
    Strider& strider = Find<Strider>("Strider");
    Frames(6);
    // After six frames the value must lie between standing and full pace, which shows that it is
    // eased and does not jump.
    EXPECT_GT(strider.smoothedVelocity, 0.2f);
    EXPECT_LT(strider.smoothedVelocity, 0.8f);
    Seconds(2);
    EXPECT_NEAR(strider.smoothedVelocity, 1, 0.05);
    EXPECT_NEAR(strider.animation->animator->GetFloat("Speed"), strider.smoothedVelocity, 1e-6);
    // Freezing also eases out, hence the two seconds before the value is checked.
    strider.SetFrozen(true);
    Seconds(2);
    EXPECT_LT(strider.smoothedVelocity, 0.05f);

    strider.Teleport({0, 0, 9});
    EXPECT_EQ(strider.Object().Position(), Vec3(0, 0, 9));
    // A teleport has to leave the controller switched on, or the character could not walk any
    // further.
    EXPECT_TRUE(strider.controller->IsEnabled());
}

}  // namespace
}  // namespace sw::KVT
