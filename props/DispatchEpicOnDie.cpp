/*
 * Turns a prop's death into one EpicEffect event on Hubward.
 */
#include "props/DispatchEpicOnDie.h"

#include "core/Hubward.h"

namespace ruckmill {

void DispatchEpicOnDie::die() { Hubward::dispatchEvent(std::make_shared<PEventObject>(PEvent::EpicEffect)); }

}  // namespace ruckmill
