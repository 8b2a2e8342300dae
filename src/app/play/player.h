#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "app/application.h"
#include "app/play/game_player.h"
#include "base/clock.h"
#include "base/error.h"
#include "base/function_ref.h"
#include "base/random.h"
#include "base/ref.h"
#include "engine/input/ui_surface.h"

namespace sw {

/// Something to look for on screen: an object's name, or a visible text.
struct Target {
    static Target Named(std::string name) { return {std::move(name), false}; }
    static Target Showing(std::string text) { return {std::move(text), true}; }
    /// As a script writes it.
    std::string ToString() const { return isText ? '"' + value + '"' : value; }

    std::string value;
    bool isText = false;
};

/// Runs the real application without a display, on a simulated clock, and operates it as a player would: it sees only
/// what is on screen and acts only through `Input`. An action that cannot be carried out throws.
class Player {
public:
    static constexpr double frameSeconds = 1.0 / 60;

    /// The options must name a data folder. The wall clock goes on from where the last run on that folder quit.
    explicit Player(const LaunchOptions& options);
    ~Player();

    Sandbox::Sandbox& GetSandbox() const { return application->GetSandbox(); }
    GamePlayer& GetGame() { return *game; }
    /// The error lines logged since the start.
    int ErrorCount() const { return errorCount; }

    /// While paused only time passes.
    void Frame();
    void Wait(double seconds);
    /// Lets `seconds` pass in frames as long as the clock takes them whole: for a wait in which only what falls due
    /// matters, not how the screen moves.
    void FastForward(double seconds);
    /// False if `seconds` pass first.
    [[nodiscard]] bool WaitUntil(FunctionRef<bool()> condition, double seconds);
    void SetPaused(bool paused);

    /// Empty when it is not visible or something lies over it. An object of the 3D scene counts by its middle.
    std::optional<ScreenItem> See(const Target& target) const;
    bool CanTap(const Target& target) const;
    /// A line for each visible text and control.
    std::string DescribeScreen() const;
    void Shoot(const std::filesystem::path& file) const;

    void Tap(const Target& target);
    void TapAt(Vec2 pixel);
    /// Presses at the first pixel, moves through the others, and releases at the last.
    void Drag(std::span<const Vec2> pixels);
    /// Runs frames until all queued input has arrived.
    void DeliverInput();
    /// Random taps and drags, mostly on what can be tapped.
    void Monkey(double seconds);

private:
    void Step(double seconds);
    Vec2 RandomPixel();

    std::shared_ptr<ManualTime> time = std::make_shared<ManualTime>();
    std::filesystem::path clockFile;
    RandomGenerator chance;
    int errorCount = 0;
    Tracked life;
    std::optional<Application> application;
    std::optional<GamePlayer> game;
};

}  // namespace sw
