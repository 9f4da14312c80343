// The UI toolkits' part in the core object's life: their set-up when the core is created and their work at
// the start of every frame. The game hands these to the core, which calls them in its own order.
#pragma once

namespace eng {
class Camera;
}

namespace ruckmill {

// The 2D engines (entities, sprites, fonts by tier), their widget templates and the atlas frames.
void setUpScreenUi();
// The in-world 3D UI on its own camera, which answers touches on its layer only.
void setUpWorldUi(eng::Camera* ui3DCamera);
// The 2D UI, then the 3D UI.
void updateUiToolkits();
// The 2D touch table first, then the 3D one.
void refillTouchTables();

}  // namespace ruckmill
