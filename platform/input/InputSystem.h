// The input facility: gathers raw events from its source and the keyboard fingers at the start of each frame
// and turns them into the frame's touches (exactly one phase per touch per frame: a press and a release that
// arrive within one frame are split over two), mouse emulation and key states. While captured (an engine dialog
// is open) the game-facing queries see nothing; the capturer reads the raw state.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/app/EngineSystem.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputSource.h"
#include "platform/input/KeyboardFingers.h"
#include "platform/input/Touch.h"

namespace eng {

class InputSystem : public EngineSystem {
public:
    InputSystem();
    ~InputSystem() override;

    static InputSystem& get();

    void setSource(std::unique_ptr<InputSource> source) { source_ = std::move(source); }
    InputSource* source() const { return source_.get(); }
    KeyboardFingers& keyboardFingers() { return keyboardFingers_; }

    void pollInput() override;

    // For sources: queued and applied at the next poll, in order.
    void pressContact(int finger, Vector2 position) {
        push({InputEventKind::ContactDown, finger, position, Key::None});
    }
    void moveContact(int finger, Vector2 position) { push({InputEventKind::ContactMove, finger, position, Key::None}); }
    void releaseContact(int finger, Vector2 position) {
        push({InputEventKind::ContactUp, finger, position, Key::None});
    }
    void cancelContact(int finger) { push({InputEventKind::ContactCancel, finger, {}, Key::None}); }
    void hoverPointer(Vector2 position) { push({InputEventKind::PointerHover, POINTER_FINGER, position, Key::None}); }
    void pressKey(Key key) { push({InputEventKind::KeyDown, 0, {}, key}); }
    void releaseKey(Key key) { push({InputEventKind::KeyUp, 0, {}, key}); }
    void push(const InputEvent& event);
    // Focus lost: every touch is cancelled and every key let go.
    void cancelAll();

    // What the game reads (empty while captured).
    int touchCount() const { return captured_ ? 0 : gameTouchCount_; }
    const Touch& touch(int index) const;
    bool key(Key k) const { return visible(k) && rawKey(k); }
    bool keyDown(Key k) const { return visible(k) && rawKeyDown(k); }
    bool keyUp(Key k) const { return visible(k) && rawKeyUp(k); }
    // Mouse emulation follows the pointer finger; only button 0 exists.
    bool mouseButton(int button) const;
    bool mouseButtonDown(int button) const;
    bool mouseButtonUp(int button) const;
    Vector2 mousePosition() const { return pointerPosition_; }

    // The whole frame regardless of capture, for the capturer.
    int rawTouchCount() const { return rawTouchCount_; }
    const Touch& rawTouch(int index) const;
    bool rawKey(Key k) const { return keys_[index(k)].held; }
    bool rawKeyDown(Key k) const { return keys_[index(k)].down; }
    bool rawKeyUp(Key k) const { return keys_[index(k)].up; }

    // Touches and keys still held (or pressed this frame) when a capture ends stay hidden from the game until
    // they are lifted, so the tap or key that closed a dialog does not reach the game too.
    void setCaptured(bool captured);
    bool captured() const { return captured_; }

private:
    struct Contact {
        int finger = -1;
        bool active = false;
        bool decided = false;  // this frame's phase is fixed; later events wait for the next frame
        bool hidden = false;
        TouchPhase phase = TouchPhase::Began;
        Vector2 position, framePosition;
        double lastChange = 0.0;
        uint64_t order = 0;
    };
    struct KeyState {
        bool held = false, down = false, up = false, decided = false, hidden = false;
    };
    bool visible(Key k) const { return !captured_ && !keys_[index(k)].hidden; }
    static int index(Key k) {
        int i = static_cast<int>(k);
        return i > 0 && i < KEY_COUNT ? i : 0;
    }
    Contact* findContact(int finger);
    Contact* claimContact(int finger);
    bool applyKey(const InputEvent& e);
    bool applyContact(const InputEvent& e, double now);
    void buildTouches(double now);

    std::unique_ptr<InputSource> source_;
    KeyboardFingers keyboardFingers_;
    std::vector<InputEvent> queue_;
    std::array<Contact, 2 * MAX_TOUCHES> contacts_{};
    std::array<KeyState, KEY_COUNT> keys_{};
    std::array<Touch, MAX_TOUCHES> touches_{};
    std::array<Touch, MAX_TOUCHES> gameTouches_{};
    int rawTouchCount_ = 0;
    int gameTouchCount_ = 0;
    Vector2 pointerPosition_;
    TouchPhase pointerPhase_ = TouchPhase::Ended;
    bool pointerInFrame_ = false;
    bool captured_ = false;
    bool overflowWarned_ = false;
    uint64_t nextOrder_ = 1;
};

}  // namespace eng
