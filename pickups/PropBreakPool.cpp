/*
 * Lends ready-made break pieces by name and takes them back, with one ring queue for each row of
 * the size table. The queues are filled in slices by buildSome; borrowing, returning and counting
 * first finish whatever is still unbuilt. A loan takes the piece at the head, moves it and
 * activates it, and a return stops it, deactivates it and queues it at the tail. Pieces with the
 * circular tag are queued again at the moment they are lent, so the oldest is reused while still
 * in play.
 */
#include "pickups/PropBreakPool.h"

#include "core/lifetime/DestroyOnBecameHidden.h"
#include "core/lifetime/DestroyOnPrepareScene.h"
#include "core/lifetime/DestroyThisTimed.h"
#include "pickups/ReturnToPoolOnBecameHidden.h"
#include "pickups/ReturnToPoolOnPrepareScene.h"
#include "pickups/ReturnToPoolTimed.h"
#include "platform/app/FrameActivity.h"
#include "platform/os/Log.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/resources/Resources.h"

namespace ruckmill {
namespace {

// A pooled piece is only ever taken back, so the copy's own removal rules go wherever they sit in its tree.
template <typename T>
void dropAll(eng::GameObject& piece, std::vector<T*>& scratch) {
    scratch.clear();
    piece.getComponentsInChildren<T>(scratch, true);
    for (T* c : scratch) eng::GameObject::destroy(c);
}

}  // namespace

bool PropBreakPool::Pool::push(eng::GameObject* piece) {
    // Also covers a pool without slots, which would otherwise reach the modulo by zero below.
    if (size == ring.size()) return false;
    // The tail is worked out from head and size: with 4 slots, head 3 and size 2, the piece goes
    // into slot 1.
    ring[(head + size) % ring.size()] = piece;
    ++size;
    return true;
}

eng::GameObject* PropBreakPool::Pool::pop() {
    // Pieces destroyed from outside leave empty slots; they are skipped, never lent.
    while (size > 0) {
        eng::GameObject* piece = ring[head].get();
        ring[head].reset();
        head = (head + 1) % ring.size();
        --size;
        if (piece && !piece->isMarkedForDestroy()) return piece;
    }
    return nullptr;
}

bool PropBreakPool::Pool::holds(const eng::GameObject* piece) const {
    for (size_t i = 0; i < size; ++i)
        if (ring[(head + i) % ring.size()].get() == piece) return true;
    return false;
}

void PropBreakPool::awake() {
    instance_ = this;
    eng::GameObject* parent = eng::GameObject::create("BreakPool");
    parent->transform().setPosition(storagePosition);
    poolParent_ = parent;
    pools_.clear();
    // Table rows come first and in table order, because buildSome uses one index for both the row
    // and its pool.
    pools_.reserve(BREAK_POOL_SIZES.size());
    for (const BreakPoolSize& row : BREAK_POOL_SIZES) {
        Pool& pool = pools_.emplace_back();
        pool.name = row.name;
        pool.ring.resize(static_cast<size_t>(row.count));
    }
    nextRow_ = 0;
    madeInRow_ = 0;
    missing_ = 0;
    firstMissing_.clear();
}

void PropBreakPool::onDestroy() {
    // A newer pool may already have taken the place; only the current one clears it.
    if (instance_.get() == this) instance_.reset();
}

void PropBreakPool::buildSome(int pieces) {
    if (built()) return;
    eng::FrameActivity::note();  // a loading frame, never a quiet one
    eng::GameObject* parent = poolParent_.get();
    std::string path;
    std::vector<DestroyOnPrepareScene*> onPrepare;
    std::vector<DestroyOnBecameHidden*> onHidden;
    std::vector<DestroyThisTimed*> timed;
    // Progress lives in nextRow_ and madeInRow_, so a call resumes where the last one stopped.
    // With 10 pieces to make and rows of 4 and 8, the first row is completed and the second stops
    // at 6; the next call goes on from there. A negative count never reaches 0 and so makes all
    // the rest.
    for (; nextRow_ < BREAK_POOL_SIZES.size() && pieces != 0; ++nextRow_, madeInRow_ = 0) {
        const BreakPoolSize& row = BREAK_POOL_SIZES[nextRow_];
        Pool& pool = pools_[nextRow_];
        if (madeInRow_ == 0) {
            path.assign(poolsPath).append(row.name);
            if (!eng::Resources::registry().exists(path)) {
                if (missing_++ == 0) firstMissing_ = path;
                // A row without a template uses up none of the frame's share; its source stays
                // unset, which borrow answers with null.
                continue;
            }
            pool.source = eng::Resources::load(path);
        }
        for (; madeInRow_ < row.count && pieces != 0; ++madeInRow_, --pieces) {
            eng::GameObject* piece =
                parent ? eng::Resources::instantiate(pool.source, storagePosition, eng::Quaternion::identity())
                       : nullptr;
            if (!piece) {
                // Counts the row as complete; otherwise the next call would come back to the same
                // row and try again. The pool is merely shorter.
                madeInRow_ = row.count;
                break;
            }
            // returnToPool finds the pool by this name, so a pooled piece must keep it.
            piece->setName(pool.name);
            piece->transform().setParent(&parent->transform());
            // Has to be asked before dropAll removes the timed component, since it decides how the
            // piece finds its way back.
            if (piece->getComponent<DestroyThisTimed>()) {
                piece->addComponent<ReturnToPoolTimed>();
            } else {
                piece->addComponent<ReturnToPoolOnBecameHidden>();
                piece->addComponent<ReturnToPoolOnPrepareScene>();
            }
            // Its body is made now, so a first loan in play has nothing left to set up; parked one by one,
            // the copies never lie in the world together at the parking spot.
            eng::Physics::syncTransforms();
            // Whatever kick the piece's own parts gave it on waking is not kept for its first loan.
            if (auto* body = piece->getComponent<eng::Rigidbody>()) {
                body->setVelocity(eng::Vector3::zero());
                body->setAngularVelocity(eng::Vector3::zero());
            }
            piece->setActive(false);
            dropAll(*piece, onPrepare);
            dropAll(*piece, onHidden);
            dropAll(*piece, timed);
            pool.push(piece);
        }
        if (madeInRow_ < row.count) return;  // this frame's share is made; the row goes on next time
    }
    if (built() && missing_ > 0)
        eng::Log::warning(missing_, " break kinds have no template (the first is \"", firstMissing_,
                          "\"); borrowing them gives nothing");
}

PropBreakPool::Pool* PropBreakPool::find(std::string_view name) {
    for (Pool& p : pools_)
        if (p.name == name) return &p;
    return nullptr;
}

const PropBreakPool::Pool* PropBreakPool::find(std::string_view name) const {
    for (const Pool& p : pools_)
        if (p.name == name) return &p;
    return nullptr;
}

std::string_view PropBreakPool::breakToName(Break kind) {
    int i = static_cast<int>(kind);
    // The enum value is the row's index, so the enum and the size table must keep the same order.
    // An empty name makes borrow give null.
    if (i < 0 || i >= BREAK_KIND_COUNT) return {};
    return BREAK_POOL_SIZES[static_cast<size_t>(i)].name;
}

bool PropBreakPool::fileTemplateAs(std::string_view piece, std::string_view name) {
    eng::Template* source = eng::Resources::load(std::string(poolsPath) + std::string(piece));
    if (!source) return false;
    // A known name only has its source replaced; its queue is left alone.
    if (Pool* existing = find(name)) {
        existing->source = source;
        return true;
    }
    // Filed without ring slots, so it never holds a piece and each loan from it is a fresh copy.
    // It goes after the table's rows, whose indices must not shift.
    Pool filed;
    filed.name = std::string(name);
    filed.source = source;
    pools_.push_back(std::move(filed));
    return true;
}

eng::GameObject* PropBreakPool::borrow(Break kind, eng::Vector3 position, eng::Quaternion rotation) {
    std::string_view name = breakToName(kind);
    if (name.empty()) return nullptr;
    return borrow(name, position, rotation);
}

eng::GameObject* PropBreakPool::borrow(std::string_view name, eng::Vector3 position, eng::Quaternion rotation) {
    PropBreakPool* self = instance();
    if (!self) return nullptr;
    self->finishBuilding();
    Pool* pool = self->find(name);
    if (!pool || !pool->source) return nullptr;
    eng::GameObject* piece = pool->pop();
    if (!piece) {
        // Ran dry: a copy that lives by the template's own rules keeps play going.
        return eng::Resources::instantiate(pool->source, position, rotation);
    }
    // Placed before it is activated, so it does not come alive at the spot where it was last
    // parked.
    piece->transform().setPositionAndRotation(position, rotation);
    piece->setActive(true);
    // There is room, as pop has just freed a slot. With 3 such pieces, the fourth loan takes the
    // first one again from wherever it is.
    if (piece->compareTag(cirularBufferString)) pool->push(piece);
    return piece;
}

void PropBreakPool::returnToPool(eng::GameObject* piece) {
    if (!piece) return;
    if (auto* body = piece->getComponent<eng::Rigidbody>()) {
        body->setVelocity(eng::Vector3::zero());
        body->setAngularVelocity(eng::Vector3::zero());
    }
    piece->setActive(false);
    PropBreakPool* self = instance();
    // The piece is parked even when no pool exists. A circular piece already got its place in the
    // queue when it was lent.
    if (!self || piece->compareTag(cirularBufferString)) return;
    self->finishBuilding();
    Pool* pool = self->find(piece->name());
    // Queued once however often it is given back, so no piece is ever lent twice.
    if (!pool || pool->holds(piece)) return;
    if (!pool->push(piece))
        eng::Log::warning("the pool \"", pool->name, "\" is full; the piece \"", piece->name(), "\" stays parked");
}

// Counts filled slots, which include circular pieces still in play and pieces destroyed from
// outside that pop has not yet skipped. An unknown name counts 0.
int PropBreakPool::queuedCount(std::string_view name) {
    finishBuilding();
    const Pool* p = find(name);
    return p ? static_cast<int>(p->size) : 0;
}

}  // namespace ruckmill
