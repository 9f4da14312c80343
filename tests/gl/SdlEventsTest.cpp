// Window events reach the engine: the mouse is the pointer finger (and only the mouse), touch-screen fingers
// get their own ids, keys map to the engine's keys, and focus, minimise and quit reach the components' hooks.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/app/SdlEventSource.h"
#include "platform/app/app.h"
#include "platform/input/input.h"
#include "platform/scene/GameObject.h"

namespace eng {
namespace {

// Appends one word with a trailing space for each hook call and never clears the log, so a single
// string comparison checks which hooks ran, how often and in what order.
class AppHooks : public Component {
public:
    void onApplicationFocus(bool f) override { log += f ? "focus " : "blur "; }
    void onApplicationPause(bool p) override { log += p ? "pause " : "resume "; }
    void onApplicationQuit() override { log += "quit "; }
    std::string log;
};

class SdlEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to come before the window opens, because SDL reads the variable when its video part
        // starts. The test then needs no display.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string error;
        WindowSettings ws;
        ws.width = 400;
        ws.height = 300;
        window = Window::open(ws, error);
        ASSERT_TRUE(window) << error;
        EngineSettings es;
        es.screenWidth = 400;
        es.screenHeight = 300;
        engine = std::make_unique<Engine>(es);
        InputSystem::get().setSource(window->makeInputSource());
        hooks = GameObject::create("Hooks")->addComponent<AppHooks>();
        // Opening a window can queue events of SDL's own, such as shown or focus. They are thrown
        // away so that the log and the touch counts come only from what a test pushes.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        // The engine goes first, while the window that made its input source still exists.
        engine.reset();
        window.reset();
    }
    // Like the other helpers here, this only puts an event in SDL's queue. The engine sees it at
    // the next runFrame, so several calls before one frame arrive together.
    static void windowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        SDL_PushEvent(&e);
    }
    // Takes window pixels counted from the top left, while Input reports positions from the bottom
    // left. A which of SDL_TOUCH_MOUSEID marks a mouse event that SDL made out of a touch.
    static void mouseButton(bool down, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = which;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    // Here x and y are fractions of the window from 0 to 1, not pixels, as SDL gives them for
    // touches.
    static void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    }
    static void key(Uint32 type, SDL_Keycode k, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = k;
        e.key.repeat = repeat;
        SDL_PushEvent(&e);
    }
    std::unique_ptr<Window> window;
    std::unique_ptr<Engine> engine;
    AppHooks* hooks = nullptr;
};

TEST_F(SdlEventsTest, MouseIsThePointerFingerAndScreenFingersHaveTheirOwnIds) {
    mouseButton(true, 100, 50);
    mouseButton(true, 10, 10, SDL_TOUCH_MOUSEID);  // a touch posing as the mouse: not seen twice
    finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f);
    engine->runFrame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::getTouch(0).fingerId, POINTER_FINGER);
    // The window is 300 high, so row 50 from the top becomes 300 - 1 - 50 = 249.
    EXPECT_EQ(Input::getTouch(0).position, Vector2(100, 249));  // from the bottom left
    EXPECT_EQ(Input::getTouch(1).fingerId, FIRST_SCREEN_FINGER);
    // 0.5 of 400 is 200, and 0.25 of 300 is 75 from the top, which leaves 225 from the bottom. A
    // fraction is no pixel row, so there is no extra 1 to take off as with the mouse.
    EXPECT_EQ(Input::getTouch(1).position, Vector2(200, 225));
    EXPECT_TRUE(Input::getMouseButtonDown(0));

    finger(SDL_FINGERUP, 77, 0.5f, 0.25f);
    mouseButton(false, 100, 50);
    engine->runFrame();
    EXPECT_TRUE(Input::getMouseButtonUp(0));
    finger(SDL_FINGERDOWN, 78, 0.1f, 0.1f);  // the freed id is taken again
    engine->runFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).fingerId, FIRST_SCREEN_FINGER);
}

TEST_F(SdlEventsTest, KeysMapAndRepeatsAreNotNewPresses) {
    key(SDL_KEYDOWN, SDLK_ESCAPE);
    key(SDL_KEYDOWN, SDLK_d);
    engine->runFrame();
    EXPECT_TRUE(Input::backKeyDown());
    EXPECT_TRUE(Input::getKey(Key::D));
    key(SDL_KEYUP, SDLK_ESCAPE);
    // D was never released, so this is a held key repeating and getKeyDown has to stay false.
    key(SDL_KEYDOWN, SDLK_d, 1);
    engine->runFrame();
    EXPECT_FALSE(Input::getKeyDown(Key::D));
    EXPECT_TRUE(Input::getKeyUp(Key::Escape));
    EXPECT_EQ(SdlEventSource::mapKey(SDLK_KP_ENTER), Key::Enter);
    EXPECT_EQ(SdlEventSource::mapKey(SDLK_F12), Key::None);
}

TEST_F(SdlEventsTest, FocusMinimiseAndQuitReachTheHooksAndLostFocusCancelsTouches) {
    mouseButton(true, 5, 5);
    engine->runFrame();
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    engine->runFrame();
    EXPECT_EQ(hooks->log, "blur ");
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Canceled);
    // The cancelled touch is reported for one frame and is gone in the next, although the button
    // was never released.
    engine->runFrame();
    EXPECT_EQ(Input::touchCount(), 0);
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);  // told once
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // One frame takes in all five queued events in their order, and the second minimise adds no
    // second "pause".
    engine->runFrame();
    EXPECT_TRUE(engine->quitRequested());
    EXPECT_EQ(hooks->log, "blur pause resume focus quit ");  // quit within the frame, before any teardown
}

}  // namespace
}  // namespace eng
