// The real 2D toolkit on the test engine with a core whose one module records every bus event, and
// fingers put down, moved and lifted through the platform's input at points given in UI units.
#pragma once

#include <algorithm>
#include <vector>

#include "content/content.h"
#include "core/GameLayers.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "tests/core/CoreFixture.h"
#include "ui/ui.h"

namespace ruckmill::test {

class EventRecorder : public AbstractModule {
public:
    std::vector<int> ids;
    std::vector<double> times;
    void handleEvent(const PEventPtr& e) override {
        ids.push_back(static_cast<int>(e->m_event));
        times.push_back(eng::Time::timeAsDouble());
    }
};

class WidgetFixture : public CoreFixture {
protected:
    WidgetFixture() {
        content::registerContent(engine().resources());
        eng::GameObject* cam = eng::GameObject::create("Main Camera");
        cam->setTag("MainCamera");
        camera = cam->addComponent<eng::Camera>();
        camera->orthographic = true;
        camera->farClipPlane = 10000.f;
        // The 3D UI's camera at the origin looking along +Z; the core finds it by name.
        eng::GameObject* cam3d = eng::GameObject::create("Main Camera 3D");
        camera3d = cam3d->addComponent<eng::Camera>();
        camera3d->cullingMask = layerMask(GameLayer::Ui3D);
        camera3d->depth = 1.f;
        coreObject = eng::GameObject::create("Hubward");
        // No state entry of its own.
        core = addTestCore(
            coreObject, [this](Hubward& c) { recorder = c.add<EventRecorder>(); }, true);
        se = Q2D::spriteEngine();
        ee = Q2D::entityEngine();
        runFrames(1);
    }
    ~WidgetFixture() override {
        // Widgets give their slots back before the engines go.
        eng::GameObject::destroy(coreObject);
        runFrames(1);
        Q2D::reset();
        Q3D::reset();
        TouchManager3D::reset();
    }

    std::vector<int>& events() { return recorder->ids; }
    eng::Vector2 screenOf(eng::Vector3 ui) const {
        eng::Vector3 s = camera->worldToScreenPoint(ui);
        return {s.x, s.y};
    }
    eng::Vector2 screenOf3D(eng::Vector3 world) const {
        eng::Vector3 s = camera3d->worldToScreenPoint(world);
        return {s.x, s.y};
    }
    eng::InputSystem& input() { return eng::InputSystem::get(); }
    void press(int finger, eng::Vector3 ui) { input().pressContact(finger, screenOf(ui)); }
    void moveTo(int finger, eng::Vector3 ui) { input().moveContact(finger, screenOf(ui)); }
    void lift(int finger, eng::Vector3 ui) { input().releaseContact(finger, screenOf(ui)); }
    // A touch reaches a widget in the frame after it arrived.
    void settle() { runFrames(2); }
    float entityScale(int entity) const { return ee->entity(entity).visualData.scale; }

    eng::Camera* camera = nullptr;
    eng::Camera* camera3d = nullptr;
    eng::GameObject* coreObject = nullptr;
    Hubward* core = nullptr;
    EventRecorder* recorder = nullptr;
    SpriteEngine* se = nullptr;
    FEntityEngine* ee = nullptr;
};

}  // namespace ruckmill::test
