/*
 * Feeds SDL events to a real window on SDL's offscreen driver and checks what reaches the engine:
 * input, focus, pausing and quitting. The fixture chooses the driver, starts the engine and only
 * then opens the window; `Send` queues an event and steps the window once, so its effect can be
 * checked right after.
 */
#include "engine/backend/window.h"

#include <SDL2/SDL_events.h>
#include <gmock/gmock.h>

#include "../net/raw_server.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/net/http.h"
#include "support/engine_run.h"

namespace sw {
namespace {

class WindowTest : public testing::Test {
protected:
    WindowTest() {
        setenv("SDL_VIDEODRIVER", "offscreen", true);
        test::StartEngine();
        window.emplace("Test", Size2{300, 500});
        window->Step();
    }

    void Send(SDL_Event event) {
        SDL_PushEvent(&event);
        window->Step();
    }

    // Optional so that it can be opened in the constructor's body, after the driver is chosen and
    // the engine started.
    std::optional<Window> window;
};

TEST_F(WindowTest, ClicksAndTouchesCountFromTheBottomLeft) {
    EXPECT_EQ(Screen::Size(), Vec2(300, 500));
    Send({.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_RIGHT, .x = 5, .y = 5}});
    EXPECT_FALSE(Input::MouseHeld());
    Send({.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_LEFT, .x = 10, .y = 99}});
    EXPECT_TRUE(Input::MouseDown());
    // Pixels count from the top and positions from the bottom, both at the pixel's centre: x is 10
    // + 0.5 and y is 500 - 99 - 0.5 = 400.5.
    EXPECT_EQ(Input::MousePosition(), Vec2(10.5f, 400.5f));
    // The release may go to another window, so losing focus must end the press.
    Send({.window = {.type = SDL_WINDOWEVENT, .event = SDL_WINDOWEVENT_FOCUS_LOST}});
    EXPECT_FALSE(Input::MouseHeld() || Engine::IsFocused());

    // Fingers come as fractions of the window from the top left: (0.5, 0.25) becomes 0.5 * 300 =
    // 150 and 0.75 * 500 = 375. Touches are listed in the order of pressing, not by id, and a
    // lifted one is still listed in that frame.
    Send({.tfinger = {.type = SDL_FINGERDOWN, .fingerId = 700, .x = 0.5f, .y = 0.25f}});
    Send({.tfinger = {.type = SDL_FINGERDOWN, .fingerId = 90, .x = 0.25f, .y = 0.5f}});
    Send({.tfinger = {.type = SDL_FINGERUP, .fingerId = 700, .x = 0.5f, .y = 0.25f}});
    ASSERT_EQ(Input::Touches().size(), 2);
    EXPECT_TRUE(Input::Touches()[0].IsLifted() && Input::Touches()[0].position == Vec2(150, 375));
    EXPECT_TRUE(!Input::Touches()[1].IsLifted() && Input::Touches()[1].position == Vec2(75, 250));
}

TEST_F(WindowTest, RunsNoFramesWhileMinimisedAndEndsWhenClosed) {
    const auto frame = Clock::FrameCount();
    Send({.window = {.type = SDL_WINDOWEVENT, .event = SDL_WINDOWEVENT_MINIMIZED}});
    EXPECT_TRUE(Engine::IsPaused());
    EXPECT_EQ(Clock::FrameCount(), frame);
    Send({.window = {.type = SDL_WINDOWEVENT, .event = SDL_WINDOWEVENT_RESTORED}});
    EXPECT_FALSE(Engine::IsPaused());
    // The step that restores the window runs one frame, and the time spent minimised is not made
    // up for.
    EXPECT_EQ(Clock::FrameCount(), frame + 1);
    Send({.type = SDL_QUIT});
    EXPECT_TRUE(Engine::IsQuitRequested());
}

TEST_F(WindowTest, ARequestGoesOnWhileMinimisedAndIsDeliveredAfterwards) {
    test::RawServer server([](auto&) { return test::RawServer::Answer{"HTTP/1.1 204 X\r\n\r\n"}; });
    const auto request = Http::Send({.url = server.url, .method = "POST", .timeout = 10});
    Send({.window = {.type = SDL_WINDOWEVENT, .event = SDL_WINDOWEVENT_MINIMIZED}});
    // The request must reach the server although no frames run; the limit keeps a failure from
    // looping for ever.
    for (int steps = 0; steps < 50 && server.Requests().empty(); ++steps) window->Step();
    window->Step();
    // Far beyond the timeout of 10 s, yet the request neither fails nor finishes while minimised.
    // Its answer arrives with the first frame afterwards.
    test::Time().Advance(60);
    EXPECT_FALSE(request.IsDone());
    Send({.window = {.type = SDL_WINDOWEVENT, .event = SDL_WINDOWEVENT_RESTORED}});
    EXPECT_EQ(request.Result().status, 204);
}

TEST(Window, SaysSoWhenThereIsNoDisplay) {
    // Takes away each way to a display, so that the test also holds on a machine that has one.
    for (const char* name : {"SDL_VIDEODRIVER", "DISPLAY"}) unsetenv(name);
    setenv("WAYLAND_DISPLAY", "/nowhere", true);
    EXPECT_THAT([] { Window("Test", {}); }, testing::ThrowsMessage<Error>(testing::HasSubstr("no display")));
}

}  // namespace
}  // namespace sw
