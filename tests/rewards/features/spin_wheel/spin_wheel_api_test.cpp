/*
 * Calls the spin wheel's request functions against the sandbox server and checks the values they
 * give back together with the requests and events that the journal recorded. Switches set what the
 * server offers or how it fails, Await runs a call to its end, and the journal is read afterwards.
 * Answers are kept in the cache of RequestHandler, so a case that asks for the same value again
 * clears it first. The last case goes through the tester component instead and reads the log.
 */
#include "rewards/features/spin_wheel/spin_wheel_api.h"

#include <chrono>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "base/json_record.h"
#include "base/text.h"
#include "rewards/core/network/request_handler.h"
#include "rewards/features/spin_wheel/spin_wheel_api_tester.h"
#include "rewards/features/spin_wheel/spin_wheel_manager.h"
#include "support/engine_run.h"
#include "support/rewards/features/features_run.h"

namespace sw::TindraWeb3SDK::SpinWheel::API {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

// The path text can match more than the spin itself, so requests of another method, such as a
// read, are dropped and the posted spins stay in their order.
std::vector<Sandbox::RequestEntry> Spins() {
    std::vector<Sandbox::RequestEntry> spins = TheJournal().Requests("/spinwheel/spin");
    std::erase_if(spins, [](const auto& request) { return request.method != "POST"; });
    return spins;
}

int SpinEvents() {
    int count = 0;
    for (const std::string& line : TheJournal().CallLines("platform", "event"))
        count += line.contains("user_spun_wheel");
    return count;
}

TEST(SpinWheelApi, SendsTheTokenOnlyWherePrivateAndAFreeSpinWithoutItsFlag) {
    SetSwitch("spinwheel_free_spins 5");
    StartEarning();
    Grant("500 orv");
    // Drops the requests made while signing in, so that the checks below see just those of this
    // case.
    TheJournal().Clear();
    ASSERT_TRUE(Await(SpinWheelAPI::GetCurrentJackpotAsync()).has_value());
    EXPECT_THAT(*Await(SpinWheelAPI::GetAvailableRewardsAsync()), SizeIs(8));
    EXPECT_EQ(Await(SpinWheelAPI::GetSpinWheelCostAsync()), 100);
    EXPECT_EQ(Await(SpinWheelAPI::GetRemainingSpinsAsync()), 5);
    EXPECT_THAT(*Await(SpinWheelAPI::GetSpinHistoryAsync(20)), IsEmpty());
    // The jackpot and the list of rewards are public and must go out without a token; the cost,
    // the remaining spins and the history must carry one.
    for (const auto& request : TheJournal().Requests("/spinwheel/")) {
        const bool isPublic = request.path.ends_with("/jackpot") || request.path.ends_with("/rewards");
        EXPECT_EQ(request.headers.contains("authorization"), !isPublic) << request.Line();
    }
    EXPECT_THAT(TheJournal().RequestLines("history"), ElementsAre(testing::HasSubstr("/history?limit=20 200")));

    ASSERT_TRUE(Await(SpinWheelAPI::SpinWheelAsync(false)).has_value());
    ASSERT_TRUE(Await(SpinWheelAPI::SpinWheelAsync(true)).has_value());
    ASSERT_THAT(Spins(), SizeIs(2));
    // A free spin leaves isPaidSpin out of the body altogether instead of sending it as false.
    EXPECT_EQ(Spins()[0].body, R"({"gameId":"com.halvex.sparkwheel"})");
    EXPECT_EQ(Spins()[1].body, R"({"isPaidSpin":true,"gameId":"com.halvex.sparkwheel"})");
    Frames(2);
    EXPECT_EQ(SpinEvents(), 2);
    // The count of 5 read above would otherwise come back from the cache. One free and one paid
    // spin were made, and the paid one takes nothing from the free ones: 5 - 1 = 4.
    RequestHandler::ClearCache();
    EXPECT_EQ(Await(SpinWheelAPI::GetRemainingSpinsAsync()), 4);
}

TEST(SpinWheelApi, TheFreeSpinComesBackAtMidnight) {
    StartEarning();
    const auto freeSpins = [] {
        // Without this a later reading could repeat the earlier answer and hide what the server
        // now counts.
        RequestHandler::ClearCache();
        return Await(SpinWheelAPI::GetRemainingSpinsAsync());
    };
    ASSERT_EQ(freeSpins(), 1);
    ASSERT_TRUE(Await(SpinWheelAPI::SpinWheelAsync(false)).has_value());
    EXPECT_EQ(freeSpins(), 0);

    // The clock starts at noon.
    Time().SetWall(Clock::Wall() + std::chrono::hours(11));
    // Noon and 11 hours make 23:00, still the day of the spin. The hour added next reaches
    // midnight, and the count goes from 0 back to 1.
    EXPECT_EQ(freeSpins(), 0);
    Time().SetWall(Clock::Wall() + std::chrono::hours(1));
    EXPECT_EQ(freeSpins(), 1);
    EXPECT_TRUE(Await(SpinWheelAPI::SpinWheelAsync(false)).has_value());
    EXPECT_EQ(freeSpins(), 0);
}

TEST(SpinWheelApi, AFailureGivesItsFailureValueAndARefusalNoEvent) {
    StartEarning();
    TheJournal().Clear();
    // Both the remaining spins and the cost must come back as `count`. An answer without data is a
    // failure even when success is true, while data is taken even when success is false, which
    // gives the 3 of the last case.
    struct Case {
        const char* fault;
        int count;
    } const cases[] = {
        {"status 500", -1},
        {"garbage", -1},
        {R"(status 200 body {"success":true})", -1},
        {R"(status 200 body {"success":false,"data":3})", 3},
    };
    for (const Case& c : cases) {
        // The path has to stand before the body in the switch. "garbage" becomes "fail garbage
        // path /spinwheel/", and "status 200 body {...}" becomes "fail status 200 path /spinwheel/
        // body {...}".
        SetSwitch(std::string("fail ") + Replace(c.fault, " body", " path /spinwheel/ body") +
                  (std::string_view(c.fault).contains("body") ? "" : " path /spinwheel/"));
        RequestHandler::ClearCache();
        EXPECT_EQ(Await(SpinWheelAPI::GetRemainingSpinsAsync()), c.count) << c.fault;
        EXPECT_EQ(Await(SpinWheelAPI::GetSpinWheelCostAsync()), c.count) << c.fault;
        SetSwitch("fail off");
    }

    SetSwitch("fail status 400 path /spinwheel/spin");
    SetSwitch("fail off");
    // This refusal arrives as a successful answer with the error inside its data, so the call
    // gives a value and the caller has to look at `error`. No event may be sent for it.
    SetSwitch(R"(fail status 200 path /spinwheel/spin body {"success":true,"data":{"error":"Come back tomorrow"}})");
    const auto refused = Await(SpinWheelAPI::SpinWheelAsync(false));
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->error, "Come back tomorrow");
    SetSwitch("fail off");
    Frames(2);
    EXPECT_EQ(SpinEvents(), 0);
    TakeErrors("failed: Response was null");
    TakeErrors("The JSON text is malformed");
}

TEST(SpinWheelApiTester, LogsEachAnswerAndTheFailureValues) {
    StartEarning();
    const Ref<SpinWheelAPITester> tester = Find("Hud").AddComponent<SpinWheelAPITester>();
    Await(tester->TestSpinWheel());
    Await(tester->TestGetSpinHistory());
    Await(tester->TestGetAvailableRewards());
    Await(tester->TestGetCurrentJackpot());
    EXPECT_EQ(CountLogged("Jackpot ID: None"), 1);
    EXPECT_EQ(CountLogged("Reward Amount: "), 8);
    EXPECT_EQ(CountLogged("Remaining Winners: 10"), 1);
    // From here requests get no answer, so the tester has to log the failure values: -1 for the
    // count and null for the spin.
    SetSwitch("offline on");
    Await(tester->TestGetRemainingSpins());
    Await(tester->TestSpinWheel());
    EXPECT_EQ(CountLogged("GetRemainingSpins returned an error value (-1)."), 1);
    EXPECT_EQ(CountLogged("SpinWheel returned null."), 1);
    TakeErrors("");
}

}  // namespace
}  // namespace sw::TindraWeb3SDK::SpinWheel::API
