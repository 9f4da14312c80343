/*
 * Relays a prop's death: die raises its own PropDying, whose handler raises the shared
 * PropDestroyed with the prop.
 */
#include "props/BaseProp.h"

namespace ruckmill {

void BaseProp::awake() { PropDying.removeThenAdd(this, &BaseProp::onPropDying); }

void BaseProp::onDestroy() { PropDying.remove(this, &BaseProp::onPropDying); }

void BaseProp::die() { PropDying.raise(); }

void BaseProp::onPropDying() { PropDestroyed.raise(this); }

}  // namespace ruckmill
