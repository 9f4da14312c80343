// Multicast events: subscriptions named by owner and member, so remove-then-add finds them; raised over a snapshot.
#pragma once

#include <algorithm>
#include <cstring>
#include <exception>
#include <memory>
#include <vector>

#include "platform/os/Log.h"
#include "platform/scene/Object.h"

namespace eng {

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
        s.call = &callMember<T>;
        std::memcpy(s.member, &member, sizeof(member));
        push(s);
    }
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
        snapshot.reset();  // so that dropping the gone works on the list in place when no other raise holds it
        if (anyGone) dropGone();
    }

private:
    struct Sub {
        Handle<Object> owner;
        bool hasOwner = false;
        void (*call)(Object*, const unsigned char*, Args...) = nullptr;
        unsigned char member[2 * sizeof(void*)] = {};
        FreeFn free = nullptr;
        bool same(const Sub& o) const {
            return hasOwner == o.hasOwner && owner == o.owner && call == o.call && free == o.free &&
                   std::memcmp(member, o.member, sizeof(member)) == 0;
        }
    };

    template <typename T>
    static void callMember(Object* o, const unsigned char* raw, Args... args) {
        void (T::*member)(Args...);
        std::memcpy(&member, raw, sizeof(member));
        (static_cast<T*>(o)->*member)(args...);
    }

    // The list is changed in place unless a raise is walking it (it then holds a second reference), so
    // subscribing and unsubscribing in steady state reuse the list's storage instead of copying it.
    std::vector<Sub>& writable() {
        if (!subs_) {
            subs_ = std::make_shared<std::vector<Sub>>();
        } else if (subs_.use_count() > 1) {
            auto next = std::make_shared<std::vector<Sub>>();
            next->reserve(subs_->capacity());
            *next = *subs_;
            subs_ = std::move(next);
        }
        return *subs_;
    }
    void push(const Sub& s) { writable().push_back(s); }
    void erase(const Sub& key) {
        if (!subs_) return;
        auto found = std::find_if(subs_->begin(), subs_->end(), [&](const Sub& s) { return s.same(key); });
        if (found == subs_->end()) return;
        std::ptrdiff_t at = found - subs_->begin();
        std::vector<Sub>& list = writable();
        list.erase(list.begin() + at);
    }
    void dropGone() {
        if (!subs_) return;
        std::vector<Sub>& list = writable();
        list.erase(std::remove_if(list.begin(), list.end(), [](const Sub& s) { return s.hasOwner && !s.owner; }),
                   list.end());
    }

    std::shared_ptr<std::vector<Sub>> subs_;
};

}  // namespace eng
