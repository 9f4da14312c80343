/*
 * Hands most object operations to the World that owns the object, and keeps only the layer rules
 * and the keep-across-loads flag here. The static create and find use the running engine's world,
 * while instance calls use the object's own world_, which must be set for all of them except
 * setLayer.
 */
#include "platform/scene/GameObject.h"

#include "platform/app/Engine.h"
#include "platform/os/Log.h"
#include "platform/scene/World.h"

namespace eng {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}
GameObject::~GameObject() = default;

GameObject* GameObject::create(std::string name) { return Engine::current().world().createObject(std::move(name)); }

GameObject* GameObject::createChild(std::string name) {
    GameObject* child = world_->createObject(std::move(name));
    // Written directly, so layerChanged is not raised for the inherited layer.
    child->layer_ = layer_;
    // Passing false keeps the fresh local values, which puts the child at its parent's origin
    // instead of the world's.
    child->transform_.setParent(&transform_, false);
    return child;
}

void GameObject::setLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::warning("layer ", layer, " for '", name_, "' is outside 0 to 31; kept ", layer_);
        return;
    }
    // Setting the current layer again raises nothing. Otherwise the value is stored before the
    // event, so handlers already read the new layer.
    if (layer == layer_) return;
    layer_ = layer;
    if (world_) world_->layerChanged.raise(*this);
}

void GameObject::setActive(bool active) { world_->setActive(*this, active); }

void GameObject::dontDestroyOnLoad() {
    if (transform_.parent_) {
        Log::warning("'", name_, "' is not a root object and cannot be kept across loads");
        return;
    }
    // Transform::setParent clears this flag when the object later gains a parent.
    keep_ = true;
}

void GameObject::attach(std::unique_ptr<Component> component, uint32_t hooks) {
    world_->attach(*this, std::move(component), hooks);
}

void GameObject::sendMessage(std::string_view method, const MessageArg& arg) { world_->deliver(*this, method, arg); }

void GameObject::broadcastMessage(std::string_view method, const MessageArg& arg) {
    world_->deliverDown(*this, method, arg);
}

void GameObject::destroy(GameObject* object, float delay) {
    if (object) object->world_->markForDestroy(object, delay);
}

void GameObject::destroy(Component* component, float delay) {
    if (component) component->gameObject().world_->markForDestroy(component, delay);
}

GameObject* GameObject::find(std::string_view name) { return Engine::current().world().find(name); }

}  // namespace eng
