/*
 * Drives the application frame by frame on simulated time, injecting input and reading back what
 * the screen shows. Waits, taps and drags all come down to `Step`, which lets network transfers
 * finish, advances the clock and then runs an engine frame unless paused. Looking goes through
 * `See`, which asks the UI first and the cameras second, and `Tap` aims at the middle of what it
 * returns. The wall clock is read from a file at construction and written back at destruction.
 */
#include "app/play/player.h"

#include <algorithm>
#include <cmath>

#include "base/files.h"
#include "base/parse.h"
#include "engine/engine.h"
#include "engine/input/screen_items.h"
#include "engine/input/ui_router.h"
#include "engine/log/engine_log.h"
#include "engine/net/http.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "sandbox/sandbox.h"

namespace sw {
namespace {

// Empty when no renderer at or below the object is active, so an object that draws nothing counts
// as not visible. The first active renderer supplies the starting box; starting from a default one
// could stretch the result.
std::optional<Bounds> DrawnBounds(const SceneObject& object) {
    std::optional<Bounds> bounds;
    for (const Ref<Renderer>& renderer : object.GetComponentsInChildren<Renderer>()) {
        if (!renderer->IsActiveAndEnabled()) continue;
        if (!bounds) bounds = renderer->WorldBounds();
        bounds->Encapsulate(renderer->WorldBounds());
    }
    return bounds;
}

std::optional<ScreenItem> SeeInWorld(const std::string& name) {
    const Ref<SceneObject> object = Scenes::FindObject(name);
    const auto bounds = object ? DrawnBounds(*object) : std::nullopt;
    if (!bounds) return std::nullopt;

    auto cameras = Scenes::FindComponents<Camera>();
    // Highest depth first, so the camera that draws on top is asked before those beneath it.
    std::ranges::stable_sort(cameras, std::greater(), [](const Ref<Camera>& camera) { return camera->depth; });
    for (const Ref<Camera>& camera : cameras) {
        if (!camera->IsActiveAndEnabled()) continue;
        const Vec3 point = camera->WorldToScreenPoint(bounds->Center());
        const Vec2 pixel = point;
        if (camera->Shows(object->layer) && point.z > 0 && point.z < camera->farPlane &&
            Screen::Area().Contains(pixel)) {
            // UI at that pixel hides the object from every camera, so the search ends here rather
            // than trying the next one.
            if (UiRouter::SurfaceAt(pixel)) break;
            // A world object has no screen rectangle of its own, so it gets a two-pixel square
            // whose centre is the projected point, which is where `Tap` presses.
            return ScreenItem{.name = name, .rect = {pixel - 1.0f, pixel + 1.0f}, .tappable = true};
        }
        // This camera wipes what lower cameras drew, so an object it does not show cannot be seen
        // through them. Inactive cameras were skipped above and hide nothing.
        if (camera->clears) break;
    }
    return std::nullopt;
}

}  // namespace

Player::Player(const LaunchOptions& options)
    : clockFile(options.dataFolder.value() / "sandbox" / "clock"), chance(options.seed.value_or(0)) {
    if (std::filesystem::exists(clockFile)) {
        const auto microseconds = TryParseLong(ReadFile(clockFile));
        if (!microseconds) throw FormatError(clockFile.string() + " is damaged.");
        time->SetWall(WallTime(std::chrono::microseconds(*microseconds)));
    }
    // The source must be in place before the application is built, so that its start already reads
    // simulated time. Subscribing to the log first likewise counts errors logged during the start.
    Clock::SetSource(time);
    EngineLog::lineLogged.Subscribe(&life, [this](const LogLine& line) {
        errorCount += line.kind != LogKind::Log && line.kind != LogKind::Warning;
    });
    application.emplace(options);
    game.emplace(*this);
    Frame();
}

Player::~Player() {
    // Runs before the members are destroyed. The count is in microseconds, the unit the
    // constructor parses.
    Guarded([this] { WriteFileAtomically(clockFile, std::to_string(time->Wall().time_since_epoch().count())); });
}

void Player::Frame() {
    Step(frameSeconds);
}

void Player::Step(double seconds) {
    if (Engine::IsQuitRequested()) throw Error("The application has quit.");
    // Transfers take real time but the clock is simulated, so they are waited for before it moves.
    // While paused no frame runs and nothing is waited for.
    if (!Engine::IsPaused() && !Http::WaitForTransfers([this] { return GetSandbox().HeldRequests(); })) {
        throw Error("A request never ended.");
    }
    time->Advance(seconds);
    if (!Engine::IsPaused()) Engine::RunFrame();
}

void Player::Wait(double seconds) {
    // Rounds to the nearest frame: 0.3 s gives 18 frames, and less than half a frame gives none.
    for (auto frames = std::llround(seconds / frameSeconds); frames > 0; --frames) Frame();
}

void Player::FastForward(double seconds) {
    // Ten seconds take 30 steps here against 600 in `Wait`. A longer step would lose game time,
    // because `Clock::BeginFrame` caps what a frame adds.
    for (auto frames = std::llround(seconds / Clock::maxFrameSeconds); frames > 0; --frames) {
        Step(Clock::maxFrameSeconds);
    }
}

bool Player::WaitUntil(FunctionRef<bool()> condition, double seconds) {
    // The condition is tested before the deadline, so it still wins when it turns true in the last
    // frame, and with zero seconds it is tested once without running a frame.
    for (const double end = Clock::RealTime() + seconds; !condition(); Frame()) {
        if (Clock::RealTime() >= end) return false;
    }
    return true;
}

// In a phone's order: the focus goes first and comes back last.
void Player::SetPaused(bool paused) {
    if (paused) Engine::SetFocused(false);
    Engine::SetPaused(paused);
    if (!paused) Engine::SetFocused(true);
}

std::optional<ScreenItem> Player::See(const Target& target) const {
    const std::vector<ScreenItem> items = UiRouter::ListItems();
    const auto item = target.isText ? FindItemShowing(items, target.value) : FindItemNamed(items, target.value);
    // A covered UI item ends the search; a scene object of the same name is not tried in its
    // place.
    if (item) return item->covered ? std::nullopt : item;
    return target.isText ? std::nullopt : SeeInWorld(target.value);
}

bool Player::CanTap(const Target& target) const {
    const auto item = See(target);
    return item && item->tappable;
}

std::string Player::DescribeScreen() const {
    return DescribeItems(UiRouter::ListItems());
}

void Player::Shoot(const std::filesystem::path& file) const {
    WriteFileAtomically(file, Texture(Graphics::Capture()).EncodePng());
}

void Player::Tap(const Target& target) {
    const auto item = See(target);
    if (!item) throw Error(target.ToString() + " is not visible.");
    TapAt(item->rect.Center());
}

void Player::TapAt(Vec2 pixel) {
    Input::QueuePress(pixel);
    Input::QueueRelease(pixel);
    DeliverInput();
}

// Needs at least one pixel. Each leg is split into eight moves, each delivered before the next is
// queued, and the eighth lands exactly on the leg's end. Three pixels make 2 legs, so 16 moves
// between the press and the release.
void Player::Drag(std::span<const Vec2> pixels) {
    constexpr int framesPerLeg = 8;
    Input::QueuePress(pixels.front());
    DeliverInput();
    for (std::size_t leg = 1; leg < pixels.size(); ++leg) {
        for (int frame = 1; frame <= framesPerLeg; ++frame) {
            Input::QueueMove(Lerp(pixels[leg - 1], pixels[leg], static_cast<float>(frame) / framesPerLeg));
            DeliverInput();
        }
    }
    Input::QueueRelease(pixels.back());
    DeliverInput();
}

void Player::DeliverInput() {
    // A paused engine runs no frames, so the queue would never drain and the loop below would not
    // end.
    if (Engine::IsPaused()) throw Error("The application is paused.");
    while (Input::HasQueuedEvents()) Frame();
}

Vec2 Player::RandomPixel() {
    // Drawn in its own statement because C++ leaves the order of evaluating arguments open; a
    // given seed must give the same x and y everywhere.
    const float x = chance.Value();
    return Vec2(x, chance.Value()) * (Screen::Size() - 1.0f);
}

void Player::Monkey(double seconds) {
    constexpr float dragShare = 0.1f;
    constexpr float blindTapShare = 0.2f;
    constexpr float longestRest = 0.3f;
    // The rest sits in the loop header, so it also follows the `continue` below.
    for (const double end = Clock::RealTime() + seconds; Clock::RealTime() < end; Wait(chance.Value() * longestRest)) {
        std::vector<ScreenItem> items = UiRouter::ListItems();
        // The tester panel can quit and crash on purpose, so a player who finds it closes it again.
        if (FindItemNamed(items, "appHeader")) {
            Input::QueueKey(Key::Escape);
            DeliverInput();
            continue;
        }
        std::erase_if(items, [](const ScreenItem& item) { return !item.tappable || item.covered; });
        const float roll = chance.Value();
        // One roll picks the action: below 0.1 drags, from 0.1 to 0.3 taps blindly, and the rest
        // taps a listed item. A roll of 0.25 taps blindly, as does any higher roll when nothing is
        // tappable.
        if (roll < dragShare) {
            Drag(std::array{RandomPixel(), RandomPixel()});
        } else if (roll < dragShare + blindTapShare || items.empty()) {
            TapAt(RandomPixel());
        } else {
            TapAt(items[chance.Range(0, static_cast<int>(items.size()))].rect.Center());
        }
    }
}

}  // namespace sw
