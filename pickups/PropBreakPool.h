// The pool of loose break pieces: every piece of every kind is made once at load, parked far outside the
// level, lent out on request and taken back, so wrecking a room creates and destroys nothing.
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

    void awake() override;
    void onDestroy() override;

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
    int queuedCount(std::string_view name) const;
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
    void build();

    static inline eng::Handle<PropBreakPool> instance_;
    std::vector<Pool> pools_;
    eng::Handle<eng::GameObject> poolParent_;
};

}  // namespace ruckmill
