// The scene's layers: 32 of them, and the hidden one that neither drawing nor physics sees.
#pragma once

namespace eng {

constexpr int LAYER_COUNT = 32;
// Objects on this layer are never drawn, never become visible, and are out of the simulation and every
// query until they move off it.
constexpr int HIDDEN_LAYER = 31;

}  // namespace eng
