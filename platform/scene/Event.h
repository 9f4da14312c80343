// Multicast events: subscriptions named by owner and member, so remove-then-add finds them; raised over a snapshot.
#pragma once

#include <cstring>
#include <exception>
#include <memory>
#include <vector>

#include "platform/os/Log.h"
#include "platform/scene/Object.h"

namespace eng {

// Keeps subscriptions in an immutable vector behind a shared pointer. Each change builds a new
// vector and swaps it in, so a raise in progress keeps reading the one it started with. A handler
// removed during a raise can therefore still be called in that round, and one added waits for the
// next raise. Handlers run in the order they were added.
template <typename... Args>
class Event {
public:
    using FreeFn = void (*)(Args...);

    // A member of a scene object (component or object): skipped and dropped once the owner is gone.
    template <typename T>
    void add(T* owner, void (T::*member)(Args...)) {
        Sub s;
        s.owner = Handle<Object>(static_cast<Object*>(owner));
        s.hasOwner = true;
        // The concrete type T survives only in this function pointer; the stored owner is a plain
        // Object handle.
        s.call = &callMember<T>;
        std::memcpy(s.member, &member, sizeof(member));
        push(s);
    }
    // Builds the same key that add stores, so the two must fill the same fields. An unknown
    // subscription is ignored.
    template <typename T>
    void remove(T* owner, void (T::*member)(Args...)) {
        Sub key;
        key.owner = Handle<Object>(static_cast<Object*>(owner));
        key.hasOwner = true;
        key.call = &callMember<T>;
        std::memcpy(key.member, &member, sizeof(member));
        erase(key);
    }
    // Free functions and statics, for subscribers that are not scene objects.
    void add(FreeFn fn) {
        Sub s;
        s.free = fn;
        push(s);
    }
    void remove(FreeFn fn) {
        Sub key;
        key.free = fn;
        erase(key);
    }
    // Leaves one more subscription than remove left, so repeated calls do not pile up. The handler
    // moves to the end of the calling order.
    template <typename T>
    void removeThenAdd(T* owner, void (T::*member)(Args...)) {
        remove(owner, member);
        add(owner, member);
    }

    void clear() { subs_.reset(); }
    int count() const { return subs_ ? static_cast<int>(subs_->size()) : 0; }

    void raise(Args... args) {
        // Holding the list keeps it alive while handlers add or remove: changes make a new list.
        std::shared_ptr<const std::vector<Sub>> snapshot = subs_;
        if (!snapshot) return;
        bool anyGone = false;
        for (const Sub& s : *snapshot) {
            if (s.hasOwner) {
                Object* o = s.owner.get();
                if (!o) {
                    anyGone = true;
                    continue;
                }
                // Each handler has its own try block, so one that throws does not stop those after
                // it.
                try {
                    // Arguments are passed on without moving, since later handlers need them too.
                    s.call(o, s.member, args...);
                } catch (const std::exception& e) {
                    Log::error("event handler failed: ", e.what());
                } catch (...) {
                    Log::error("event handler failed");
                }
            } else {
                try {
                    s.free(args...);
                } catch (const std::exception& e) {
                    Log::error("event handler failed: ", e.what());
                } catch (...) {
                    Log::error("event handler failed");
                }
            }
        }
        // Waits until the loop is over, so the list is rebuilt once however many owners are gone.
        if (anyGone) dropGone();
    }

private:
    struct Sub {
        Handle<Object> owner;
        bool hasOwner = false;
        void (*call)(Object*, const unsigned char*, Args...) = nullptr;
        // Raw bytes of the member pointer. The zero fill matters: a pointer shorter than the array
        // leaves a tail that same() also compares.
        unsigned char member[2 * sizeof(void*)] = {};
        FreeFn free = nullptr;
        bool same(const Sub& o) const {
            return hasOwner == o.hasOwner && owner == o.owner && call == o.call && free == o.free &&
                   std::memcmp(member, o.member, sizeof(member)) == 0;
        }
    };

    template <typename T>
    static void callMember(Object* o, const unsigned char* raw, Args... args) {
        // Copied back into a real member pointer of the type it was stored from; T matches because
        // add chose this instance for the same T.
        void (T::*member)(Args...);
        std::memcpy(&member, raw, sizeof(member));
        (static_cast<T*>(o)->*member)(args...);
    }

    void push(const Sub& s) {
        auto next = std::make_shared<std::vector<Sub>>();
        if (subs_) *next = *subs_;
        next->push_back(s);
        subs_ = std::move(next);
    }
    // Drops the first match only: a handler added twice and removed once is still called once.
    // With no match the current list stays in place.
    void erase(const Sub& key) {
        if (!subs_) return;
        auto next = std::make_shared<std::vector<Sub>>();
        next->reserve(subs_->size());
        bool found = false;
        for (const Sub& s : *subs_) {
            if (!found && s.same(key)) {
                found = true;
                continue;
            }
            next->push_back(s);
        }
        if (found) subs_ = std::move(next);
    }
    // Filters the current list rather than the snapshot, so subscriptions made by handlers during
    // the raise are kept.
    void dropGone() {
        auto next = std::make_shared<std::vector<Sub>>();
        for (const Sub& s : *subs_)
            if (!s.hasOwner || s.owner) next->push_back(s);
        subs_ = std::move(next);
    }

    std::shared_ptr<const std::vector<Sub>> subs_;
};

}  // namespace eng
