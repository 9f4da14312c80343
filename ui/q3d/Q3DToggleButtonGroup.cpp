/*
 * Subscribes to its members' clicks and sets the others back to true when one is clicked. Members
 * are held by handle, so one destroyed on its own is simply skipped.
 */
#include "ui/q3d/Q3DToggleButtonGroup.h"

#include <algorithm>

namespace ruckmill {

void Q3DToggleButtonGroup::AddButton(ToggleButton3D* button) {
    if (!button) return;
    // Removing first keeps a single subscription when a button is added twice.
    button->buttonClicked.removeThenAdd(this, &Q3DToggleButtonGroup::onClicked);
    if (std::find(buttons.begin(), buttons.end(), eng::Handle<ToggleButton3D>(button)) == buttons.end())
        buttons.emplace_back(button);
}

void Q3DToggleButtonGroup::RemoveButton(ToggleButton3D* button) {
    if (!button) return;
    button->buttonClicked.remove(this, &Q3DToggleButtonGroup::onClicked);
    buttons.erase(std::remove(buttons.begin(), buttons.end(), eng::Handle<ToggleButton3D>(button)), buttons.end());
}

void Q3DToggleButtonGroup::onClicked(Button3D* clicked) {
    for (auto& h : buttons) {
        ToggleButton3D* b = h.get();
        if (!b || b == clicked || b->toggle) continue;
        b->toggle = true;
        // Raised directly, so listeners hear of the change but no bus event is posted for it.
        b->buttonToggled.raise(true);
    }
}

void Q3DToggleButtonGroup::onDestroy() {
    // Buttons that outlive the group must not call back into it.
    for (auto& h : buttons)
        if (ToggleButton3D* b = h.get()) b->buttonClicked.remove(this, &Q3DToggleButtonGroup::onClicked);
    buttons.clear();
}

}  // namespace ruckmill
