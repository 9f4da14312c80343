// Development: where the 3D UI's touchable widgets sit on the screen, for writing touch scripts. Every few
// frames the screen is sampled with the 3D touch table's own ray cast; when the widgets hit or their boxes
// change, one line per widget is printed: its name, the pixel box (from the bottom left) a touch hits it in and
// a point inside. The 2D widgets are listed with their touch areas as the 2D touch table tests them.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace eng {
class Engine;
}

namespace ruckmill {

void traceWidgets(eng::Engine& engine, std::ostream& out);
// The touchable widgets on the screen now, each with a point (from the bottom left) that hits it; the 3D ones
// sampled every `samplePixels` pixels.
struct WidgetSpot {
    std::string name;
    int x = 0, y = 0;
};
std::vector<WidgetSpot> findWidgets(int samplePixels);
// One line whenever the round's character mounts another weapon or hat (or loses them), or its view changes
// between first and third person.
void traceOutfit(eng::Engine& engine, std::ostream& out);
// One line per menu visit: its frames' cost, heap allocations (also over its quiet frames) and the peak memory.
void benchMenus(eng::Engine& engine, std::ostream& out);

}  // namespace ruckmill
