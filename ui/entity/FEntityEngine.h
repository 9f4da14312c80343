// A fixed pool of logical 2D entities: placed, scaled, coloured and tweened things that may own sprites
// and receive touches through a logic object. Updated before the font and sprite engines each frame.
#pragma once

#include <vector>

#include "platform/math/Math.h"
#include "ui/entity/FEntity.h"
#include "ui/sprite/Q2DSpriteFrame.h"
#include "ui/tween/Tweener.h"

namespace eng {
class Camera;
}

namespace ruckmill {

// Callers refer to entities by plain int ids, and an id is an index into m_entities that counts as
// valid just while that slot's alive flag is set. An id says nothing about which entity it was
// issued for, so drop it once the entity is removed.
class FEntityEngine {
public:
    FEntityEngine(int maxEntityAmount, eng::Camera* camera, int layer);

    int addEntity();
    int addEntity(eng::Vector3 position) { return addEntity(position, false); }
    int addEntity(eng::Vector3 position, bool hasSimplePhysics);
    void removeEntity(int id);
    void setEntityPosition(int id, eng::Vector3 position);
    void setEntityRotation(int id, eng::Vector3 rot);
    void setEntityPhysicalScale(int id, float scale);
    void setEntityVisualScale(int id, float scale);
    void setEntityColor(int id, eng::Color color, bool setAlpha);
    int createEntitySprite(int id, SpriteEngine* engine, eng::Vector3 localPos, Q2DSpriteFrame frame);
    void addEntitySprite(int id, int spriteId, SpriteEngine* engine);
    void initEntityLogic(int id, IEntityLogic* logicObject);
    void initEntityTouchData(int id);
    void setEntityTouchCircle(int id, float radius, bool consumeTouches);
    void setEntityTouchRect(int id, eng::Vector2 dimensions, bool consumeTouches);
    int addEntityTween(int id, TweenProperty property, TweenStyle style, eng::Vector3 startValue, eng::Vector3 endValue,
                       float duration, float delay);
    void removeEntityTweens(int id);
    void removeEntityTween(int id, int tweenId);
    void removeEntityTweensWithProperty(int id, TweenProperty property);
    void update();
    void updateTouches(int id);

    // Dormant helpers.
    void setEntityOrder(int id, float zValue);
    void moveEntity(int id, eng::Vector3 delta);
    void rotateEntity(int id, eng::Vector3 delta);
    void clear();
    // The second argument is a bit position, not a mask: setFlag(0, 3) gives 8. The result is
    // returned and the caller must store it, since the input is passed by value.
    static int setFlag(int value, int flag) { return value | (1 << flag); }
    // Clears one bit and keeps the rest: resetFlag(13, 2) turns binary 1101 into 1001, which is 9.
    static int resetFlag(int value, int flag) { return value & ~(1 << flag); }
    static bool getFlag(int value, int flag) { return (value >> flag) & 1; }

    bool isAlive(int id) const { return live(id); }
    // Indexes without a range or alive check, so test isAlive first. The reference points into the
    // pool's own storage and shows later changes to the slot.
    const FEntity& entity(int id) const { return m_entities[id]; }
    int aliveCount() const { return m_aliveCount; }
    int capacity() const { return m_maxEntities; }
    Tweener& tweener() { return m_tweener; }
    // Swaps the stored pointer and nothing else. The engine does not own the camera, so the caller
    // keeps it alive.
    void setCamera(eng::Camera* camera) { m_camera = camera; }

private:
    // The range test must come before the lookup, because it lets callers pass -1 or a stale, too
    // large id and get false. It relies on m_entities holding at least m_maxEntities elements.
    bool live(int id) const { return id >= 0 && id < m_maxEntities && m_entities[id].alive; }
    void startVisuals(FEntity& e);
    void applyTweens(int id);
    void followVisuals(FEntity& e);

    int m_maxEntities;
    std::vector<FEntity> m_entities;
    std::vector<int> m_freeList;
    int m_freeCount = 0;
    std::vector<int> m_aliveList;
    int m_aliveCount = 0;
    Tweener m_tweener;
    eng::Camera* m_camera = nullptr;
    int m_layer = 0;
    bool m_ignoreZAxis = false;
    bool m_sortByZValue = false;
    std::vector<unsigned> m_visitStamp;
    unsigned m_walk = 0;
};

}  // namespace ruckmill
