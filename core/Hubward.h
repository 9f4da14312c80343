// The core object: owns the module list and the bus, runs the screen-state machine, holds the UI's size
// and scale, and drives the UI toolkits every frame.
#pragma once

#include <functional>
#include <vector>

#include "core/HubwardState.h"
#include "core/bus/AbstractModule.h"
#include "core/bus/PEventObject.h"
#include "platform/math/Vector.h"
#include "platform/render/Camera.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace ruckmill {

class Hubward;

// What the game hands the core before creating it: the steps of the folders above the core, which the core
// calls at their places in its creation and its frame, so that it knows nothing of them. A step left empty
// is skipped.
struct HubwardSteps {
    std::function<void()> resetPropSoundGate;
    std::function<void()> setUpScreenUi;
    std::function<void(eng::Camera* ui3DCamera)> setUpWorldUi;
    std::function<void(Hubward& core)> addModules;
    std::function<void()> updateUi;
    std::function<void()> refillTouchTables;
};

class Hubward : public eng::Component {
public:
    // Taken by the next core when it is created; reset with the statics.
    static void handSteps(HubwardSteps steps) { steps_ = std::move(steps); }

    // The core and its object; empty until the core is created.
    static Hubward* instance() { return instance_.get(); }
    static eng::GameObject* sceneObjectInstance() { return sceneObject_.get(); }

    static inline float screenScaleFactor = 1.f;
    static inline float screenInverseScaleFactor = 1.f;
    static inline float uiWidth = 0.f;
    static inline float uiHeight = 0.f;
    static inline float aspectFixIphone5 = 1.f;
    static inline float pixelWorldWidth = 0.f;
    static inline float worldWidth2D = 0.f;
    static inline bool updateTouches = true;

    static eng::Camera* uiCamera() { return uiCamera_.get(); }
    static eng::Camera* ui3DCamera() { return ui3DCamera_.get(); }

    static GameMode gameMode() { return gameMode_; }
    static void setMode(GameMode mode) { gameMode_ = mode; }
    static bool isUnlocked(GameMode mode);
    static void unlockMode(GameMode mode);

    // Delivers to every module in list order, synchronously; nested events are delivered depth first.
    // Before the core exists it does nothing.
    static void dispatchEvent(const PEventPtr& thisEvent);
    static void removeModule(AbstractModule* module);

    static eng::Vector3 Q2DtoQ3DPoint(eng::Vector3 q2dCoordinate, float distanceFromCamera);
    static eng::Vector3 ConvertQ3DtoQ2DPoint(eng::Vector3 q3dCoordinate);

    // Values of the statics before any core is created (also for a fresh start in tests).
    static void resetStatics();

    HubwardState state = HubwardState::Splash;
    bool started = false;

    void changeStateTo(HubwardState newState);
    const std::vector<AbstractModule*>& modules() const { return modules_; }

    // Adds the module to the core's object (its creation hook runs now), then appends it to the list.
    template <typename T>
    T* add() {
        T* module = gameObject().addComponent<T>();
        modules_.push_back(module);
        return module;
    }

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    void flushOnSuspend();
    eng::Routine enterStateAfter(float delay);
    void delayEnterGame();

    std::vector<AbstractModule*> modules_;

    static inline eng::Handle<Hubward> instance_;
    static inline eng::Handle<eng::GameObject> sceneObject_;
    static inline eng::Handle<eng::Camera> uiCamera_;
    static inline eng::Handle<eng::Camera> ui3DCamera_;
    static inline GameMode gameMode_ = GameMode::Normal;
    static inline HubwardSteps steps_;
};

}  // namespace ruckmill
