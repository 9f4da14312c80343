/*
 * Keeps lists of plain function pointers by event id and calls them directly inside TriggerEvent.
 * Each static call first searches the current world for the component that owns the lists, so
 * without one it logs an error and does nothing else.
 */
#include "core/bus/EventManager.h"

#include <algorithm>

#include "platform/app/Engine.h"
#include "platform/os/Log.h"
#include "platform/scene/GameObject.h"

namespace ruckmill {

EventManager* EventManager::instance() {
    for (eng::GameObject* g : eng::Engine::current().world().objects())
        if (auto* m = g->getComponent<EventManager>()) return m;
    eng::Log::error("There needs to be one active EventManager script on a GameObject in your scene.");
    return nullptr;
}

void EventManager::StartListening(VemoraEvent event, Listener listener) {
    EventManager* m = instance();
    if (!m || !listener) return;
    // A function added twice is stored twice and called twice per trigger; StopListening takes out
    // one entry, the earliest.
    m->listeners_[event].push_back(listener);
}

void EventManager::StopListening(VemoraEvent event, Listener listener) {
    EventManager* m = instance();
    if (!m) return;
    auto it = m->listeners_.find(event);
    if (it == m->listeners_.end()) return;
    auto& list = it->second;
    auto at = std::find(list.begin(), list.end(), listener);
    if (at != list.end()) list.erase(at);
}

void EventManager::TriggerEvent(VemoraEvent event) {
    EventManager* m = instance();
    if (!m) return;
    auto it = m->listeners_.find(event);
    if (it == m->listeners_.end()) return;
    // A copy: a listener may stop listening while it is called.
    std::vector<Listener> now = it->second;
    // Listeners run in the order they were added. One added during the loop waits for the next
    // trigger.
    for (Listener l : now) l();
}

}  // namespace ruckmill
