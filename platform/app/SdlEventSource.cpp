/*
 * Drains SDL's event queue on each poll and turns the events into calls on the input system or the
 * running engine. Left-button mouse events drive one fixed contact, while touch events pass
 * through a table of 16 slots that gives an SDL finger a small id from its press to its release.
 * Positions become pixels counted from the bottom left, scaled by the size given at construction,
 * so that size has to match the window's.
 */
#include "platform/app/SdlEventSource.h"

#include <SDL.h>

#include "platform/app/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Touch.h"

namespace eng {

Key SdlEventSource::mapKey(int k) {
    // Letters and digits map by offset, so Key must keep A to Z and Num0 to Num9 in unbroken runs:
    // SDLK_c lies two past SDLK_a and becomes Key::A + 2.
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (k - SDLK_0));
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_LSHIFT:
            return Key::LeftShift;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        default:
            return Key::None;
    }
}

// Looks for a slot the finger already holds before claiming one, so a finger never has two ids. A
// claim takes the lowest unused slot; -1 means the finger is unknown or all 16 slots are taken.
int SdlEventSource::fingerFor(int64_t id, bool claim) {
    for (int i = 0; i < 16; ++i)
        if (fingers_[i].used && fingers_[i].sdlId == id) return FIRST_SCREEN_FINGER + i;
    if (!claim) return -1;
    for (int i = 0; i < 16; ++i)
        if (!fingers_[i].used) {
            fingers_[i] = {id, true};
            return FIRST_SCREEN_FINGER + i;
        }
    return -1;
}

void SdlEventSource::releaseFinger(int64_t id) {
    for (FingerSlot& f : fingers_)
        if (f.used && f.sdlId == id) f.used = false;
}

void SdlEventSource::poll(InputSystem& in) {
    Engine& engine = Engine::current();
    // For a height of 720, mouseAt turns the top row 0 into 719 and the bottom row 719 into 0.
    float w = static_cast<float>(width_), h = static_cast<float>(height_);
    // Window pixels run from the top; the engine's from the bottom.
    auto mouseAt = [&](int x, int y) { return Vector2{static_cast<float>(x), h - 1.f - static_cast<float>(y)}; };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                engine.requestQuit();
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    engine.setFocus(true);
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    // The button or finger may come up while another window has the focus, so held
                    // contacts are ended here instead of waiting for a release event.
                    in.cancelAll();
                    engine.setFocus(false);
                } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && !minimised_) {
                    // SDL also sends RESTORED when a maximised window returns to its normal size;
                    // the flag lets only a restore that follows a minimise lift the pause.
                    minimised_ = true;
                    engine.setPaused(true);
                } else if (e.window.event == SDL_WINDOWEVENT_RESTORED && minimised_) {
                    minimised_ = false;
                    engine.setPaused(false);
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    in.pressContact(POINTER_FINGER, mouseAt(e.button.x, e.button.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    in.releaseContact(POINTER_FINGER, mouseAt(e.button.x, e.button.y));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID) {
                    if (e.motion.state & SDL_BUTTON_LMASK)
                        in.moveContact(POINTER_FINGER, mouseAt(e.motion.x, e.motion.y));
                    else
                        in.hoverPointer(mouseAt(e.motion.x, e.motion.y));
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Only a finger going down may claim a slot, so motion or release of a finger
                // without one, such as a 17th, is dropped below.
                int id = fingerFor(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
                if (id < 0) break;
                // SDL gives touch positions as fractions of the window from the top left: y = 0.25
                // in a height of 720 becomes 540.
                Vector2 p{e.tfinger.x * w, (1.f - e.tfinger.y) * h};
                if (e.type == SDL_FINGERDOWN) {
                    in.pressContact(id, p);
                } else if (e.type == SDL_FINGERMOTION) {
                    in.moveContact(id, p);
                } else {
                    in.releaseContact(id, p);
                    releaseFinger(e.tfinger.fingerId);
                }
                break;
            }
            case SDL_KEYDOWN:
                // Auto-repeat events are skipped, so holding a key counts as one press.
                if (!e.key.repeat) in.pressKey(mapKey(e.key.keysym.sym));
                break;
            case SDL_KEYUP:
                in.releaseKey(mapKey(e.key.keysym.sym));
                break;
            default:
                break;
        }
    }
}

}  // namespace eng
