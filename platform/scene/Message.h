// Messages by method name: the argument variant and the per-class table from name to member function.
#pragma once

#include <cstddef>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/scene/Object.h"

namespace eng {

// Declared but not defined: a Handle stores an id, so the variant can hold handles to incomplete
// types.
class Component;
class GameObject;

// Shared payloads and assets travel as this base; handlers ask for their own derived type.
struct MessagePayload {
    virtual ~MessagePayload() = default;
};

using MessageArg = std::variant<std::monostate, bool, int, float, std::string, Vector3, Handle<GameObject>,
                                Handle<Component>, std::shared_ptr<MessagePayload>>;

// Must list the kinds in the same order as the MessageArg alternatives, because kindOf casts the
// variant index directly: a float sits at index 3 and so reads as Float.
enum class MessageArgKind { None, Bool, Int, Float, Text, Vector, Object, Component, Payload };

inline MessageArgKind kindOf(const MessageArg& a) { return static_cast<MessageArgKind>(a.index()); }
const char* kindName(MessageArgKind k);

// Accepts exactly a std::shared_ptr to MessagePayload or to a type derived from it. The final
// check is needed because other smart pointers also have an element_type.
template <typename A>
concept SharedPayload = requires {
    typename A::element_type;
}
&&std::is_base_of_v<MessagePayload, typename A::element_type>&&
    std::is_same_v<A, std::shared_ptr<typename A::element_type>>;

class MessageTable {
public:
    // Calls the handler; false when the argument kind does not fit (the caller warns).
    using Invoker = bool (*)(Component*, const MessageArg&, const void* member);

    // The bytes in member mean something only to invoke, which was made for the same class and
    // signature.
    struct Entry {
        std::string name;
        Invoker invoke;
        alignas(std::max_align_t) unsigned char member[2 * sizeof(void*)];
    };

    MessageTable() = default;
    explicit MessageTable(const MessageTable* parent) : parent_(parent) {}

    // Returns the table so registrations can be chained. A name registered twice keeps both
    // entries, but find returns the first.
    template <typename T, typename Fn>
    MessageTable& on(std::string name, Fn T::*member) {
        // Stops the build if a member pointer is too wide for the buffer, where the copy below
        // would overrun it.
        static_assert(sizeof(member) <= sizeof(Entry::member));
        Entry e;
        e.name = std::move(name);
        e.invoke = &invokeMember<T, Fn>;
        std::memcpy(e.member, &member, sizeof(member));
        entries_.push_back(std::move(e));
        return *this;
    }

    // Own entries come before the parent's, so a derived class can replace an inherited handler by
    // name. The result points into entries_, and a later on() may invalidate it.
    const Entry* find(std::string_view name) const {
        for (const auto& e : entries_)
            if (e.name == name) return &e;
        return parent_ ? parent_->find(name) : nullptr;
    }

private:
    template <typename A>
    static bool fetch(const MessageArg& arg, A& out);

    template <typename T, typename Fn>
    static bool invokeMember(Component* target, const MessageArg& arg, const void* raw) {
        Fn T::*member;
        std::memcpy(&member, raw, sizeof(member));
        T* self = static_cast<T*>(target);
        return Caller<T, Fn>::call(self, member, arg);
    }

    // Only the two shapes below are defined, so registering a handler with two parameters or a
    // return value does not compile.
    template <typename T, typename Fn>
    struct Caller;
    template <typename T>
    struct Caller<T, void()> {
        // A handler without parameters accepts any argument and ignores it.
        static bool call(T* self, void (T::*m)(), const MessageArg&) {
            (self->*m)();
            return true;
        }
    };
    template <typename T, typename A>
    struct Caller<T, void(A)> {
        static bool call(T* self, void (T::*m)(A), const MessageArg& arg) {
            // The decayed type lets a handler taking const std::string& receive a local
            // std::string. It must be default constructible.
            std::decay_t<A> value{};
            if (!fetch(arg, value)) return false;
            (self->*m)(value);
            return true;
        }
    };

    const MessageTable* parent_ = nullptr;
    std::vector<Entry> entries_;
};

template <typename A>
bool MessageTable::fetch(const MessageArg& arg, A& out) {
    // The variant has no double, so a double handler is fed from a float.
    if constexpr (std::is_same_v<A, double>) {
        if (auto p = std::get_if<float>(&arg)) return out = *p, true;
        return false;
    } else if constexpr (SharedPayload<A>) {
        auto p = std::get_if<std::shared_ptr<MessagePayload>>(&arg);
        if (!p) return false;
        if constexpr (std::is_same_v<typename A::element_type, MessagePayload>) {
            out = *p;
            return true;
        } else {
            out = std::dynamic_pointer_cast<typename A::element_type>(*p);
            // A null payload fits every payload type and arrives as null. A non-null one of
            // another type makes the cast yield null, and is refused.
            return out != nullptr || *p == nullptr;
        }
    } else {
        // No conversion between kinds: an int sent to a float handler is refused.
        if (auto p = std::get_if<A>(&arg)) return out = *p, true;
        return false;
    }
}

}  // namespace eng
