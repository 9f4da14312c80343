// Development hooks of the original tool set that do nothing in a built game: their key queries answer false
// and their listening operations do nothing.
#pragma once

#include "platform/scene/Component.h"

namespace ruckmill {

class DebugKeys : public eng::Component {
public:
    static bool keyDown(int /*key*/) { return false; }
    static bool keyUp(int /*key*/) { return false; }
    static void listen() {}
};

class TextureOptimizer : public eng::Component {};
class SimulateDevice : public eng::Component {};
class VemoraIcloudDebug : public eng::Component {};
struct DisplayOnlyAttribute {};

}  // namespace ruckmill
