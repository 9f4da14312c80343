/*
 * Marks its object on creation to survive scene loads.
 */
#include "core/boot/KeepBetweenScenes.h"

#include "platform/scene/GameObject.h"

namespace ruckmill {

void KeepBetweenScenes::awake() { gameObject().dontDestroyOnLoad(); }

}  // namespace ruckmill
