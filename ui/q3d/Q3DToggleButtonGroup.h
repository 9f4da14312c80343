// A radio group of older-family toggles: clicking one puts every other active one back to its rest side.
#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "ui/q3d/ToggleButton3D.h"

namespace ruckmill {

class Q3DToggleButtonGroup : public eng::Component {
public:
    void awake() override { buttons.reserve(10); }
    void onDestroy() override;
    void AddButton(ToggleButton3D* button);
    void RemoveButton(ToggleButton3D* button);

    std::vector<eng::Handle<ToggleButton3D>> buttons;

private:
    void onClicked(Button3D* clicked);
};

}  // namespace ruckmill
