// How much of a hit remains at a damage shape's edge, as a percentage.
#pragma once

namespace ruckmill {

enum class FallofType : int {
    Linear0 = 0,
    Linear10 = 10,
    Linear20 = 20,
    Linear30 = 30,
    Linear50 = 50,
    Linear75 = 75,
    Linear90 = 90,
    Constant = 100,
};

}  // namespace ruckmill
