// How the game is put together: the steps the core object is handed (the props' sound gate, the UI toolkits)
// and the modules in their fixed order, which is also the order of every delivery on the bus.
#pragma once

#include "core/Hubward.h"

namespace ruckmill {

HubwardSteps gameCoreSteps();
void addGameModules(Hubward& core);

}  // namespace ruckmill
