#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "base/event.h"

namespace sw {

/// Start-up, the frame and shut-down. It opens no window: whoever runs it feeds `Input` and draws after each frame.
class Engine {
public:
    /// Opens the folders, the log and the preferences, reads the settings and registers the engine's classes.
    /// Throws an error fit to show to the user when one of them fails.
    static void Start(const std::optional<std::filesystem::path>& dataFolder);

    /// Loads a scene between the two start hooks, then tells its components that they are not paused.
    static void LoadFirstScene(const std::string& name);
    static inline Event<> beforeFirstScene;
    /// The scene's components are created, and none is started.
    static inline Event<> afterFirstScene;

    static void RunFrame();
    /// Raised at the end of each frame, after the layout, with the seconds of the machine's time that it took. This
    /// is where a runner that does not draw by itself can draw.
    static inline Event<double> frameEnded;
    static constexpr float physicsStepSeconds = 0.02f;
    /// 0 or less leaves the pace to the display.
    static inline int targetFrameRate = -1;

    /// Call these between frames. Pausing also brings the preferences to the disk.
    static void SetPaused(bool paused);
    static void SetFocused(bool focused);
    static bool IsPaused();
    static bool IsFocused();
    static inline Event<bool> pauseChanged;
    static inline Event<bool> focusChanged;

    /// Asks whoever runs the frames to stop after this one.
    static void RequestQuit();
    static bool IsQuitRequested();

    /// Tells the components and `quitting`, destroys everything and closes the preferences.
    static void Shutdown();
    static inline Event<> quitting;
};

}  // namespace sw
