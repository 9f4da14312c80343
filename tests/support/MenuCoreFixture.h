// The core fixture as the menu tests use it: the game's content, the 2D camera and (unless asked otherwise)
// the 3D one, a started core with the test's modules and an event probe after them, and the screen layers
// cleared again when the core goes.
#pragma once

#include <functional>
#include <memory>

#include "content/content.h"
#include "core/core.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "tests/core/CoreFixture.h"
#include "tests/support/TestCore.h"
#include "ui/ui.h"

namespace ruckmill::test {

class MenuCoreFixture : public CoreFixture {
protected:
    enum class Camera3D { None, Perspective, Orthographic };

    explicit MenuCoreFixture(Camera3D camera3D = Camera3D::Perspective, bool withContent = true) {
        if (withContent) content::registerContent(engine().resources());
        eng::GameObject* cam = eng::GameObject::create("Main Camera");
        cam->setTag("MainCamera");
        cam->addComponent<eng::Camera>()->orthographic = true;
        if (camera3D != Camera3D::None)
            eng::GameObject::create("Main Camera 3D")->addComponent<eng::Camera>()->orthographic =
                camera3D == Camera3D::Orthographic;
    }
    ~MenuCoreFixture() override {
        if (coreObject) eng::GameObject::destroy(coreObject);
        runFrames(1);
        Q2D::reset();
        Q3D::reset();
        TouchManager3D::reset();
    }

    // Only places the core; a test that must save something before the core's first frame runs it itself.
    Hubward* placeCore(const std::function<void(Hubward&)>& addModules) {
        coreObject = eng::GameObject::create("Hubward");
        hub = addTestCore(
            coreObject,
            [this, addModules](Hubward& h) {
                addModules(h);
                probe = h.add<Probe>();
            },
            true);
        return hub;
    }
    Hubward* buildCore(const std::function<void(Hubward&)>& addModules) {
        placeCore(addModules);
        runFrames(1);
        return hub;
    }

    void send(PEvent id) { Hubward::dispatchEvent(std::make_shared<PEventObject>(id)); }
    int count(PEvent id) const {
        int n = 0;
        for (const auto& e : probe->received) n += e->m_event == id;
        return n;
    }

    eng::GameObject* coreObject = nullptr;
    Hubward* hub = nullptr;
    Probe* probe = nullptr;
};

}  // namespace ruckmill::test
