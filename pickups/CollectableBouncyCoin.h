// Stand-in until the coins are built: the doubler switch the round sets.
#pragma once

namespace ruckmill {

class CollectableBouncyCoin {
public:
    static inline bool doubled = false;
    static void setDoubled(bool d) { doubled = d; }
};

}  // namespace ruckmill
