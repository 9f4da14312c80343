/*
 * Passes the core's set-up and per-frame UI steps on to the static 2D and 3D toolkits, which hold
 * all the state; nothing is kept here.
 */
#include "ui/ScreenUiSteps.h"

#include "core/GameLayers.h"
#include "core/boot/TheDevice.h"
#include "platform/render/Camera.h"
#include "ui/q2d/Q2D.h"
#include "ui/q2d/Q2DSpriteFrames.h"
#include "ui/q3d/Q3D.h"
#include "ui/q3d/TouchManager3D.h"
#include "ui/touch/TouchManager2D.h"

namespace ruckmill {

void setUpScreenUi() {
    eng::Camera* mainCamera = eng::Camera::main();
    const int ui2D = layerNumber(GameLayer::Ui2D);
    Q2D::setEntityEngine(500, mainCamera, ui2D);
    Q2D::setSpriteEngine("UI/MenuAtlasNew", mainCamera, ui2D, 300, 2048, 1024);
    // Only tier 3 gets the full font folder; every other value falls back to the low one.
    Q2D::setFontEngine(TheDevice::performanceTier == 3 ? "Font" : "Font-low", 500, mainCamera, ui2D);
    Q2D::setResources("Q2D");
    Q2DSpriteFrames::setFrames();
}

void setUpWorldUi(eng::Camera* ui3DCamera) {
    Q3D::setCamera(ui3DCamera);
    Q3D::setResources("Q3D");
    // The mask is set after the reset, so nothing the reset does can undo it.
    TouchManager3D::reset();
    TouchManager3D::uiLayerMask = layerMask(GameLayer::Ui3D);
}

void updateUiToolkits() {
    Q2D::update();
    Q3D::update();
}

void refillTouchTables() {
    TouchManager2D::update();
    TouchManager3D::update();
}

}  // namespace ruckmill
