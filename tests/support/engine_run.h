#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/clock.h"
#include "base/function_ref.h"
#include "base/task.h"
#include "engine/log/engine_log.h"
#include "engine/scene/scene.h"

// The engine as a test runs it: headless, on a manual clock, with seeded chance and a data folder of its own.
// Every test has its own process, so all of this starts out fresh.
namespace sw::test {

inline constexpr double frameSeconds = 1.0 / 60;

/// Does nothing the second time. The runner stops the engine after the test and its fixture are gone.
void StartEngine();
/// Quits as a player would. An error line that the test did not take with `TakeErrors` fails it here.
void StopEngine();

/// Runs `session` in a process of its own and then quits it; its failures fail the test. Several in a row are
/// restarts on one data folder. The test must not have started the engine or a thread itself.
void Launch(FunctionRef<void()> session);
const std::filesystem::path& DataFolder();

ManualTime& Time();
/// Raised before each frame's time passes.
inline Event<> beforeFrame;
void Frames(int count = 1);
void Seconds(double seconds);
/// Runs frames until the condition holds; false if `seconds` pass first.
[[nodiscard]] bool RunUntil(FunctionRef<bool()> condition, double seconds = 30);
/// The same for work that other threads do, which the test's clock does not wait for: false if `seconds` of the
/// machine's own time pass first.
[[nodiscard]] bool RunUntilOtherThreads(FunctionRef<bool()> condition, double seconds = 30);

/// Runs frames until the task ends, and gives its result.
template <class T>
T Await(Task<T> task, double seconds = 30) {
    if (!RunUntil([&] { return task.IsDone(); }, seconds)) throw Error("The task did not end.");
    return task.Result();
}

/// Adds a resource, such as "ui/row.xml", that hides a packaged one of the same name.
void WriteAsset(const std::string& file, std::string_view content);
/// Loads these objects as the active scene; the first time, as the first scene, with the start hooks.
Scene& LoadScene(std::string_view objects);

/// The object of that name, active or not. Throws if there is none.
SceneObject& Find(std::string_view name);
template <class T>
T& Find(std::string_view name) {
    return *Find(name).GetComponent<T>();
}

const std::vector<LogLine>& LogLines();
/// How many lines so far, of any kind, contain `part`.
int CountLogged(std::string_view part);
/// Declares the error lines so far that contain `part` as expected, and returns how many there were.
int TakeErrors(std::string_view part);

}  // namespace sw::test
