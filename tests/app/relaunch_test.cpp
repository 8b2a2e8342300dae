// The game as a separate program: what one run leaves, the next one finds.
#include <random>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "base/text.h"
#include "support/app/play_process.h"
#include "support/engine_run.h"

namespace sw {
namespace {

using test::RunPlay;

/// Each line of `state`, in order.
std::vector<Json> States(const test::PlayRun& run) {
    std::vector<Json> states;
    for (const std::string& line : Split(run.output, '\n')) {
        if (line.starts_with("{\"rounds\":")) states.push_back(Json::parse(line));
    }
    if (states.empty()) throw Error("No state was printed:\n" + run.output);
    return states;
}

TEST(Relaunch, TheSameSeedPlaysTheSameGame) {
    const std::string script = "rounds 8 greedy\nstate\n";
    const test::PlayRun first = RunPlay({"--seed", "5"}, script);
    const test::PlayRun second = RunPlay({"--seed", "5"}, script);
    ASSERT_EQ(first.status, 0) << first.output;
    ASSERT_EQ(second.status, 0) << second.output;
    Json a = States(first).back();
    Json b = States(second).back();
    EXPECT_EQ(a["rounds"], 8);
    // The sandbox's servers name new users at random.
    EXPECT_FALSE(a["user"].is_null());
    a.erase("user");
    b.erase("user");
    EXPECT_EQ(a, b);
}

// Whatever the moment of the kill, the next start has the same user, and levels, upgrades and missions that are never
// fewer than at the start before.
TEST(Relaunch, AKillAtAnyMomentLosesNothingThatWasSaved) {
    const std::string folder = test::DataFolder().string();
    const std::vector<std::string> onFolder{"--data-dir", folder};
    const test::PlayRun start = RunPlay(onFolder, "rounds 3 greedy\nstate\n");
    ASSERT_EQ(start.status, 0) << start.output;
    Json before = States(start).back();
    ASSERT_FALSE(before["user"].is_null());

    std::mt19937 chance(std::random_device{}());
    for (int kill = 1; kill <= 4; ++kill) {
        const double seconds = std::uniform_real_distribution(1.0, 8.0)(chance);
        SCOPED_TRACE(testing::Message() << "kill " << kill << " after " << seconds << " s");
        const test::PlayRun killed = RunPlay(onFolder, "rounds 10000 greedy\n", seconds);
        ASSERT_EQ(killed.status, -1) << killed.output;

        const test::PlayRun next = RunPlay(onFolder, "state\nrounds 1 greedy\nstate\n");
        ASSERT_EQ(next.status, 0) << next.output;
        const std::vector<Json> states = States(next);
        const Json& after = states.front();
        EXPECT_EQ(after["user"], before["user"]);
        EXPECT_GE(after["level"], before["level"]);
        EXPECT_GE(after["missions"], before["missions"]);
        for (int upgrade = 0; upgrade < 3; ++upgrade)
            EXPECT_GE(after["upgrades"][upgrade], before["upgrades"][upgrade]);
        EXPECT_EQ(states.back()["errors"], 0);
        before = states.back();
    }
}

}  // namespace
}  // namespace sw
