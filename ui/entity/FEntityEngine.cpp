/*
 * Runs a fixed pool of 2D entities, where an id is a slot holding position, tweens, touch area,
 * sprites and a link to a logic object. Position changes are only recorded; update sorts if asked,
 * advances the tweens, then walks the alive list from its end, sending touches to logic objects
 * and moving visuals to their entities. Sprites hang on one invisible anchor per sprite engine.
 * Handlers may remove entities during the walk, so the code checks again after calling them. Ids
 * are reused after removal.
 */
#include "ui/entity/FEntityEngine.h"

#include <algorithm>

#include "core/Hubward.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "ui/entity/BasicEntity.h"
#include "ui/entity/IEntityLogic.h"
#include "ui/sprite/SpriteEngine.h"
#include "ui/touch/TouchManager2D.h"

namespace ruckmill {

using eng::Color;
using eng::Vector2;
using eng::Vector3;

// Drops the entity only: the logic object itself lives on and still holds the old id.
void BasicEntity::destroy() {
    if (m_entityEngine) m_entityEngine->removeEntity(m_entityId);
}

// Members are initialised in the order of their declaration, so m_maxEntities has to be declared
// before the vectors sized from it. A negative amount gives an empty pool, where addEntity returns
// -1. The tween pool is shared and allows two per entity on average.
FEntityEngine::FEntityEngine(int maxEntityAmount, eng::Camera* camera, int layer)
    : m_maxEntities(std::max(0, maxEntityAmount)),
      m_entities(m_maxEntities),
      m_freeList(m_maxEntities),
      m_aliveList(m_maxEntities, -1),
      m_tweener(2 * m_maxEntities),
      m_camera(camera),
      m_layer(layer),
      m_visitStamp(m_maxEntities, 0) {
    for (int i = 0; i < m_maxEntities; ++i) m_freeList[i] = i;
    m_freeCount = m_maxEntities;
}

// The free list is a stack: in a fresh pool of 100 the first id is 99, and the id removed last is
// handed out first. Clearing the flags is enough for touch and visual data, since
// initEntityTouchData and startVisuals reset those records before they are used again.
int FEntityEngine::addEntity() {
    if (m_freeCount <= 0) return -1;
    int id = m_freeList[--m_freeCount];
    FEntity& e = m_entities[id];
    e.alive = true;
    e.hasLogicObject = e.hasSimplePhysicsData = e.hasSimpleCollisionData = e.hasVisualData = e.hasTouchData = false;
    e.logicObject = nullptr;
    e.scale = 1.f;
    e.rotation = Vector3{};
    e.position = Vector3{};
    e.zValue = 0.f;
    m_aliveList[m_aliveCount++] = id;
    return id;
}

int FEntityEngine::addEntity(Vector3 position, bool hasSimplePhysics) {
    int id = addEntity();
    if (id < 0) return -1;
    if (hasSimplePhysics) {
        m_entities[id].hasSimplePhysicsData = true;
        m_entities[id].simplePhysicsData = FPhysicsData{};
    }
    m_entities[id].position = position;
    return id;
}

// The logic object is unlinked without being told, so its owner must forget the id itself, as
// ControllerJoystick::disable does. Otherwise the id may soon name another entity.
void FEntityEngine::removeEntity(int id) {
    if (!live(id)) return;
    FEntity& e = m_entities[id];
    e.alive = false;
    m_freeList[m_freeCount++] = id;
    for (int i = 0; i < m_aliveCount; ++i) {
        if (m_aliveList[i] != id) continue;
        // Shifting, rather than swapping in the last id, keeps the order that update relies on for
        // touch priority.
        for (int k = i; k + 1 < m_aliveCount; ++k) m_aliveList[k] = m_aliveList[k + 1];
        m_aliveList[--m_aliveCount] = -1;
        break;
    }
    removeEntityTweens(id);
    e.logicObject = nullptr;
    if (e.hasVisualData) {
        FVisualData& v = e.visualData;
        // Removing the anchor takes the sprites attached to it along.
        for (int i = 0; i < v.anchorCount; ++i)
            if (v.anchorList[i].engine) v.anchorList[i].engine->removeSprite(v.anchorList[i].anchorId);
        v.anchorCount = 0;
        if (v.hasSceneObject)
            if (eng::GameObject* g = v.sceneObject.get()) eng::GameObject::destroy(g);
    }
}

// Sprites follow in the next followVisuals, so several moves between updates cost one sprite move.
void FEntityEngine::setEntityPosition(int id, Vector3 position) {
    if (live(id)) m_entities[id].position = position;
}

void FEntityEngine::setEntityRotation(int id, Vector3 rot) {
    if (!live(id)) return;
    FEntity& e = m_entities[id];
    if (e.rotation == rot) return;
    e.rotation = rot;
    if (!e.hasVisualData) return;
    for (int i = 0; i < e.visualData.anchorCount; ++i) {
        auto& a = e.visualData.anchorList[i];
        a.engine->setSpriteChildRotation(a.anchorId, rot);
        a.engine->setSpriteRotation(a.anchorId, rot);
    }
    if (eng::GameObject* g = e.visualData.sceneObject.get()) g->transform().setRotation(eng::Quaternion::euler(rot));
}

// Without visuals nothing is stored, and startVisuals later begins at 1;
// ControllerJoystick::createEntity relies on this.
void FEntityEngine::setEntityVisualScale(int id, float scale) {
    if (!live(id) || !m_entities[id].hasVisualData) return;
    FEntity& e = m_entities[id];
    e.visualData.scale = scale;
    // Physical scale 2 and visual scale 0.5 give 1 for the sprites; a scene object with an initial
    // scale of 1.5 then gets 1.5.
    float s = e.scale * scale;
    for (int i = 0; i < e.visualData.anchorCount; ++i) {
        auto& a = e.visualData.anchorList[i];
        a.engine->setSpriteChildScale(a.anchorId, s);
        a.engine->setSpriteScale(a.anchorId, s);
    }
    if (eng::GameObject* g = e.visualData.sceneObject.get()) {
        float k = s * e.visualData.sceneObjectInitialScale;
        g->transform().setLocalScale({k, k, k});
    }
}

// The value is kept even without visuals because updateTouches sizes the touch area with it.
// Reapplying the visual scale brings the product on the sprites up to date.
void FEntityEngine::setEntityPhysicalScale(int id, float scale) {
    if (!live(id)) return;
    m_entities[id].scale = scale;
    if (m_entities[id].hasVisualData) setEntityVisualScale(id, m_entities[id].visualData.scale);
}

void FEntityEngine::setEntityColor(int id, Color color, bool setAlpha) {
    if (!live(id)) return;
    FEntity& e = m_entities[id];
    // Stored before the check for visuals. With setAlpha false the stored alpha is kept, so an rgb
    // tween and an alpha tween can run side by side.
    Color& stored = e.visualData.color;
    stored.r = color.r;
    stored.g = color.g;
    stored.b = color.b;
    if (setAlpha) stored.a = color.a;
    if (!e.hasVisualData) return;
    for (int i = 0; i < e.visualData.anchorCount; ++i) {
        auto& a = e.visualData.anchorList[i];
        a.engine->setSpriteColor(a.anchorId, color, setAlpha);
    }
}

// Clears what the slot's former entity left behind. It takes effect once per life of an entity,
// because addEntity resets the flag.
void FEntityEngine::startVisuals(FEntity& e) {
    if (e.hasVisualData) return;
    e.hasVisualData = true;
    e.visualData.scale = 1.f;
    e.visualData.sceneObjectInitialScale = 1.f;
    e.visualData.anchorCount = 0;
    e.visualData.hasSceneObject = false;
    e.visualData.sceneObject.reset();
}

int FEntityEngine::createEntitySprite(int id, SpriteEngine* engine, Vector3 localPos, Q2DSpriteFrame frame) {
    if (!live(id) || !engine) return -1;
    int sprite = engine->addSprite(m_entities[id].position, frame);
    if (sprite < 0) return -1;
    addEntitySprite(id, sprite, engine);
    // The local position is set after attaching, since it is meant relative to the anchor that has
    // just become the parent.
    engine->setSpritePosition(sprite, localPos, true);
    return sprite;
}

// The first sprite from an engine creates an anchor at the entity's position; later ones from the
// same engine become children of that anchor. Moving one anchor thus moves them all.
void FEntityEngine::addEntitySprite(int id, int spriteId, SpriteEngine* engine) {
    if (!live(id) || !engine || !engine->isAlive(spriteId)) return;
    FEntity& e = m_entities[id];
    startVisuals(e);
    FVisualData& v = e.visualData;
    // Grows before a slot is needed: five anchors in five slots make room for seven.
    if (v.anchorCount >= static_cast<int>(v.anchorList.size())) v.anchorList.resize(v.anchorCount + 2);
    for (int i = 0; i < v.anchorCount; ++i) {
        if (v.anchorList[i].engine != engine) continue;
        engine->addChildToSprite(v.anchorList[i].anchorId, spriteId, true, true, true, true);
        engine->setSpriteBillboarding(spriteId, false);
        return;
    }
    int anchor = engine->addSprite(e.position, Q2DSpriteFrame(0, 0, 0, 0));
    if (anchor < 0) return;  // the sprite stays a root outside the entity
    engine->setSpriteVisibility(anchor, false, false);
    engine->setSpriteBillboarding(anchor, false);
    v.anchorList[v.anchorCount++] = FEntityAnchorSprite{anchor, engine};
    engine->addChildToSprite(anchor, spriteId, true, true, true, true);
    engine->setSpriteBillboarding(spriteId, false);
}

// Links both ways, but the engine does not own the object: it must outlive the entity or remove it
// first, as the joystick's destructor does. Null detaches the logic and leaves the entity alive.
void FEntityEngine::initEntityLogic(int id, IEntityLogic* logicObject) {
    if (!live(id)) return;
    m_entities[id].hasLogicObject = logicObject != nullptr;
    m_entities[id].logicObject = logicObject;
    if (logicObject) {
        logicObject->setEntityId(id);
        logicObject->setEntityEngine(this);
    }
}

// Resets the whole record, including the finger that holds the entity.
void FEntityEngine::initEntityTouchData(int id) {
    if (!live(id)) return;
    m_entities[id].hasTouchData = true;
    m_entities[id].touchData = TouchData{};
}

// Existing touch data is kept, so resizing during a press does not lose the owning finger.
void FEntityEngine::setEntityTouchCircle(int id, float radius, bool consumeTouches) {
    if (!live(id)) return;
    if (!m_entities[id].hasTouchData) initEntityTouchData(id);
    TouchData& t = m_entities[id].touchData;
    // Converted when set: a radius of 60 at a screen factor of 0.5 is stored as 30, and a later
    // change of the factor does not alter it.
    t.radius = radius * Hubward::screenScaleFactor;
    t.dimensions = Vector2{};
    t.consumeTouches = consumeTouches;
}

void FEntityEngine::setEntityTouchRect(int id, Vector2 dimensions, bool consumeTouches) {
    if (!live(id)) return;
    if (!m_entities[id].hasTouchData) initEntityTouchData(id);
    TouchData& t = m_entities[id].touchData;
    t.dimensions = dimensions;
    // A zero radius is what makes updateTouches test the rectangle.
    t.radius = 0.f;
    t.consumeTouches = consumeTouches;
}

// The tween's value reaches the entity in update. Links are kept in the order they were added, and
// where two drive the same property the later one has the last word. Returns -1 if the entity is
// dead or no tween could be had.
int FEntityEngine::addEntityTween(int id, TweenProperty property, TweenStyle style, Vector3 startValue,
                                  Vector3 endValue, float duration, float delay) {
    if (!live(id)) return -1;
    int tid = m_tweener.addTween(style, startValue, endValue, duration, delay);
    if (tid < 0) return -1;
    FEntity& e = m_entities[id];
    if (e.tweens.empty())
        e.tweens.resize(5);
    else if (e.tweenAmount >= static_cast<int>(e.tweens.size()))
        e.tweens.resize(e.tweens.size() + 5);
    e.tweens[e.tweenAmount++] = FEntityTween{tid, property};
    return tid;
}

void FEntityEngine::removeEntityTweens(int id) {
    // Checks the range only, not whether the entity is alive, because removeEntity calls this
    // after marking it dead.
    if (id < 0 || id >= m_maxEntities) return;
    FEntity& e = m_entities[id];
    for (int i = 0; i < e.tweenAmount; ++i) {
        if (e.tweens[i].tweenId >= 0) m_tweener.removeTween(e.tweens[i].tweenId);
        e.tweens[i].tweenId = -1;
    }
    e.tweenAmount = 0;
}

void FEntityEngine::removeEntityTween(int id, int tweenId) {
    if (id < 0 || id >= m_maxEntities) return;
    m_tweener.removeTween(tweenId);
    FEntity& e = m_entities[id];
    for (int i = 0; i < e.tweenAmount; ++i) {
        if (e.tweens[i].tweenId != tweenId) continue;
        // Shifting keeps the order of the remaining links, which decides which tween wins.
        for (int k = i; k + 1 < e.tweenAmount; ++k) e.tweens[k] = e.tweens[k + 1];
        e.tweens[--e.tweenAmount].tweenId = -1;
        return;
    }
}

void FEntityEngine::removeEntityTweensWithProperty(int id, TweenProperty property) {
    if (!live(id)) return;
    FEntity& e = m_entities[id];
    // The index advances only when nothing was removed, because removal shifts the next link into
    // the same place. From position, scale, position, removing position takes the first, passes
    // scale, then takes the last.
    for (int i = 0; i < e.tweenAmount;) {
        if (e.tweens[i].property == property)
            removeEntityTween(id, e.tweens[i].tweenId);
        else
            ++i;
    }
}

// Only x counts for scale and alpha. Rgb leaves the alpha alone, so the 1 passed with it has no
// effect.
void FEntityEngine::applyTweens(int id) {
    int i = 0;
    while (live(id) && i < m_entities[id].tweenAmount) {
        // A copy, because removing the link below overwrites its slot.
        FEntityTween link = m_entities[id].tweens[i];
        if (link.tweenId < 0) {
            ++i;
            continue;
        }
        Vector3 v = m_tweener.getTweenValue(link.tweenId);
        switch (link.property) {
            case TweenProperty::position:
                setEntityPosition(id, v);
                break;
            case TweenProperty::scale:
                setEntityVisualScale(id, v.x);
                break;
            case TweenProperty::rgb:
                setEntityColor(id, Color{v.x, v.y, v.z, 1.f}, false);
                break;
            case TweenProperty::alpha: {
                Color c = m_entities[id].visualData.color;
                c.a = v.x;
                setEntityColor(id, c, true);
                break;
            }
            case TweenProperty::local_rot:
                setEntityRotation(id, v);
                break;
            default:
                break;
        }
        // Tested after the value was applied, so a tween that has just ended still gets applied
        // once before its link goes.
        if (!m_tweener.isAlive(link.tweenId)) {
            removeEntityTween(id, link.tweenId);
            continue;
        }
        ++i;
    }
}

void FEntityEngine::followVisuals(FEntity& e) {
    FVisualData& v = e.visualData;
    for (int i = 0; i < v.anchorCount; ++i) {
        auto& a = v.anchorList[i];
        // Sprites already in place are left untouched, which spares work for entities at rest.
        if (a.engine && a.engine->isAlive(a.anchorId) && !(a.engine->sprite(a.anchorId).globalPos == e.position))
            a.engine->setSpritePosition(a.anchorId, e.position, false);
    }
    if (eng::GameObject* g = v.sceneObject.get()) g->transform().setPosition(e.position);
}

void FEntityEngine::update() {
    if (m_sortByZValue) {
        // Insertion sort with a strict comparison, so equal values keep their order: z values 2,
        // 1, 1 for A, B, C give B, C, A. The walk below runs backwards, so A, the highest, gets
        // touches first.
        for (int i = 1; i < m_aliveCount; ++i) {
            int id = m_aliveList[i];
            int j = i - 1;
            while (j >= 0 && m_entities[m_aliveList[j]].zValue > m_entities[id].zValue) {
                m_aliveList[j + 1] = m_aliveList[j];
                --j;
            }
            m_aliveList[j + 1] = id;
        }
        m_sortByZValue = false;
    }
    // Advances all tweens once, before any entity reads its values.
    m_tweener.update();
    for (int i = 0; i < m_aliveCount; ++i) {
        int id = m_aliveList[i];
        if (m_entities[id].tweenAmount > 0) applyTweens(id);
    }
    // Newest first, so the most recent entity sees each touch first. Handlers may remove entities:
    // stamps make sure each one is visited once and the removed ones not at all.
    ++m_walk;
    for (int i = m_aliveCount - 1; i >= 0; --i) {
        // The list may have shrunk: if a handler at index 4 leaves only two entities, the next
        // index 3 is pulled back to 1.
        if (i >= m_aliveCount) i = m_aliveCount - 1;
        if (i < 0) break;
        int id = m_aliveList[i];
        if (id < 0 || m_visitStamp[id] == m_walk) continue;
        m_visitStamp[id] = m_walk;
        FEntity& e = m_entities[id];
        // The scene object was destroyed elsewhere, so its entity goes too.
        if (e.hasVisualData && e.visualData.hasSceneObject && !e.visualData.sceneObject) {
            removeEntity(id);
            continue;
        }
        if (m_ignoreZAxis) e.position.z = 0.f;
        if (e.hasLogicObject && e.logicObject && e.hasTouchData) updateTouches(id);
        // Runs after the touches, so a knob moved by its handler is drawn at the new place in the
        // same update. The handler may also have removed the entity, hence the second check.
        if (live(id) && m_entities[id].hasVisualData) followVisuals(m_entities[id]);
    }
}

// Compares each touch with the entity's area on screen and sends events to its logic object. One
// finger owns the entity from press to release, and moves are sent for that finger alone, even
// outside the area, which lets a stick be dragged beyond its circle.
void FEntityEngine::updateTouches(int id) {
    if (!live(id)) return;
    FEntity& e = m_entities[id];
    TouchData& td = e.touchData;
    Vector3 screen = m_camera ? m_camera->worldToScreenPoint(e.position) : e.position;
    float k = (!m_camera || m_camera->orthographic) ? 1.f : screen.z;
    Vector2 centre{screen.x, screen.y};
    float radius = td.radius * k * e.scale;
    Vector2 dims = td.dimensions * (k * e.scale);
    // Presses are judged by the owner at the start of the call. If finger 3 lifts and finger 4
    // lands in the same update, finger 4 gets no press, although the entity is free afterwards.
    int owner0 = td.fingerId;
    bool anyInside = false;
    for (int t = 0; t < TouchManager2D::touchAmount; ++t) {
        TouchStruct& touch = TouchManager2D::touches[t];
        bool ending = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        // A finger's end always reaches the entity that owns it, even under a newer consuming entity.
        if (touch.wasConsumed && !(ending && touch.fingerId == td.fingerId)) continue;
        bool inside = td.radius > 0.f ? TouchManager2D::isTouchInside(t, centre, radius)
                                      : TouchManager2D::isTouchInside(t, centre, dims);
        anyInside = anyInside || inside;
        IEntityLogic* logic = e.logicObject;
        auto send = [&](TouchEventType type) {
            // Handlers receive the index t into the touch array, not the finger id;
            // ControllerJoystick::moveJoystick looks the position up with it.
            if (logic) logic->handleTouch(type, td.contactStartedInside, t);
        };
        switch (touch.phase) {
            case TouchPhase::Began:
                if (owner0 == -1 && inside) {
                    // Recorded before the call, so the handler is told that the contact started
                    // inside.
                    td.fingerId = touch.fingerId;
                    td.contactStartedInside = true;
                    td.wasInside = true;
                    send(TouchEventType::press);
                }
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                // With no owner, a finger that came down elsewhere and lifts inside also sends a
                // release.
                if ((owner0 == -1 && inside) || touch.fingerId == td.fingerId) {
                    send(inside ? TouchEventType::release : TouchEventType::releaseOutside);
                    // The handler may have removed the entity, and then its touch state must not
                    // be written any more. The same check follows the roll events.
                    if (!live(id)) return;
                    td.fingerId = -1;
                    td.contactStartedInside = false;
                    td.wasInside = false;
                }
                break;
            case TouchPhase::Moved:
                // A finger that owns nothing can roll in only while the entity has no owner. Its
                // leaving is not handled here but after the loop.
                if (inside && !td.wasInside && (owner0 == -1 || touch.fingerId == td.fingerId)) {
                    send(TouchEventType::rollIn);
                    if (!live(id)) return;
                    td.wasInside = true;
                } else if (!inside && td.wasInside && touch.fingerId == td.fingerId) {
                    send(TouchEventType::rollOut);
                    if (!live(id)) return;
                    td.wasInside = false;
                }
                if (touch.fingerId == td.fingerId) send(TouchEventType::move);
                break;
            case TouchPhase::Stationary:
                break;
        }
        if (!live(id)) return;
        // Marked after this entity has handled the touch, so the entities visited later in the
        // walk skip it.
        if (inside && td.consumeTouches) touch.wasConsumed = true;
    }
    // Covers a finger that rolled in without pressing and has since left. No single touch stands
    // for this, so the index sent is -1.
    if (!anyInside && owner0 == -1 && td.wasInside) {
        td.wasInside = false;
        if (e.logicObject) e.logicObject->handleTouch(TouchEventType::rollOut, td.contactStartedInside, -1);
    }
}

// Only raises a flag, so many changes of order cost one sort in the next update.
void FEntityEngine::setEntityOrder(int id, float zValue) {
    if (!live(id)) return;
    m_entities[id].zValue = zValue;
    m_sortByZValue = true;
}

void FEntityEngine::moveEntity(int id, Vector3 delta) {
    if (live(id)) m_entities[id].position += delta;
}

void FEntityEngine::rotateEntity(int id, Vector3 delta) {
    // Goes through the setter because rotation, unlike position, is not copied to the sprites by
    // update.
    if (live(id)) setEntityRotation(id, m_entities[id].rotation + delta);
}

void FEntityEngine::clear() {
    // Goes over all slots instead of the alive list, which removeEntity shifts while it works.
    for (int id = 0; id < m_maxEntities; ++id) removeEntity(id);
}

}  // namespace ruckmill
