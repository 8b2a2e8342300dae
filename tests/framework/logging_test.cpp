/*
 * Checks which log calls get through and which categories they fall under. PatchLogger applies
 * JSON to the logger's configuration, Noisy provides a caller with a class name of its own, and
 * CountLogged tells what was shown.
 */
#include <gmock/gmock.h>

#include "framework/config/config_tools.h"
#include "framework/logging/logger.h"
#include "framework/logging/logger_configurator.h"
#include "support/framework/framework_run.h"

namespace sw::Halvex {
namespace {

using testing::ElementsAre;

struct Noisy {
    static void Speak(const char* text, std::uint32_t priority = 0) { Log::Warning(text, {.priority = priority}); }
};

void PatchLogger(const std::string& node) {
    const std::string key = JsonConfigNode::GetConfigKey(TypeOf<LoggerConfiguratorConfigNode>());
    // The node is pasted in as raw JSON; the doubled braces come out as single ones.
    ConfigTools::ApplyPatch(Format("{{\"{0}\": {1}}}", key, node), false);
}

TEST(Log, HidesInformationByDefaultAndBuildsNothingForIt) {
    test::StartFramework<>();
    // Evaluating the lambda would throw, and the next format text is malformed, so a hidden
    // message must be dropped before its text is built.
    Log::Info([]() -> std::string { throw Error("built"); });
    Log::InfoFormat("{malformed", 1);
    Log::WarningFormat("{0} and {1,3}", true, 7);
    Log::Warning("{braces}");
    EXPECT_FALSE(Log::CanDisplayLog(Severity::Info));
    EXPECT_EQ(test::CountLogged("True and   7") + test::CountLogged("{braces}"), 2);

    // Without this configuration the logger falls back to a default that shows information.
    Log::RemoveConfig(*Core::loggerConfigurator->GetLoggerOutputConfig());
    Log::Info("built in");
    EXPECT_EQ(test::CountLogged("built in"), 1);
}

TEST(Log, TheMostSpecificCategoryOfAPatchDecides) {
    test::StartFramework<>();
    PatchLogger(R"({"customCategories": [{"category": "Halvex", "logTypeFilter": 0},
                                         {"category": "Halvex.Noisy", "minimumPriority": 1},
                                         {"category": "Halvex"}]})");
    EXPECT_EQ(test::CountLogged("contains duplicate categories:\nHalvex\n"), 1);
    Noisy::Speak("shown while categories are off");

    PatchLogger(R"({"releaseBuildFilterSettings": {"autogenerateCategories": true}})");
    // Halvex.Noisy is the closer match and passes priority 1 but not 0; the test itself falls
    // under Halvex, whose filter of 0 shows nothing.
    Noisy::Speak("shown by priority", 1);
    Noisy::Speak("hidden by priority");
    Log::Warning("hidden by namespace");
    EXPECT_EQ(test::CountLogged("shown"), 2);
    EXPECT_EQ(test::CountLogged("hidden"), 0);
}

TEST(Log, CategoriesComeFromTheCallersName) {
    EXPECT_THAT(CallerCategories("std::map<int, int> &sw::A::B::Pool<void (int)>::Get(int) [T = int]"),
                ElementsAre("A", "A.B", "A.B.Pool", "A.B.Pool.Get"));
    // A lambda inside a method is attributed to the enclosing class.
    EXPECT_THAT(CallerCategories("auto sw::Player::Run()::(anonymous class)::operator()() const"),
                ElementsAre("Player"));
}

}  // namespace
}  // namespace sw::Halvex
