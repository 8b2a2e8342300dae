/*
 * Checks how many hours the offline earnings manager pays after the application was paused. The
 * fixture collects the payments in paid, and StayAway moves the wall clock between pause and
 * resume. The time of leaving is kept in a preference named after the object.
 */
#include "game_framework/core/timing/offline_earnings.h"

#include "engine/engine.h"
#include "engine/storage/preferences.h"
#include "support/game_framework/core/core_test.h"

namespace sw::KVT {
namespace {

using namespace test;
using namespace std::chrono_literals;
using testing::DoubleNear;
using testing::ElementsAre;

class OfflineEarnings : public GameCoreTest {
protected:
    OfflineEarnings() {
        LoadScene(R"(<Object name="Idle"><SimpleOfflineEarningsManager/></Object>)");
        SimpleOfflineEarningsManager::instance->onOfflineEarnings = [this](double hours) { paid.push_back(hours); };
        Seconds(2);
    }
    static void StayAway(std::chrono::seconds time) {
        // Focus changes along with the pause, and the pair must still lead to a single payment.
        Engine::SetFocused(false);
        Engine::SetPaused(true);
        Time().SetWall(Time().Wall() + time);
        Engine::SetPaused(false);
        Engine::SetFocused(true);
    }

    std::vector<double> paid;
};

TEST_F(OfflineEarnings, EachAbsenceInsideTheWindowIsPaidOnce) {
    // Three hours pay 3, while 30 seconds and a clock set back by an hour pay nothing; 20 hours
    // are cut to 12.
    for (const std::chrono::seconds time : {3 * 3600s, 30s, -3600s, 20 * 3600s}) StayAway(time);
    EXPECT_THAT(paid, ElementsAre(DoubleNear(3, 0.001), 12));
}

TEST_F(OfflineEarnings, ADamagedStampPaysNothingAndIsReplaced) {
    Engine::SetPaused(true);
    // Writing after the pause makes this the stamp that the resume reads.
    Preferences::SetString("offlineTime-Idle", "garbage");
    Engine::SetPaused(false);
    EXPECT_EQ(TakeErrors("offlineTime-Idle"), 1);
    EXPECT_TRUE(paid.empty());
    EXPECT_NE(Preferences::GetString("offlineTime-Idle"), "garbage");
}

}  // namespace
}  // namespace sw::KVT
