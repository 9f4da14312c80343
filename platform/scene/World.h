// The running scene: owns every object, runs the per-frame hooks in creation order and removes what was destroyed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/scene/Event.h"
#include "platform/scene/GameObject.h"

namespace eng {

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Objects of the scene in creation order (prototypes are not in it).
    const std::vector<GameObject*>& objects() const { return objects_; }
    int objectCount() const { return static_cast<int>(objects_.size()); }
    GameObject* find(std::string_view name) const;

    // Counts changes to whether components are enabled, objects active in the hierarchy, or either removed, so
    // a facility can keep who is active and enabled between changes instead of asking each one every frame.
    uint64_t activityChanges() const { return activityChanges_; }

    // Raised after an object moved to another layer, so facilities that sort by layer (physics) follow at once.
    Event<GameObject&> layerChanged;

    // The per-frame phases the frame loop calls.
    void runStarts();
    void runFixedUpdates();
    void runUpdates();
    void runLateUpdates();
    void runApplicationFocus(bool focused);
    void runApplicationPause(bool paused);
    void runApplicationQuit();
    void processDelayedDestroys(double gameTime);
    void processRemovals();

    // Scene message: every active object, walked from the last created to the first, skipping removed ones.
    void sendMessageToAll(std::string_view method, const MessageArg& arg);

    void markForDestroy(GameObject* object, float delay);
    void markForDestroy(Component* component, float delay);
    // Marks every object not kept across loads; the caller then processes removals.
    void markSceneForUnload();
    // Everything, kept or not, with hooks (engine shutdown).
    void destroyAll();

    // Objects and components made while a build scope is open get their creation and enable hooks
    // when the outermost scope closes: parents before children, components in the order they were added.
    class BuildScope {
    public:
        explicit BuildScope(World& world, bool prototypes = false);
        ~BuildScope() noexcept(false);
        void addRoot(GameObject* root) { world_.scopeRoots_.push_back(root); }

    private:
        World& world_;
        bool prototypes_;
        bool previousPrototypes_;
    };
    bool buildingPrototypes() const { return buildingPrototypes_; }

    // Used by GameObject and Component.
    GameObject* createObject(std::string name);
    void attach(GameObject& object, std::unique_ptr<Component> component, uint32_t hooks);
    void setActive(GameObject& object, bool active);
    void setEnabled(Component& component, bool enabled);
    void onParentChanged(GameObject& object);
    void deliver(GameObject& object, std::string_view method, const MessageArg& arg);
    void deliverDown(GameObject& object, std::string_view method, const MessageArg& arg);

    // Calls game code and keeps going if it fails.
    template <typename F>
    static void guarded(const char* what, const Component* c, F&& f);

private:
    void awakeAndEnable(Component& c);
    void enqueueStart(Component& c);
    void insertSorted(std::vector<Component*>& list, Component* c);
    void propagateActive(GameObject& object, bool parentActive, bool notify);
    void collectSubtree(GameObject& object, std::vector<GameObject*>& out);
    void runHookList(std::vector<Component*>& list, void (Component::*hook)(), const char* what);
    void runDeferred();
    void removeFromLists();
    std::vector<Handle<GameObject>>& scratch();

    std::vector<GameObject*> objects_;
    std::vector<std::unique_ptr<GameObject>> owned_;
    std::vector<std::unique_ptr<GameObject>> prototypes_;
    std::vector<Component*> updateList_, fixedList_, lateList_, appList_;
    std::vector<Component*> pendingStart_, starting_;
    std::vector<Component*> deferred_;
    std::vector<GameObject*> scopeRoots_;
    std::vector<GameObject*> markedObjects_;
    std::vector<Component*> markedComponents_;
    struct DelayedDestroy {
        Handle<Object> target;
        bool isObject;
        double due;
    };
    std::vector<DelayedDestroy> delayed_;
    std::vector<std::vector<Handle<GameObject>>> scratchStack_;
    int scratchDepth_ = 0;
    uint64_t nextSequence_ = 1;
    uint64_t activityChanges_ = 0;
    int buildDepth_ = 0;
    bool buildingPrototypes_ = false;
    bool listsDirty_ = false;
    bool objectsDirty_ = false;
    std::vector<GameObject*> removing_;
    std::vector<GameObject*> subtree_;
};

}  // namespace eng
