/*
 * Each sweep borrows the pair of lists for its nesting level, and the destructor gives the level
 * back. Sweeps must therefore end in the reverse order of their start, as scoped objects do.
 */
#include "round/SweepHits.h"

#include "platform/os/Log.h"

namespace ruckmill {

namespace {
// Swings rarely nest deeper than a death or two; lists for those exist before play starts.
constexpr size_t PREPARED_LEVELS = 4;
}  // namespace

std::unique_ptr<SweepHits::Lists> SweepHits::freshLists() {
    auto lists = std::make_unique<Lists>();
    // Both lists keep the same size, because found is filled by the index of hits.
    lists->hits.resize(FIRST_CAPACITY);
    lists->found.resize(FIRST_CAPACITY);
    return lists;
}

std::vector<std::unique_ptr<SweepHits::Lists>>& SweepHits::levels() {
    // Lists are held by pointer, so they stay put when a nested sweep makes this vector grow while
    // an outer one still refers to its own.
    static std::vector<std::unique_ptr<Lists>> kept = [] {
        std::vector<std::unique_ptr<Lists>> made;
        for (size_t i = 0; i < PREPARED_LEVELS; ++i) made.push_back(freshLists());
        return made;
    }();
    return kept;
}

size_t SweepHits::enter() {
    std::vector<std::unique_ptr<Lists>>& all = levels();
    size_t level = depth_++;
    while (all.size() <= level) all.push_back(freshLists());
    return level;
}

SweepHits::~SweepHits() { --depth_; }

bool SweepHits::grow(Lists& l) {
    size_t now = l.hits.size();
    // Doubling from 64 reaches the limit of 65536 after ten steps.
    if (now >= MAX_CAPACITY) {
        eng::Log::warning("a sweep found more than ", MAX_CAPACITY, " hits; the farthest are left out");
        return false;
    }
    l.hits.resize(now * 2);
    l.found.resize(now * 2);
    return true;
}

std::span<const eng::Handle<eng::Collider>> SweepHits::colliders() const {
    // The view is cut to this sweep's count; entries behind it may be left from an earlier sweep.
    return std::span<const eng::Handle<eng::Collider>>(levels()[level_]->found).first(static_cast<size_t>(count_));
}

}  // namespace ruckmill
