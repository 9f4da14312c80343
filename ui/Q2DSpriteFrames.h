// Stand-in until the frame table is built: the set-up call the core makes.
#pragma once

namespace ruckmill {

class Q2DSpriteFrames {
public:
    static constexpr int LOGO_FRAME = 12;
    static void setFrames() {}
};

}  // namespace ruckmill
