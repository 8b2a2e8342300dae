#include "engine/log/engine_log.h"

#include <thread>

#include <gmock/gmock.h>

#include "base/files.h"
#include "support/temp_folder.h"

namespace sw {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

TEST(EngineLog, LinesFromOtherThreadsAndFromListenersWaitForTheFrame) {
    std::vector<std::string> seen;
    const Subscription listener = EngineLog::lineLogged.Subscribe([&](const LogLine& line) {
        seen.push_back(line.text);
        EngineLog::Info(line.text + "!");
    });
    std::jthread([] { EngineLog::Info("worker"); }).join();
    EngineLog::Info("main");
    EXPECT_THAT(seen, ElementsAre("main"));
    EngineLog::Pump();
    EXPECT_THAT(seen, ElementsAre("main", "worker", "main!"));
    EngineLog::lineLogged.Unsubscribe(listener);
}

TEST(EngineLog, TheFileGetsEveryLineAndThePreviousRunIsKept) {
    const test::TempFolder folder;
    WriteFileAtomically(folder.path / "game.log", "last run");
    EngineLog::Warning("early");
    EngineLog::OpenFile(folder.path / "game.log");
    EngineLog::SetEchoInfo(false);
    testing::internal::CaptureStderr();
    EngineLog::Info("quiet");
    EngineLog::Warning("loud");
    EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::MatchesRegex("[0-9:]+ .Warning. loud\n"));
    EXPECT_THAT(ReadFile(EngineLog::FilePath()), AllOf(HasSubstr("early"), HasSubstr("quiet"), HasSubstr("loud")));
    EXPECT_EQ(ReadFile(folder.path / "game-previous.log"), "last run");
}

}  // namespace
}  // namespace sw
