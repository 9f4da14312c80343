// Base of everything that lives in the scene, and the generation-checked handles that point at it.
#pragma once

#include <cstdint>
#include <type_traits>

namespace eng {

struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 never names a live object
    bool operator==(const ObjectId&) const = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId objectId() const { return id_; }
    int instanceId() const { return static_cast<int>(id_.index); }

private:
    friend class World;
    void unregister();
    ObjectId id_;
};

// Slots for every live object; a slot's generation grows each time it is reused, so stale handles read as empty.
class ObjectRegistry {
public:
    static ObjectId add(Object* object);
    static void remove(ObjectId id);
    static Object* get(ObjectId id);
    static uint32_t liveCount();
};

template <typename T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : id_(target ? static_cast<const Object*>(target)->objectId() : ObjectId{}) {}
    template <typename U>
    requires std::is_base_of_v<T, U> Handle(const Handle<U>& other) : id_(other.id()) {}

    T* get() const {
        Object* o = ObjectRegistry::get(id_);
        return o ? static_cast<T*>(o) : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Handle& o) const { return id_ == o.id_; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    ObjectId id() const { return id_; }
    void reset() { id_ = {}; }

private:
    ObjectId id_;
};

}  // namespace eng
