// What every 3D UI element can do: play its exit and go.
#pragma once

namespace ruckmill {

class Q3DEntity {
public:
    virtual ~Q3DEntity() = default;
    virtual void destroy() = 0;
};

}  // namespace ruckmill
