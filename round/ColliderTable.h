// The one result buffer of the sphere queries of every damage shape, emptied at the end of the frame so it
// holds no colliders that may be destroyed later.
#pragma once

#include <array>

#include "platform/math/Vector.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"

namespace ruckmill {

class ColliderTable : public eng::Component {
public:
    static constexpr int SIZE = 100;
    // A shape's own copy of one query's results: a hit can kill a prop whose death fires another query
    // into the shared buffer, so no shape reads the buffer while it deals damage.
    using Results = std::array<eng::Handle<eng::Collider>, SIZE>;

    static inline std::array<eng::Collider*, SIZE> colliders{};
    static inline bool isCleaning = false;
    static inline int clearTarget = 0;
    static inline eng::Handle<ColliderTable> Instance;

    // Fills the shared buffer from slot 0 and copies the results out; returns their count (at most SIZE).
    static int overlapSphere(eng::Vector3 center, float radius, uint32_t layerMask, Results& out);
    // Asks for the slots below the largest count reported since start to be emptied at the end of the frame.
    static void clear(int count);

    void awake() override;
    void onDisable() override;
    void onDestroy() override;

private:
    eng::Routine cleaning();
};

}  // namespace ruckmill
