// Multicast events: subscriptions named by owner and member, so remove-then-add finds them; a raise calls the
// subscribers there were when it began.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <exception>
#include <vector>

#include "platform/os/Log.h"
#include "platform/scene/Object.h"

namespace eng {

template <typename... Args>
class Event {
public:
    using FreeFn = void (*)(Args...);

    Event() = default;
    // A copy takes the subscribers, not the state of a raise walking the original.
    Event(const Event& o) : subs_(o.subs_), version_(o.version_), live_(o.live_) {}
    Event& operator=(const Event& o) {
        if (this != &o) {
            subs_ = o.subs_;
            version_ = o.version_;
            live_ = o.live_;
        }
        return *this;
    }
    // A handler may destroy the event that called it: the innermost raise walking it takes the list over
    // and goes on calling the rest, as do the raises around it.
    ~Event() {
        if (walk_) {
            walk_->gone = true;
            walk_->orphan = std::move(subs_);
        }
    }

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

    void clear() {
        for (Sub& s : subs_) retire(s);
        compactIfIdle();
    }
    int count() const { return live_; }

    void raise(Args... args) {
        // A raise calls the subscribers there were when it began: ones added by a handler wait for the next
        // raise, and ones removed by a handler are still called by this one (a nested raise skips them).
        // The list is changed in place, entries removed meanwhile only marked until no raise walks it.
        const uint64_t began = version_;
        Walk w;
        w.outer = walk_;
        walk_ = &w;
        ++raising_;
        bool anyGone = false;
        for (size_t i = 0;; ++i) {
            const std::vector<Sub>& list = w.gone ? w.orphan : subs_;  // once gone, nothing of *this is touched
            if (i >= list.size()) break;
            const Sub s = list[i];  // a copy: a handler may grow the list
            if (s.added > began || (s.removed != 0 && s.removed <= began)) continue;
            if (s.hasOwner) {
                Object* o = s.owner.get();
                if (!o) {
                    anyGone = true;
                    continue;
                }
                try {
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
        if (w.gone) {
            if (w.outer) {
                w.outer->gone = true;
                w.outer->orphan = std::move(w.orphan);
            }
            return;
        }
        walk_ = w.outer;
        --raising_;
        if (anyGone)
            for (Sub& s : subs_)
                if (s.hasOwner && !s.owner) retire(s);
        compactIfIdle();
    }

private:
    struct Sub {
        Handle<Object> owner;
        bool hasOwner = false;
        void (*call)(Object*, const unsigned char*, Args...) = nullptr;
        unsigned char member[2 * sizeof(void*)] = {};
        FreeFn free = nullptr;
        uint64_t added = 0;    // the event's version when subscribed
        uint64_t removed = 0;  // and when removed, while a raise still walked the list; 0 while subscribed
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

    void push(Sub s) {
        s.added = ++version_;
        subs_.push_back(s);
        ++live_;
    }
    void erase(const Sub& key) {
        for (Sub& s : subs_)
            if (s.removed == 0 && s.same(key)) {
                retire(s);
                break;
            }
        compactIfIdle();
    }
    void retire(Sub& s) {
        if (s.removed != 0) return;
        s.removed = ++version_;
        --live_;
    }
    // Drops the removed entries once no raise walks the list; the list keeps its storage.
    void compactIfIdle() {
        if (raising_ > 0 || live_ == static_cast<int>(subs_.size())) return;
        subs_.erase(std::remove_if(subs_.begin(), subs_.end(), [](const Sub& s) { return s.removed != 0; }),
                    subs_.end());
    }

    std::vector<Sub> subs_;
    uint64_t version_ = 0;
    int raising_ = 0;
    // The raises walking the list, innermost first.
    struct Walk {
        bool gone = false;
        std::vector<Sub> orphan;
        Walk* outer = nullptr;
    };
    Walk* walk_ = nullptr;
    int live_ = 0;
};

}  // namespace eng
