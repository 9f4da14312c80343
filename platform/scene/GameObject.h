// Scene objects: a name, a layer, a tag, an active flag, a transform and the components on it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace eng {

class World;

namespace detail {
// dynamic_cast from Component to T by way of a small table per T: the answer depends only on the component's
// dynamic type, and a miss in dynamic_cast compares type names all the way up the hierarchy (a room's build
// asks thousands of times). Fixed size, so it never allocates; a full table falls back to dynamic_cast.
template <typename T>
T* componentCast(Component* c) {
    struct Entry {
        const std::type_info* type;
        std::ptrdiff_t offset;  // from the Component to the T, or `none`
    };
    constexpr std::ptrdiff_t none = PTRDIFF_MIN;
    constexpr std::size_t size = 64;
    thread_local Entry table[size] = {};
    const std::type_info* type = &typeid(*c);
    std::size_t at = (reinterpret_cast<std::uintptr_t>(type) >> 4) % size;
    for (std::size_t probe = 0; probe < size; ++probe, at = (at + 1) % size) {
        Entry& e = table[at];
        if (e.type == type) {
            if (e.offset == none) return nullptr;
            return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + e.offset);
        }
        if (!e.type) {
            T* t = dynamic_cast<T*>(c);
            e.offset = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : none;
            e.type = type;
            return t;
        }
    }
    return dynamic_cast<T*>(c);
}
}  // namespace detail

class GameObject : public Object {
public:
    // A new root object in the running scene, active, at the origin.
    static GameObject* create(std::string name = "GameObject");
    // A new object under this one, at its local origin.
    GameObject* createChild(std::string name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    int layer() const { return layer_; }
    void setLayer(int layer);
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);
    bool isMarkedForDestroy() const { return marked_; }
    bool isPrototype() const { return prototype_; }
    // Kept when another scene is loaded (root objects only, with their children).
    void dontDestroyOnLoad();
    bool keptAcrossLoads() const { return keep_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    template <typename T, typename... A>
    T* addComponent(A&&... args) {
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = owned.get();
        attach(std::move(owned), hookBitsOf<T>());
        return raw;
    }

    template <typename T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (!c->removed_)
                if (auto* t = detail::componentCast<T>(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    void getComponents(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (!c->removed_)
                if (auto* t = detail::componentCast<T>(c.get())) out.push_back(t);
    }
    // Self first, then descendants depth first; inactive objects only when asked.
    template <typename T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_ && !prototype_) return nullptr;
        if (T* t = getComponent<T>()) return t;
        for (Transform* child : transform_.children_)
            if (T* t = child->gameObject().template getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_ && !prototype_) return;
        getComponents<T>(out);
        for (Transform* child : transform_.children_)
            child->gameObject().template getComponentsInChildren<T>(out, includeInactive);
    }
    // Self first, then each parent up to the root.
    template <typename T>
    T* getComponentInParent() const {
        for (const GameObject* g = this; g; g = g->transform_.parent_ ? &g->transform_.parent_->gameObject() : nullptr)
            if (T* t = g->getComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Messages reach the components (enabled or not) of objects active in the hierarchy.
    void sendMessage(std::string_view method, const MessageArg& arg = {});
    void broadcastMessage(std::string_view method, const MessageArg& arg = {});

    // Marks for removal at the end of the frame (after `delay` seconds of game time when given).
    static void destroy(GameObject* object, float delay = 0.f);
    static void destroy(Component* component, float delay = 0.f);
    static void destroy(Handle<GameObject> object, float delay = 0.f) { destroy(object.get(), delay); }
    // The first active object of the scene with that name, in creation order.
    static GameObject* find(std::string_view name);

private:
    friend class World;
    friend class Transform;
    explicit GameObject(std::string name);
    void attach(std::unique_ptr<Component> component, uint32_t hooks);

    std::string name_;
    std::string tag_ = "Untagged";
    Transform transform_{*this};
    std::vector<std::unique_ptr<Component>> components_;
    World* world_ = nullptr;
    uint64_t sequence_ = 0;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool marked_ = false;
    bool removed_ = false;
    bool prototype_ = false;
    bool keep_ = false;
    bool builtInScope_ = false;
};

template <typename T>
T* Component::getComponent() const {
    return gameObject_->getComponent<T>();
}

}  // namespace eng
