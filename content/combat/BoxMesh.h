// A coloured box mesh on an object: the one drawing helper of the character and weapon builders, kept in
// its own file so the builders need no drawing headers beside the physics ones.
#pragma once

#include "platform/math/Vector.h"

namespace eng {
class GameObject;
}

namespace ruckmill::content {

void addBoxMesh(eng::GameObject& object, const char* name, eng::Vector3 size, eng::Color colour);

}  // namespace ruckmill::content
