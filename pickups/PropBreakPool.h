// The pool of loose break pieces: every piece of every kind is made once while the round loads, parked far
// outside the level, lent out on request and taken back, so wrecking a room creates and destroys nothing. The
// round's load makes them a share a frame; anything that needs the pool before it is full finishes it there
// and then.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "pickups/Break.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace eng {
class Template;
}

namespace ruckmill {

class PropBreakPool : public eng::Component {
public:
    static constexpr eng::Vector3 storagePosition{-9999.f, -9999.f, -9999.f};
    static constexpr std::string_view poolsPath = "Breaks/";
    static constexpr std::string_view cirularBufferString = "CiruclarBuffered";

    // Pieces made in one loading frame while the pool fills, so they spread over the frames after the load's.
    static constexpr int piecesPerFrame = 120;

    void awake() override;
    void onDestroy() override;

    // Makes up to `pieces` more pieces (all that are missing when negative), kind by kind in table order.
    void buildSome(int pieces);
    // Makes every piece still missing now.
    void finishBuilding() { buildSome(-1); }
    bool built() const { return nextRow_ >= BREAK_POOL_SIZES.size(); }

    static PropBreakPool* instance() { return instance_.get(); }
    // A parked piece moved to the pose and shown, a fresh unpooled copy when the kind ran dry, or none.
    static eng::GameObject* borrow(Break kind, eng::Vector3 position, eng::Quaternion rotation);
    static eng::GameObject* borrow(std::string_view name, eng::Vector3 position, eng::Quaternion rotation);
    static void returnToPool(eng::GameObject* piece);
    static std::string_view breakToName(Break kind);
    // Loads the piece template "Breaks/<piece>" and files it under `name`, with no parked copies of its own,
    // so borrowing that name gives fresh copies. False (with a log line) when the template is missing.
    bool fileTemplateAs(std::string_view piece, std::string_view name);

    // Pieces waiting in a kind's queue (tagged kinds keep all of theirs queued).
    int queuedCount(std::string_view name);
    eng::GameObject* poolParent() const { return poolParent_.get(); }

private:
    // A first-in-first-out ring with room for the kind's whole pool, so lending and taking back never allocate.
    struct Pool {
        std::string name;
        eng::Template* source = nullptr;
        std::vector<eng::Handle<eng::GameObject>> ring;
        size_t head = 0;
        size_t size = 0;
        bool push(eng::GameObject* piece);
        eng::GameObject* pop();
        bool holds(const eng::GameObject* piece) const;
    };

    Pool* find(std::string_view name);
    const Pool* find(std::string_view name) const;
    static inline eng::Handle<PropBreakPool> instance_;
    std::vector<Pool> pools_;
    eng::Handle<eng::GameObject> poolParent_;
    size_t nextRow_ = 0;  // the first kind not yet full
    int madeInRow_ = 0;
    int missing_ = 0;
    std::string firstMissing_;
};

}  // namespace ruckmill
