// The one layer both drawing and physics treat specially.
#pragma once

namespace eng {

// Objects on this layer are never drawn, never become visible, and are out of the simulation and every
// query until they move off it.
constexpr int HIDDEN_LAYER = 31;

}  // namespace eng
