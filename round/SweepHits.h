// All the hits of one swept query, however many: a crowded swing reaches every body in it. The lists are
// kept between firings and only grow when a crowd outgrows them, so steady play allocates nothing. A death
// while the hits are dealt may fire another shape, so every nesting level has lists of its own.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace ruckmill {

class SweepHits {
public:
    static constexpr size_t FIRST_CAPACITY = 64;
    // Beyond this many hits a query is taken as it is (nearest first), with one log line.
    static constexpr size_t MAX_CAPACITY = size_t{1} << 16;

    // `cast(std::span<eng::RaycastHit>)` runs the query into the list and returns the count; a full list may
    // have left hits out, so the query runs again on a list twice the size until one has room to spare.
    template <typename Cast>
    explicit SweepHits(Cast&& cast) : level_(enter()) {
        Lists& l = *levels()[level_];
        for (;;) {
            count_ = std::clamp(cast(std::span<eng::RaycastHit>(l.hits)), 0, static_cast<int>(l.hits.size()));
            if (static_cast<size_t>(count_) < l.hits.size()) break;
            if (!grow(l)) break;
        }
        for (int i = 0; i < count_; ++i) l.found[i] = l.hits[i].collider;
    }
    ~SweepHits();
    SweepHits(const SweepHits&) = delete;
    SweepHits& operator=(const SweepHits&) = delete;

    int count() const { return count_; }
    // The hits by handle, nearest first: a collider torn down while they are dealt reads as empty.
    std::span<const eng::Handle<eng::Collider>> colliders() const;

private:
    struct Lists {
        std::vector<eng::RaycastHit> hits;
        std::vector<eng::Handle<eng::Collider>> found;
    };
    static std::unique_ptr<Lists> freshLists();
    static std::vector<std::unique_ptr<Lists>>& levels();
    static size_t enter();
    static bool grow(Lists& l);

    static inline size_t depth_ = 0;
    size_t level_;
    int count_ = 0;
};

}  // namespace ruckmill
