// A static scene for measuring the engine alone: objects with an update hook and a waiting routine each.
#pragma once

namespace ruckmill {

void buildBenchScene(int objects);

}  // namespace ruckmill
