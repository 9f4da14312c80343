/*
 * Maps ids to live objects through one process-wide slot table. Constructing an Object takes a
 * slot and unregistering it empties that slot; the generation moves on at removal, which cuts off
 * ids handed out earlier.
 */
#include "platform/scene/Object.h"

#include <vector>

namespace eng {
namespace {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};
std::vector<Slot>& slots() {
    static std::vector<Slot> s(1);  // slot 0 stays empty
    return s;
}
std::vector<uint32_t>& freeSlots() {
    static std::vector<uint32_t> f;
    return f;
}
uint32_t g_live = 0;
}  // namespace

// Takes the most recently freed slot first: after slot 5 at generation 1 is removed, the next
// object gets {5, 2}, while {5, 1} finds nothing.
ObjectId ObjectRegistry::add(Object* object) {
    auto& s = slots();
    auto& f = freeSlots();
    uint32_t index;
    if (!f.empty()) {
        index = f.back();
        f.pop_back();
    } else {
        index = static_cast<uint32_t>(s.size());
        s.push_back({});
        // Every slot may come free at once: the free list grows here, with the objects, never in a removal.
        if (f.capacity() < s.capacity()) f.reserve(s.capacity());
    }
    s[index].object = object;
    ++g_live;
    return {index, s[index].generation};
}

void ObjectRegistry::remove(ObjectId id) {
    auto& s = slots();
    // A second removal of the same id stops here, so the destructor may follow an earlier
    // unregister().
    if (id.index == 0 || id.index >= s.size() || s[id.index].generation != id.generation) return;
    s[id.index].object = nullptr;
    // Wrapping past the largest value skips 0, which is kept for ids that name nothing.
    if (++s[id.index].generation == 0) s[id.index].generation = 1;
    freeSlots().push_back(id.index);
    --g_live;
}

Object* ObjectRegistry::get(ObjectId id) {
    auto& s = slots();
    if (id.generation == 0 || id.index >= s.size()) return nullptr;
    const Slot& slot = s[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

uint32_t ObjectRegistry::liveCount() { return g_live; }

Object::Object() : id_(ObjectRegistry::add(this)) {}
Object::~Object() { unregister(); }
void Object::unregister() { ObjectRegistry::remove(id_); }

}  // namespace eng
