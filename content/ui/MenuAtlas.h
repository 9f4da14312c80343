// The menu atlas, painted by code: one clean icon or panel per frame of the frame table.
#pragma once

#include "content/paint/Canvas.h"

namespace ruckmill::content {

constexpr int MENU_ATLAS_WIDTH = 2048;
constexpr int MENU_ATLAS_HEIGHT = 1024;
// Transparent border inside each frame, so that neighbours never bleed into each other.
constexpr int MENU_ATLAS_MARGIN = 3;

Canvas paintMenuAtlas();

// Where a frame's picture lies in the texture: frames below the bottom edge are read with repeat
// wrap, which samples them from the top rows.
struct PixelRect {
    int x, y, w, h;
};
PixelRect texturePlaceOfFrame(int frameId);

}  // namespace ruckmill::content
