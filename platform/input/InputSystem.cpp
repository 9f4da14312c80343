/*
 * Queues raw events as they arrive and once a frame turns them into touches and key states.
 * pollInput closes the previous frame, lets the source push, applies keys, updates the keyboard
 * fingers, applies contacts and then builds the touch lists. The decided flag holds this together:
 * an event for a key or finger whose state is already fixed this frame stays queued for the next
 * one. Hidden contacts stay in the raw list but are left out of the game's.
 */
#include "platform/input/InputSystem.h"

#include <algorithm>

#include "platform/app/Engine.h"
#include "platform/os/Log.h"

namespace eng {
namespace {
// Both the space reserved up front and the limit in push, so queueing an event does not
// reallocate.
constexpr size_t QUEUE_CAPACITY = 1024;
// Touches are handed out by reference, so the answer to a bad index has to outlive the call.
const Touch NO_TOUCH{};
}  // namespace

InputSystem::InputSystem() { queue_.reserve(QUEUE_CAPACITY); }
InputSystem::~InputSystem() = default;

InputSystem& InputSystem::get() { return Engine::current().facility<InputSystem>(); }

void InputSystem::push(const InputEvent& e) {
    if (queue_.size() >= QUEUE_CAPACITY) {
        // Warns once per overflow. The flag is cleared only when a poll leaves fewer than 512
        // events, so a queue hovering near the limit does not fill the log.
        if (!overflowWarned_) Log::warning("input queue is full; events are dropped until it drains");
        overflowWarned_ = true;
        return;
    }
    queue_.push_back(e);
}

void InputSystem::cancelAll() {
    // These are queued like other events, so the game gets a Canceled phase and a key-up at a poll
    // instead of touches and keys that silently vanish.
    for (Contact& c : contacts_)
        if (c.active) push({InputEventKind::ContactCancel, c.finger, {}, Key::None});
    for (int k = 1; k < KEY_COUNT; ++k)
        if (keys_[k].held) push({InputEventKind::KeyUp, 0, {}, static_cast<Key>(k)});
    keyboardFingers_.cancel();
}

const Touch& InputSystem::touch(int i) const {
    if (i < 0 || i >= touchCount()) {
        Log::warning("touch index ", i, " is outside the ", touchCount(), " touches of this frame");
        return NO_TOUCH;
    }
    return gameTouches_[static_cast<size_t>(i)];
}

const Touch& InputSystem::rawTouch(int i) const {
    if (i < 0 || i >= rawTouchCount_) return NO_TOUCH;
    return touches_[static_cast<size_t>(i)];
}

bool InputSystem::mouseButton(int b) const {
    // True for Began, Moved and Stationary, so the button already reads as held in the frame it
    // goes down.
    return b == 0 && !captured_ && pointerInFrame_ && pointerPhase_ != TouchPhase::Ended &&
           pointerPhase_ != TouchPhase::Canceled;
}
bool InputSystem::mouseButtonDown(int b) const {
    return b == 0 && !captured_ && pointerInFrame_ && pointerPhase_ == TouchPhase::Began;
}
bool InputSystem::mouseButtonUp(int b) const {
    return b == 0 && !captured_ && pointerInFrame_ &&
           (pointerPhase_ == TouchPhase::Ended || pointerPhase_ == TouchPhase::Canceled);
}

void InputSystem::setCaptured(bool captured) {
    // Only the end of a capture hides anything. A contact's mark goes when its slot is claimed for
    // a new press, a key's when it is next pressed.
    if (captured_ && !captured) {
        for (Contact& c : contacts_)
            if (c.active) c.hidden = true;
        for (KeyState& k : keys_)
            if (k.held || k.down || k.up) k.hidden = true;
        // Every touch of this frame is one of those, so the game's list is empty until new fingers come.
        gameTouchCount_ = 0;
        // The mouse queries look at this flag and not at the touch list, so without the reset the
        // tap that closed a dialog would still read as a click.
        pointerInFrame_ = false;
    }
    captured_ = captured;
}

InputSystem::Contact* InputSystem::findContact(int finger) {
    for (Contact& c : contacts_)
        if (c.finger == finger && (c.active || c.decided)) return &c;
    return nullptr;
}

// Overwriting the slot clears a hidden mark left by its previous finger, and the rising order
// number records when the finger went down. Null means that all slots are in use.
InputSystem::Contact* InputSystem::claimContact(int finger) {
    for (Contact& c : contacts_)
        if (!c.active && !c.decided) {
            c = Contact{};
            c.finger = finger;
            c.order = nextOrder_++;
            return &c;
        }
    return nullptr;
}

// Returns false when the event must wait. For a key pressed and released within one frame, the
// press decides the key and the release stays queued, so the game sees keyDown in one frame and
// keyUp in the next.
bool InputSystem::applyKey(const InputEvent& e) {
    KeyState& k = keys_[index(e.key)];
    if (index(e.key) == 0) return true;  // unknown key: dropped
    if (k.decided) return false;
    // A press of a key already held, such as keyboard auto-repeat, matches neither branch and is
    // used up without effect, as is a release of a key that is not held.
    if (e.kind == InputEventKind::KeyDown && !k.held) {
        k.held = k.down = k.decided = true;
        k.hidden = false;
    } else if (e.kind == InputEventKind::KeyUp && k.held) {
        k.held = false;
        k.up = k.decided = true;
    }
    return true;
}

bool InputSystem::applyContact(const InputEvent& e, double now) {
    if (e.kind == InputEventKind::PointerHover) {
        pointerPosition_ = e.position;
        return true;
    }
    Contact* c = findContact(e.contact);
    // Down, up, down of one finger in a single frame spreads over three: Began, then Ended, then
    // Began again, since each of them decides the contact and the rest wait.
    if (c && c->decided) return false;
    switch (e.kind) {
        case InputEventKind::ContactDown:
            if (!c) {
                c = claimContact(e.contact);
                if (!c) {
                    Log::warning("more than ", contacts_.size(), " contacts at once; finger ", e.contact,
                                 " is ignored");
                    return true;
                }
                c->active = c->decided = true;
                c->phase = TouchPhase::Began;
                c->position = c->framePosition = e.position;
                c->lastChange = now;
            } else {
                c->position = e.position;  // a second press of a held finger is only a move
            }
            break;
        case InputEventKind::ContactMove:
            // A move does not decide the contact, so several in one frame collapse into the last
            // position and a lift can still follow in that frame.
            if (c) c->position = e.position;
            break;
        case InputEventKind::ContactUp:
            if (c) {
                c->position = e.position;
                c->phase = TouchPhase::Ended;
                c->decided = true;
            }
            break;
        case InputEventKind::ContactCancel:
            if (c) {
                c->phase = TouchPhase::Canceled;
                c->decided = true;
            }
            break;
        default:
            break;
    }
    // Cancel events are pushed without a real position, so they must not move the pointer.
    if (e.contact == POINTER_FINGER && e.kind != InputEventKind::ContactCancel) pointerPosition_ = e.position;
    return true;
}

void InputSystem::pollInput() {
    double now = Engine::current().timeState().realTime;
    // Last frame's lifted fingers leave; the rest start a new frame.
    for (Contact& c : contacts_) {
        // A lifted finger stays active through the frame that reports its end, because
        // buildTouches lists only active contacts; its slot becomes free here.
        if (c.active && (c.phase == TouchPhase::Ended || c.phase == TouchPhase::Canceled)) c.active = false;
        c.decided = false;
        if (c.active) c.framePosition = c.position;
    }
    for (KeyState& k : keys_) k.down = k.up = k.decided = false;

    // Polled after the reset and before the queue is applied, so what the source pushes now can
    // still count for this frame.
    if (source_) source_->poll(*this);

    // Keys first, so the keyboard fingers see this frame's keys; events that must wait stay queued in order.
    auto keep = queue_.begin();
    // Compacts the queue in place: keep trails the reader, and waiting events are copied down in
    // their original order.
    for (auto it = queue_.begin(); it != queue_.end(); ++it) {
        bool isKey = it->kind == InputEventKind::KeyDown || it->kind == InputEventKind::KeyUp;
        if (!isKey || !applyKey(*it)) *keep++ = *it;
    }
    queue_.erase(keep, queue_.end());
    keyboardFingers_.update(*this);
    // Taken afresh because the erase, and anything pushed during the update, may have changed the
    // queue.
    keep = queue_.begin();
    for (auto it = queue_.begin(); it != queue_.end(); ++it) {
        bool isKey = it->kind == InputEventKind::KeyDown || it->kind == InputEventKind::KeyUp;
        if (isKey || !applyContact(*it, now)) *keep++ = *it;
    }
    queue_.erase(keep, queue_.end());
    if (queue_.size() < QUEUE_CAPACITY / 2) overflowWarned_ = false;
    buildTouches(now);
}

void InputSystem::buildTouches(double now) {
    // Touches in the order their fingers went down.
    std::array<Contact*, 2 * MAX_TOUCHES> live{};
    size_t n = 0;
    for (Contact& c : contacts_)
        if (c.active) live[n++] = &c;
    // Freed slots are reused, so the position in contacts_ says nothing about which finger came
    // first.
    std::sort(live.begin(), live.begin() + static_cast<long>(n),
              [](const Contact* a, const Contact* b) { return a->order < b->order; });

    rawTouchCount_ = gameTouchCount_ = 0;
    pointerInFrame_ = false;
    for (size_t i = 0; i < n; ++i) {
        Contact& c = *live[i];
        // Began, Ended and Canceled were set as events were applied. Otherwise only the net
        // movement counts, so a finger that moved away and back within the frame is Stationary.
        if (!c.decided) c.phase = c.position == c.framePosition ? TouchPhase::Stationary : TouchPhase::Moved;
        Touch t;
        t.fingerId = c.finger;
        t.position = c.position;
        t.phase = c.phase;
        t.deltaPosition = c.phase == TouchPhase::Began ? Vector2{} : c.position - c.framePosition;
        // Read before lastChange is updated, so it spans the time since the last phase other than
        // Stationary. A finger that moved at 2.0 s, rested at 2.1 and moves at 2.2 reports 0.1 and
        // then 0.2.
        t.deltaTime = static_cast<float>(now - c.lastChange);
        if (c.phase != TouchPhase::Stationary) c.lastChange = now;
        // There are twice as many contact slots as list entries, so hidden fingers do not use up
        // the game's places. When a list is full, the fingers that went down last are left out.
        if (rawTouchCount_ < MAX_TOUCHES) touches_[static_cast<size_t>(rawTouchCount_++)] = t;
        if (!c.hidden && gameTouchCount_ < MAX_TOUCHES) {
            gameTouches_[static_cast<size_t>(gameTouchCount_++)] = t;
            // The mouse follows this finger only when it made the game's list, so a hidden press
            // gives no mouse button.
            if (c.finger == POINTER_FINGER) {
                pointerInFrame_ = true;
                pointerPhase_ = c.phase;
            }
        }
    }
}

}  // namespace eng
