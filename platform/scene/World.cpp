/*
 * Runs the life of objects and components: creation, awake, start, frame hooks, messages and
 * removal. attach wakes a component at once or, inside a BuildScope, leaves it to runDeferred. It
 * is then queued, and runStarts calls its start and enters it in the hook lists it asked for.
 * Destroying only marks; processRemovals later runs the last hooks and frees the memory, so the
 * raw pointers in the hook lists stay valid between its calls. Hooks may create, disable or
 * destroy things, so the hook list walks go by index and test flags at each step.
 */
#include "platform/scene/World.h"

#include <algorithm>
#include <exception>

#include "platform/app/Engine.h"
#include "platform/app/FrameActivity.h"
#include "platform/os/Log.h"

namespace eng {

// Stops every exception thrown by f here, so one failing hook does not end the walk that called
// it. The object's name is read after the failure, so c must still be alive then; a null c is
// logged as '?'.
template <typename F>
void World::guarded(const char* what, const Component* c, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::error(what, " failed on '", c ? c->gameObject().name() : std::string("?"), "': ", e.what());
    } catch (...) {
        Log::error(what, " failed on '", c ? c->gameObject().name() : std::string("?"), "'");
    }
}

namespace {
// Borrowed scratch lists for message walks, one per nesting level, reused so walks allocate nothing.
struct ScratchGuard {
    int& depth;
    explicit ScratchGuard(int& d) : depth(d) { ++depth; }
    ~ScratchGuard() { --depth; }
};
}  // namespace

// The reserved sizes only avoid early reallocations; they are not limits.
World::World() {
    objects_.reserve(1024);
    owned_.reserve(1024);
    updateList_.reserve(1024);
    pendingStart_.reserve(256);
    starting_.reserve(256);
    removing_.reserve(256);
    markedObjects_.reserve(256);
    markedComponents_.reserve(64);
}

// If objects are left, their onDisable and onDestroy hooks run here, and processRemovals asks
// Engine::current() for the routines, so the engine must still be current at this point.
World::~World() { destroyAll(); }

// The world owns the object and the caller gets a plain pointer, good until removal frees it.
// Prototypes go into their own list and start inactive, so find, messages to all and the frame
// hooks do not reach them.
GameObject* World::createObject(std::string name) {
    std::unique_ptr<GameObject> go(new GameObject(std::move(name)));
    GameObject* raw = go.get();
    raw->world_ = this;
    raw->sequence_ = nextSequence_++;
    if (buildingPrototypes_) {
        raw->prototype_ = true;
        raw->activeInHierarchy_ = false;
        ++activityChanges_;
        prototypes_.push_back(std::move(go));
        return raw;
    }
    objects_.push_back(raw);
    owned_.push_back(std::move(go));
    // Every object made in the scope is listed, not just the roots; runDeferred sorts out which
    // ones head a tree.
    if (buildDepth_ > 0) {
        raw->builtInScope_ = true;
        scopeRoots_.push_back(raw);
    }
    return raw;
}

// Linear search in creation order: of several active objects with the same name the oldest wins,
// and inactive ones are not found.
GameObject* World::find(std::string_view name) const {
    for (GameObject* g : objects_)
        if (!g->removed_ && g->activeInHierarchy_ && g->name_ == name) return g;
    return nullptr;
}

void World::attach(GameObject& object, std::unique_ptr<Component> component, uint32_t hooks) {
    Component* c = component.get();
    c->gameObject_ = &object;
    c->sequence_ = nextSequence_++;
    c->hooks_ = hooks;
    object.components_.push_back(std::move(component));
    // Components of a prototype are stored but never awakened, so they get no hooks and enter no
    // list.
    if (object.prototype_) return;
    if (buildDepth_ > 0) {
        deferred_.push_back(c);
        return;
    }
    awakeAndEnable(*c);
}

// awake runs even on an inactive object or a disabled component; only onEnable needs both to be
// on. awakened_ is set first, so a component whose awake throws still counts as awakened and is
// not tried again.
void World::awakeAndEnable(Component& c) {
    c.awakened_ = true;
    // Leaving the app can happen before a component's first frame; it still hears of it.
    if (c.hooks_ & HookApplication) insertSorted(appList_, &c);
    guarded("awake", &c, [&] { c.awake(); });
    // Tested after awake, which may itself have disabled the component or deactivated its object.
    if (!c.removed_ && c.enabled_ && c.gameObject_->activeInHierarchy_) guarded("onEnable", &c, [&] { c.onEnable(); });
    // Queued whether active or not: runStarts drops a component that cannot start yet, and
    // enabling or activating it queues it again.
    enqueueStart(c);
}

void World::enqueueStart(Component& c) {
    if (c.queuedForStart_ || c.started_ || c.removed_) return;
    c.queuedForStart_ = true;
    pendingStart_.push_back(&c);
}

// Keeps the list in creation order however late a component starts. The usual case is an append;
// otherwise, with sequences 3, 7, 12 in the list, a component with 9 goes in before 12.
void World::insertSorted(std::vector<Component*>& list, Component* c) {
    if (list.empty() || list.back()->sequence_ < c->sequence_) {
        list.push_back(c);
        return;
    }
    auto at = std::upper_bound(list.begin(), list.end(), c,
                               [](const Component* a, const Component* b) { return a->sequence_ < b->sequence_; });
    list.insert(at, c);
}

void World::runStarts() {
    if (pendingStart_.empty()) return;
    // Start hooks may queue further components. These land in the now empty pendingStart_ and wait
    // for the next call, while starting_ stays unchanged during the walk.
    starting_.swap(pendingStart_);
    auto bySequence = [](const Component* a, const Component* b) { return a->sequence_ < b->sequence_; };
    if (!std::is_sorted(starting_.begin(), starting_.end(), bySequence))
        std::sort(starting_.begin(), starting_.end(), bySequence);
    // Cleared before any hook runs, so a component that this round skips can be queued again by an
    // earlier one's start. If it is queued again and still starts in this round, the started_ test
    // drops the duplicate next time.
    for (Component* c : starting_) c->queuedForStart_ = false;
    for (size_t i = 0; i < starting_.size(); ++i) {
        Component* c = starting_[i];
        if (c->removed_ || c->started_) continue;
        if (!c->enabled_ || !c->gameObject_->activeInHierarchy_) {
            // Starts once it is enabled on an active object.
            continue;
        }
        // Set before the call, so start runs at most once even if it throws, and a failed
        // component still joins its hook lists below.
        c->started_ = true;
        // A component's one start finishes its object's build: work done on purpose, not a quiet frame's.
        FrameActivity::note();
        guarded("start", c, [&] { c->start(); });
        if (c->hooks_ & HookUpdate) insertSorted(updateList_, c);
        if (c->hooks_ & HookFixedUpdate) insertSorted(fixedList_, c);
        if (c->hooks_ & HookLateUpdate) insertSorted(lateList_, c);
    }
    starting_.clear();
}

void World::runHookList(std::vector<Component*>& list, void (Component::*hook)(), const char* what) {
    // The length is fixed up front, so components appended during the walk wait for the next one.
    // Destroying from a hook only marks, but a hook must not run processRemovals, which would
    // shrink the list below n.
    size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (c->removed_ || !c->enabled_ || !c->gameObject_->activeInHierarchy_) continue;
        try {
            (c->*hook)();
        } catch (const std::exception& e) {
            Log::error(what, " failed on '", c->gameObject_->name_, "': ", e.what());
        } catch (...) {
            Log::error(what, " failed on '", c->gameObject_->name_, "'");
        }
    }
}

void World::runFixedUpdates() { runHookList(fixedList_, &Component::fixedUpdate, "fixedUpdate"); }
void World::runUpdates() { runHookList(updateList_, &Component::update, "update"); }
void World::runLateUpdates() { runHookList(lateList_, &Component::lateUpdate, "lateUpdate"); }

void World::runApplicationFocus(bool focused) {
    for (size_t i = 0, n = appList_.size(); i < n; ++i) {
        Component* c = appList_[i];
        if (c->removed_ || !c->enabled_ || !c->gameObject_->activeInHierarchy_) continue;
        guarded("onApplicationFocus", c, [&] { c->onApplicationFocus(focused); });
    }
}

void World::runApplicationPause(bool paused) {
    for (size_t i = 0, n = appList_.size(); i < n; ++i) {
        Component* c = appList_[i];
        if (c->removed_ || !c->enabled_ || !c->gameObject_->activeInHierarchy_) continue;
        guarded("onApplicationPause", c, [&] { c->onApplicationPause(paused); });
    }
}

void World::runApplicationQuit() {
    for (size_t i = 0, n = appList_.size(); i < n; ++i) {
        Component* c = appList_[i];
        if (c->removed_ || !c->enabled_ || !c->gameObject_->activeInHierarchy_) continue;
        guarded("onApplicationQuit", c, [&] { c->onApplicationQuit(); });
    }
}

void World::setActive(GameObject& object, bool active) {
    if (object.activeSelf_ == active) return;
    object.activeSelf_ = active;
    Transform* parent = object.transform_.parent_;
    // A root has no parent to hold it back, so it counts as having an active one.
    propagateActive(object, parent ? parent->owner_->activeInHierarchy_ : true, true);
}

void World::onParentChanged(GameObject& object) {
    Transform* parent = object.transform_.parent_;
    propagateActive(object, parent ? parent->owner_->activeInHierarchy_ : true, true);
}

// An object is active only if its own flag and all its ancestors' are on. When the result does not
// change, nothing below can change either, so the walk stops: switching on a child of an inactive
// parent records activeSelf_ but calls no hook.
void World::propagateActive(GameObject& object, bool parentActive, bool notify) {
    bool now = !object.prototype_ && !object.removed_ && parentActive && object.activeSelf_;
    if (now == object.activeInHierarchy_) return;
    object.activeInHierarchy_ = now;
    ++activityChanges_;
    if (notify) {
        for (size_t i = 0; i < object.components_.size(); ++i) {
            Component* c = object.components_[i].get();
            if (c->removed_ || !c->awakened_) continue;
            if (now) {
                if (c->enabled_) {
                    guarded("onEnable", c, [&] { c->onEnable(); });
                    enqueueStart(*c);
                }
            } else {
                if (c->enabled_) guarded("onDisable", c, [&] { c->onDisable(); });
            }
        }
        if (!now) {
            RoutineScheduler& routines = Engine::current().routines();
            // Deactivating stops the routines of every component, disabled ones included.
            // Disabling a single component through setEnabled does not stop them.
            for (size_t i = 0; i < object.components_.size(); ++i) routines.stopAll(*object.components_[i]);
        }
    }
    for (size_t i = 0; i < object.transform_.children_.size(); ++i)
        propagateActive(*object.transform_.children_[i]->owner_, object.activeInHierarchy_, notify);
}

void World::setEnabled(Component& c, bool enabled) {
    if (c.enabled_ == enabled) return;
    c.enabled_ = enabled;
    ++activityChanges_;
    // The new flag is already stored, so a component not yet awakened gets its onEnable, if still
    // due, from awakeAndEnable, and one on an inactive object gets it from propagateActive.
    if (!c.awakened_ || c.removed_ || !c.gameObject_->activeInHierarchy_) return;
    if (enabled) {
        guarded("onEnable", &c, [&] { c.onEnable(); });
        enqueueStart(c);
    } else {
        guarded("onDisable", &c, [&] { c.onDisable(); });
    }
}

// Needs a live ScratchGuard: the list is picked by depth - 1, which would be -1 with no walk open.
std::vector<Handle<GameObject>>& World::scratch() {
    if (static_cast<int>(scratchStack_.size()) < scratchDepth_) scratchStack_.resize(scratchDepth_);
    auto& s = scratchStack_[scratchDepth_ - 1];
    s.clear();
    return s;
}

// Disabled components receive messages too; only an inactive or removed object is passed over. If
// the handler throws, fitted stays true, so the failure is logged once and not also reported as a
// wrong argument.
void World::deliver(GameObject& object, std::string_view method, const MessageArg& arg) {
    if (!object.activeInHierarchy_ || object.removed_) return;
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component* c = object.components_[i].get();
        if (c->removed_) continue;
        const MessageTable* table = c->messageTable();
        if (!table) continue;
        const MessageTable::Entry* entry = table->find(method);
        if (!entry) continue;
        bool fitted = true;
        guarded("message", c, [&] { fitted = entry->invoke(c, arg, entry->member); });
        if (!fitted)
            Log::warning("message '", method, "' to '", object.name_, "' not delivered: argument is ",
                         kindName(kindOf(arg)));
    }
}

// Children are added before their parent, so A with children B and C gives B, C, A.
void World::collectSubtree(GameObject& object, std::vector<GameObject*>& out) {
    for (Transform* child : object.transform_.children_) collectSubtree(*child->owner_, out);
    out.push_back(&object);
}

void World::deliverDown(GameObject& object, std::string_view method, const MessageArg& arg) {
    ScratchGuard guard(scratchDepth_);
    auto& list = scratch();
    // Pre-order: the object first, then its descendants.
    list.push_back(&object);
    // The list grows while it is read, which goes level by level: for A with children B and C, and
    // D under B, the order is A, B, C, D. It is complete before the first delivery, so a handler
    // that moves objects does not change who is visited.
    for (size_t i = 0; i < list.size(); ++i) {
        GameObject* g = list[i].get();
        if (!g) continue;
        for (Transform* child : g->transform_.children_) list.push_back(child->owner_);
    }
    for (auto& h : list)
        if (GameObject* g = h.get()) deliver(*g, method, arg);
}

void World::sendMessageToAll(std::string_view method, const MessageArg& arg) {
    ScratchGuard guard(scratchDepth_);
    auto& list = scratch();
    // Handles are gathered first because handlers may create objects, which would change objects_
    // during the walk; objects made by a handler do not get this message.
    for (GameObject* g : objects_)
        if (!g->removed_) list.push_back(g);
    for (size_t i = list.size(); i-- > 0;)
        if (GameObject* g = list[i].get()) deliver(*g, method, arg);
}

void World::markForDestroy(GameObject* object, float delay) {
    if (!object || object->removed_) return;
    if (object->prototype_) {
        Log::warning("a template's prototype '", object->name_, "' cannot be destroyed");
        return;
    }
    // A delayed destroy leaves the object unmarked and fully alive until processDelayedDestroys
    // finds it due. A zero or negative delay marks it now.
    if (delay > 0.f) {
        delayed_.push_back({Handle<Object>(object), true, Engine::current().timeState().time + delay});
        return;
    }
    if (!object->marked_) {
        object->marked_ = true;
        markedObjects_.push_back(object);
    }
    // Runs even if the object was already marked, so children attached since then are marked as
    // well.
    for (Transform* child : object->transform_.children_) markForDestroy(child->owner_, 0.f);
}

void World::markForDestroy(Component* component, float delay) {
    if (!component || component->removed_ || component->gameObject_->prototype_) return;
    if (delay > 0.f) {
        delayed_.push_back({Handle<Object>(component), false, Engine::current().timeState().time + delay});
        return;
    }
    // A component of an object on its way out goes with the object; listed on its own it would outlive it
    // (a hook destroying a sibling while the object is removed).
    if (component->marked_ || component->gameObject_->marked_) return;
    component->marked_ = true;
    markedComponents_.push_back(component);
}

// Entries still waiting are moved to the front in their old order and the rest is cut off. Passing
// a delay of 0 matters: it marks directly and never adds to delayed_ while the list is being
// walked.
void World::processDelayedDestroys(double gameTime) {
    if (delayed_.empty()) return;
    size_t out = 0;
    for (size_t i = 0; i < delayed_.size(); ++i) {
        DelayedDestroy d = delayed_[i];
        Object* target = d.target.get();
        if (!target) continue;
        if (gameTime + 1e-7 >= d.due) {
            if (d.isObject)
                markForDestroy(static_cast<GameObject*>(target), 0.f);
            else
                markForDestroy(static_cast<Component*>(target), 0.f);
            continue;
        }
        delayed_[out++] = d;
    }
    delayed_.resize(out);
}

void World::processRemovals() {
    RoutineScheduler& routines = Engine::current().routines();
    // A hook may mark more things for destruction, and each pass takes up what the one before
    // left. The limit ends a chain of hooks that never stops marking; what remains stays listed
    // for the next call.
    for (int pass = 0; pass < 16 && (!markedObjects_.empty() || !markedComponents_.empty()); ++pass) {
        // Components destroyed on their own.
        for (size_t i = 0; i < markedComponents_.size(); ++i) {
            Component* c = markedComponents_[i];
            // An object marked since then takes this component with it below, so its hooks must
            // not run here as well.
            if (c->removed_ || c->gameObject_->marked_) continue;
            if (c->awakened_ && c->enabled_ && c->gameObject_->activeInHierarchy_)
                guarded("onDisable", c, [&] { c->onDisable(); });
            if (c->awakened_) guarded("onDestroy", c, [&] { c->onDestroy(); });
            routines.stopAll(*c);
            c->removed_ = true;
            ++activityChanges_;
        }
        markedComponents_.clear();

        // Whole objects: each marked root with everything under it, children before parents.
        removing_.clear();
        for (size_t i = 0; i < markedObjects_.size(); ++i) {
            GameObject* g = markedObjects_[i];
            if (g->removed_) continue;
            Transform* parent = g->transform_.parent_;
            // Marking A also lists its child B. B is skipped here because collecting A brings it
            // in, so it is not collected twice.
            if (parent && parent->owner_->marked_ && !parent->owner_->removed_) continue;
            collectSubtree(*g, removing_);
        }
        // Cleared before the hooks run, so that objects they mark are kept for the next pass.
        markedObjects_.clear();
        for (size_t i = 0; i < removing_.size(); ++i) {
            GameObject* g = removing_[i];
            // A child attached after its parent was marked arrives here unmarked; with the flag
            // set, destroying one of its components from a hook is ignored.
            g->marked_ = true;
            for (size_t k = 0; k < g->components_.size(); ++k) {
                Component* c = g->components_[k].get();
                if (c->removed_) continue;
                if (c->awakened_ && c->enabled_ && g->activeInHierarchy_)
                    guarded("onDisable", c, [&] { c->onDisable(); });
                if (c->awakened_) guarded("onDestroy", c, [&] { c->onDestroy(); });
                routines.stopAll(*c);
            }
        }
        // The removed flags are set only once the hooks of the whole batch have run, so an
        // onDestroy still sees the other objects as not removed.
        for (GameObject* g : removing_) {
            g->removed_ = true;
            g->activeInHierarchy_ = false;
            ++activityChanges_;
            for (auto& c : g->components_) {
                c->removed_ = true;
                // Catches routines that a later object's hook started on a component already
                // stopped above.
                routines.stopAll(*c);
            }
        }
        // Must come before anything is freed, since these lists hold plain pointers and the test
        // reads through them.
        removeFromLists();
        // Unhook the removed roots from surviving parents, then free everything.
        for (GameObject* g : removing_) {
            Transform* parent = g->transform_.parent_;
            if (parent && !parent->owner_->removed_) {
                auto& siblings = parent->children_;
                siblings.erase(std::remove(siblings.begin(), siblings.end(), &g->transform_), siblings.end());
            }
        }
        // Frees components destroyed on their own, whose objects live on.
        for (GameObject* g : objects_) {
            if (g->removed_) continue;
            auto& comps = g->components_;
            if (std::any_of(comps.begin(), comps.end(), [](const auto& c) { return c->removed_; }))
                comps.erase(std::remove_if(comps.begin(), comps.end(), [](const auto& c) { return c->removed_; }),
                            comps.end());
        }
        if (!removing_.empty()) {
            // objects_ goes first: its test reads each object through a plain pointer, and erasing
            // from owned_ is what frees them.
            objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](GameObject* g) { return g->removed_; }),
                           objects_.end());
            owned_.erase(std::remove_if(owned_.begin(), owned_.end(), [](const auto& g) { return g->removed_; }),
                         owned_.end());
        }
        removing_.clear();
    }
}

void World::removeFromLists() {
    auto gone = [](const Component* c) { return c->removed_; };
    for (auto* list : {&updateList_, &fixedList_, &lateList_, &appList_, &pendingStart_})
        list->erase(std::remove_if(list->begin(), list->end(), gone), list->end());
}

// Only a root's keep_ counts. Its whole tree stays or goes with it, whatever its children say.
void World::markSceneForUnload() {
    for (GameObject* g : objects_)
        if (!g->transform_.parent_ && !g->keep_) markForDestroy(g, 0.f);
}

void World::destroyAll() {
    // An onDestroy may create new objects, so the scene is emptied again, up to eight times.
    // Marking the roots is enough because marking goes down to the children.
    for (int pass = 0; pass < 8 && !objects_.empty(); ++pass) {
        for (GameObject* g : objects_)
            if (!g->transform_.parent_) markForDestroy(g, 0.f);
        processRemovals();
    }
    delayed_.clear();
    // Prototypes were never awakened, so they are freed without hooks.
    prototypes_.clear();
}

// Prototype mode is only ever switched on here, so a plain scope opened inside a prototype one
// keeps building prototypes. The earlier mode is restored on closing.
World::BuildScope::BuildScope(World& world, bool prototypes)
    : world_(world), prototypes_(prototypes), previousPrototypes_(world.buildingPrototypes_) {
    ++world_.buildDepth_;
    if (prototypes_) world_.buildingPrototypes_ = true;
}

World::BuildScope::~BuildScope() noexcept(false) {
    world_.buildingPrototypes_ = previousPrototypes_;
    // The depth is already zero when the deferred hooks run, so components those hooks attach wake
    // at once instead of being deferred again.
    if (--world_.buildDepth_ == 0) world_.runDeferred();
}

void World::runDeferred() {
    if (deferred_.empty() && scopeRoots_.empty()) return;
    std::vector<Component*> list;
    // Both lists are taken over first, so a build scope opened by a hook starts with empty ones
    // and this walk is not disturbed.
    list.swap(deferred_);
    std::vector<GameObject*> made;
    made.swap(scopeRoots_);
    std::vector<GameObject*> walk;
    for (GameObject* root : made) {
        Transform* parent = root->transform_.parent_;
        // Its parent was made in the same scope, so the walk from that tree's top reaches it in
        // the right order.
        if (parent && parent->owner_->builtInScope_) continue;
        // Pre-order over the new tree: parents before children, components in the order they were added.
        walk.clear();
        walk.push_back(root);
        while (!walk.empty()) {
            GameObject* g = walk.back();
            walk.pop_back();
            for (size_t k = 0; k < g->components_.size(); ++k) {
                Component* c = g->components_[k].get();
                if (!c->awakened_ && !c->removed_) awakeAndEnable(*c);
            }
            auto& kids = g->transform_.children_;
            // Pushed in reverse because the last one pushed is taken first: with children B and C,
            // B and everything under it wakes before C.
            for (size_t k = kids.size(); k-- > 0;) walk.push_back(kids[k]->owner_);
        }
    }
    // Covers components added during the scope to objects that existed before it; those already
    // awakened in the walk are skipped.
    for (Component* c : list)
        if (!c->awakened_ && !c->removed_) awakeAndEnable(*c);
    // Cleared only now, because the parent test above needs the flags of the whole batch.
    for (GameObject* g : made) g->builtInScope_ = false;
}

}  // namespace eng
