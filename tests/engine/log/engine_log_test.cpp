/*
 * Checks when log lines reach listeners and in what form they reach the file. A line logged on the
 * main thread outside a listener is delivered at once; others wait for Pump. The log is static and
 * shared by the tests, so listeners that capture local variables are unsubscribed before those go.
 */
#include "engine/log/engine_log.h"

#include <thread>

#include <gmock/gmock.h>

#include "base/files.h"
#include "support/temp_folder.h"

namespace sw {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

TEST(EngineLog, LinesFromOtherThreadsAndFromListenersWaitForTheFrame) {
    std::vector<std::string> seen;
    const Subscription listener = EngineLog::lineLogged.Subscribe([&](const LogLine& line) {
        seen.push_back(line.text);
        // Delivered at once, this line would call the listener again without end, since each line
        // causes another.
        EngineLog::Info(line.text + "!");
    });
    std::jthread([] { EngineLog::Info("worker"); }).join();
    EngineLog::Info("main");
    EXPECT_THAT(seen, ElementsAre("main"));
    EngineLog::Pump();
    // Pump delivers the two waiting lines. The "worker!" and "main!!" that they cause in turn are
    // not among them.
    EXPECT_THAT(seen, ElementsAre("main", "worker", "main!"));
    EngineLog::lineLogged.Unsubscribe(listener);
}

/// Logs `text`, and counts the listeners' lines that kept it as it was.
int CountListened(const std::string& text) {
    int count = 0;
    const Subscription listener =
        EngineLog::lineLogged.Subscribe([&](const LogLine& line) { count += line.text == text; });
    EngineLog::Info(text);
    EngineLog::lineLogged.Unsubscribe(listener);
    return count;
}

TEST(EngineLog, TheFileGetsEveryLineAndThePreviousRunIsKept) {
    const test::TempFolder folder;
    WriteFileAtomically(folder.path / "game.log", "last run");
    // Logged before a file is open, yet expected in it below, so OpenFile must also write out
    // earlier lines.
    EngineLog::Warning("early");
    EngineLog::OpenFile(folder.path / "game.log");
    EngineLog::SetEchoInfo(false);
    testing::internal::CaptureStderr();
    EngineLog::Info("quiet");
    EngineLog::Warning("loud");
    EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::MatchesRegex("[0-9:]+ .Warning. loud\n"));
    EXPECT_THAT(ReadFile(EngineLog::FilePath()), AllOf(HasSubstr("early"), HasSubstr("quiet"), HasSubstr("loud")));
    EXPECT_EQ(ReadFile(folder.path / "game-previous.log"), "last run");

    // Only the tags go from the file's copy; the lone "<" in "a < b" stays.
    const int listened = CountListened("<color=#00aa00>Enter Spin</color> <b>a < b</b>");
    EXPECT_EQ(listened, 1) << "The log on screen keeps the markup.";
    EXPECT_THAT(ReadFile(EngineLog::FilePath()), AllOf(HasSubstr("] Enter Spin a < b\n"), Not(HasSubstr("color"))));
}

}  // namespace
}  // namespace sw
