/*
 * Runs one engine per process on a manual clock and a temporary folder, and gathers its log. The
 * clock moves in `Frames`, on which the waits build. A subscriber fills `lines` and `errors`;
 * `TakeErrors` removes the expected errors, and those left at `StopEngine` fail the test.
 */
#include "support/engine_run.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include <fmt/core.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "base/files.h"
#include "base/random.h"
#include "engine/assets/resources.h"
#include "engine/engine.h"
#include "support/temp_folder.h"

namespace sw::test {
namespace {

bool isRunning = false;
std::vector<LogLine> lines;
std::vector<std::string> errors;

const std::filesystem::path& TestFolder() {
    static const TempFolder folder;
    return folder.path;
}

const std::shared_ptr<ManualTime>& SharedTime() {
    static const auto time = std::make_shared<ManualTime>();
    return time;
}

}  // namespace

void StartEngine() {
    if (std::exchange(isRunning, true)) return;
    // Clock, seed, log subscriber and asset folder are in place before the engine starts, so that
    // its start already runs under them and its log lines are caught.
    Clock::SetSource(SharedTime());
    Random::Seed(1);
    EngineLog::lineLogged.Subscribe([](const LogLine& line) {
        lines.push_back(line);
        // Whatever is neither a plain line nor a warning counts as an error.
        if (line.kind != LogKind::Log && line.kind != LogKind::Warning) errors.push_back(line.text);
    });
    Resources::AddFolder(TestFolder() / "assets");
    Engine::Start(DataFolder());
}

void StopEngine() {
    if (!std::exchange(isRunning, false)) return;
    Engine::Shutdown();
    // Pumped after the shutdown, so that errors logged while quitting count too.
    EngineLog::Pump();
    for (const std::string& error : std::exchange(errors, {})) ADD_FAILURE() << "Unexpected error line: " << error;
}

void Launch(FunctionRef<void()> session) {
    ASSERT_FALSE(isRunning) << "Launch needs a process in which the engine has not started.";
    // Fixes the folder before the fork. Otherwise each child would make its own, and a restart
    // would not find the data of the launch before.
    DataFolder();
    // Output still buffered here would be copied into the child and printed twice.
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        EXPECT_TRUE(Guarded(session));
        StopEngine();
        std::fflush(nullptr);
        // Leaves without static destructors or exit handlers, which are the parent's to run. The
        // status is 1 after a failure.
        _exit(testing::Test::HasFailure());
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child that a signal ended also gives a status other than 0.
    EXPECT_EQ(status, 0) << "The launch failed.";
}

const std::filesystem::path& DataFolder() {
    static const std::filesystem::path folder = TestFolder() / "data";
    return folder;
}

ManualTime& Time() {
    return *SharedTime();
}

void Frames(int count) {
    for (int i = 0; i < count; ++i) {
        beforeFrame.Raise();
        // Time passes before the frame runs, so the frame sees its new time.
        Time().Advance(frameSeconds);
        Engine::RunFrame();
    }
}

void Seconds(double seconds) {
    // Rounds to whole frames: 0.5 seconds is 30 frames, and less than half a frame is none.
    Frames(static_cast<int>(std::lround(seconds / frameSeconds)));
}

bool RunUntil(FunctionRef<bool()> condition, double seconds) {
    // The condition is tested before the deadline, so one that already holds runs no frame.
    for (const double end = Clock::RealTime() + seconds; !condition(); Frames()) {
        if (Clock::RealTime() >= end) return false;
    }
    return true;
}

bool RunUntilOtherThreads(FunctionRef<bool()> condition, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (; !condition(); Frames()) {
        if (std::chrono::steady_clock::now() >= end) return false;
    }
    return true;
}

void WriteAsset(const std::string& file, std::string_view content) {
    const std::filesystem::path path = TestFolder() / "assets" / file;
    std::filesystem::create_directories(path.parent_path());
    WriteFileAtomically(path, content);
}

Scene& LoadScene(std::string_view objects) {
    static int count = 0;
    StartEngine();
    // A new name for each call, so that no scene overwrites the asset of an earlier one.
    const std::string name = fmt::format("scene{}", ++count);
    WriteAsset(name + ".xml", fmt::format("<Scene>{}</Scene>", objects));
    if (count == 1) {
        Engine::LoadFirstScene(name);
    } else {
        Scenes::Load(name);
    }
    return Scenes::Active();
}

SceneObject& Find(std::string_view name) {
    const Ref<SceneObject> object = Scenes::FindObject(name, Inactive::Include);
    if (!object) throw Error(fmt::format("There is no object '{}'.", name));
    return *object;
}

const std::vector<LogLine>& LogLines() {
    EngineLog::Pump();
    return lines;
}

int CountLogged(std::string_view part) {
    return static_cast<int>(
        std::ranges::count_if(LogLines(), [&](const LogLine& line) { return line.text.contains(part); }));
}

int TakeErrors(std::string_view part) {
    EngineLog::Pump();
    // Removes the lines seen so far; a later one with the same text fails the test again.
    return static_cast<int>(std::erase_if(errors, [&](const std::string& error) { return error.contains(part); }));
}

}  // namespace sw::test
