/*
 * Takes the game from start-up through its frames to shut-down by calling the other subsystems in
 * a fixed order. The flags for pause, focus and quit and the time that physics has reached sit in
 * one file-local `state`. A runner calls `Start`, `LoadFirstScene`, then `RunFrame` until
 * `IsQuitRequested`, and `Shutdown` last.
 */
#include "engine/engine.h"

#include <chrono>

#include "base/clock.h"
#include "base/main_loop.h"
#include "base/type_registry.h"
#include "engine/animation/animator.h"
#include "engine/animation/tween.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "engine/input/ui_router.h"
#include "engine/log/engine_log.h"
#include "engine/net/http.h"
#include "engine/physics/physics.h"
#include "engine/register_types.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene.h"
#include "engine/settings.h"
#include "engine/storage/folders.h"
#include "engine/storage/preferences.h"
#include "engine/system/deep_links.h"

namespace sw {
namespace {

struct {
    bool isPaused = false;
    bool isFocused = true;
    bool isQuitRequested = false;
    double physicsTime = 0;
} state;

void RunInput() {
    Input::BeginFrame();
    UiRouter::RouteInput();
}

void RunPhysics() {
    // Physics catches up in fixed steps and never runs ahead of the game time. At a game time of
    // 0.05 with physics at 0, two steps bring it to 0.04, and `Present` gets the remaining half
    // step, 0.5.
    for (; state.physicsTime + Engine::physicsStepSeconds <= Clock::GameTime();
         state.physicsTime += Engine::physicsStepSeconds) {
        Lifecycle::RunPhysicsStep();
        Physics::Step(Engine::physicsStepSeconds);
    }
    Physics::Present(static_cast<float>((Clock::GameTime() - state.physicsTime) / Engine::physicsStepSeconds));
}

void RunTasks() {
    EngineLog::Pump();
    DeepLinks::Pump();
    Http::Pump();
    MainLoop::RunTasks();
}

}  // namespace

void Engine::Start(const std::optional<std::filesystem::path>& dataFolder) {
    EngineLog::Install();
    Settings::Load();
    Folders::Use(dataFolder);
    // Before the log file, which a refused second instance must leave alone.
    Preferences::Open();
    EngineLog::OpenFile(Folders::Data() / "sparkwheel.log");
    RegisterEngineTypes(TypeRegistry::Global());
}

void Engine::LoadFirstScene(const std::string& name) {
    Guarded([] { beforeFirstScene.Raise(); });
    Scenes::Load(name);
    Guarded([] { afterFirstScene.Raise(); });
    // Sent directly, since `SetPaused(false)` returns early when the game is not paused and the
    // components would hear nothing.
    Lifecycle::SendPause(false);
}

void Engine::RunFrame() {
    const auto start = std::chrono::steady_clock::now();
    // The clock goes first because `RunPhysics` reads the game time.
    Clock::BeginFrame();
    RunInput();
    RunPhysics();
    Lifecycle::RunStarts();
    Lifecycle::RunFrame();
    RunTasks();
    Animator::AdvanceAll();
    Tween::AdvanceAll();
    Lifecycle::RunLateFrame();
    Lifecycle::RunDestruction();
    Audio::Update(state.isPaused);
    Preferences::Commit();
    UiRouter::Layout();
    // Taken before the event is raised, so what its handlers spend, drawing included, is not
    // counted.
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    Guarded([&took] { frameEnded.Raise(took.count()); });
}

void Engine::SetPaused(bool paused) {
    // The new state is stored before anyone is told, so `IsPaused` already answers with it inside
    // the callbacks. Repeating the current state does nothing.
    if (std::exchange(state.isPaused, paused) == paused) return;
    Lifecycle::SendPause(paused);
    Guarded([paused] { pauseChanged.Raise(paused); });
    // A paused app may run no further frame, so audio and preferences can't wait for `RunFrame`.
    Audio::Update(paused);
    if (paused) Preferences::Flush();
}

void Engine::SetFocused(bool focused) {
    if (std::exchange(state.isFocused, focused) == focused) return;
    Lifecycle::SendFocus(focused);
    Guarded([focused] { focusChanged.Raise(focused); });
}

bool Engine::IsPaused() {
    return state.isPaused;
}

bool Engine::IsFocused() {
    return state.isFocused;
}

void Engine::RequestQuit() {
    state.isQuitRequested = true;
}

bool Engine::IsQuitRequested() {
    return state.isQuitRequested;
}

void Engine::Shutdown() {
    // Components and `quitting` handlers run while the scenes are still loaded, and before the
    // flush, so that preferences they change are included.
    Lifecycle::SendQuit();
    Guarded([] { quitting.Raise(); });
    Preferences::Flush();
    Scenes::UnloadAll();
    DeepLinks::StopListening();
    Http::DropAll();
    Tween::DropAll();
    MainLoop::DropAll();
    // No later frame will do this, and it has to come before the resources are unloaded.
    Lifecycle::RunDestruction();
    Audio::SetOutput(nullptr);
    Resources::UnloadAll();
    Preferences::Close();
}

}  // namespace sw
