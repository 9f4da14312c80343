// The prop types: each decides a prop's layer, score, hit points, death reaction and body. Kept in the core
// because the bus's prop payload names them.
#pragma once

#include <cstdint>

namespace ruckmill {

enum class PropType : int32_t {
    Computer = 0,
    Monitor = 1,
    Copier = 2,
    Server = 3,
    Keyboard = 4,
    Mouse = 5,
    Mousemat = 6,
    Table = 7,
    Cubiclewall = 8,
    Officechair = 9,
    PermanentWall = 10,
    PermanentPillar = 11,
    PermanentFloor = 12,
    FireExtinguisher = 13,
    DestroyableWall = 14,
    WoodChair = 15,
    Watercooler = 16,
    FileCabinet = 17,
    Phone = 18,
    LeatherChair = 19,
    Sofa = 20,
    SnookerTable = 21,
    FancyChair = 22,
    FancyTable = 23,
    Plant = 24,
    Shredder = 25,
    BlackComputer = 26,
    BlackMonitor = 27,
};
constexpr int PROP_TYPE_COUNT = 28;

}  // namespace ruckmill
