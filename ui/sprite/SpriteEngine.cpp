/*
 * Draws many sprites through one shared mesh: a sprite is a slot in a fixed array, and its
 * vertDataId tells which four vertices it writes. Setters store values and raise flags; update()
 * then runs tweens, does a requested sort, writes the quads of flagged trees from root to leaf and
 * uploads the arrays. Colours and atlas coordinates go into the arrays at once, while positions,
 * sizes and rotations wait for update(). It starts from roots, so a change to a child must flag
 * its root through flagGeometry. Ids are recycled, so one kept after removeSprite may later name
 * another sprite.
 */
#include "ui/sprite/SpriteEngine.h"

#include <algorithm>
#include <cmath>

#include "core/Hubward.h"
#include "platform/app/Engine.h"
#include "platform/app/FrameActivity.h"
#include "platform/os/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "ui/sprite/SpriteMeshRenderTarget.h"

namespace ruckmill {

using eng::Color;
using eng::Quaternion;
using eng::Vector2;
using eng::Vector3;

// The sprite's scale plays no part here. With a screenScaleFactor of 0.5, a width of 5 gives 2.5,
// which rounds to 2.
int Sprite::getScaledWidth() const { return eng::math::roundToInt(width * Hubward::screenScaleFactor); }
int Sprite::getScaledHeight() const { return eng::math::roundToInt(height * Hubward::screenScaleFactor); }

// Members are initialised in the order the class declares them, so m_maxSpriteAmount has to be
// declared before the containers sized from it. The texture sizes are kept at 1 or more because
// writeUVs divides by them.
SpriteEngine::SpriteEngine(std::string materialPath, eng::Camera* camera, int layer, int maxSpriteAmount,
                           int textureWidth, int textureHeight, bool dynamicMeshResizing, bool setUpTweener)
    : m_useDynamicMeshResizing(dynamicMeshResizing),
      m_useTweener(setUpTweener),
      m_maxSpriteAmount(std::max(0, maxSpriteAmount)),
      m_textureWidth(std::max(1, textureWidth)),
      m_textureHeight(std::max(1, textureHeight)),
      m_sprites(m_maxSpriteAmount),
      m_freeList(m_maxSpriteAmount),
      m_aliveList(m_maxSpriteAmount, -1),
      m_materialPath(std::move(materialPath)),
      m_sortOrder(m_maxSpriteAmount),
      m_visitStamp(m_maxSpriteAmount, 0) {
    // Slot i begins as the owner of quad i. Sorting later only permutes these numbers, so two
    // slots never share a quad.
    for (int i = 0; i < m_maxSpriteAmount; ++i) {
        m_sprites[i].children.assign(initialChildSpace, -1);
        m_sprites[i].vertDataId = i;
        m_freeList[i] = i;
    }
    m_freeCount = m_maxSpriteAmount;
    if (setUpTweener) m_tweener = std::make_unique<Tweener>(m_maxSpriteAmount);
    initialize(camera, layer);
}

// Defined here, where SpriteMeshRenderTarget is a complete type, as deleting it through an owning
// pointer requires.
SpriteEngine::~SpriteEngine() = default;

// Without a current engine no mesh object is made, but the arrays are still filled, so sprites can
// be added and updated and update() just skips the upload. A second call keeps an existing mesh
// object but resets the arrays.
void SpriteEngine::initialize(eng::Camera* camera, int layer) {
    m_currentCam = camera;
    if (eng::Engine* e = eng::Engine::currentOrNull(); e && !m_meshObject) {
        eng::GameObject* g = eng::GameObject::create("FSpriteEngine");
        g->setLayer(layer);
        if (camera) g->transform().setRotation(camera->transform().rotation());
        m_meshObject = g;
        // One mesh for the whole atlas, never culled: fixed bounds far larger than the screen.
        auto mesh = std::make_shared<eng::Mesh>("FSpriteEngine");
        mesh->setBounds(eng::Bounds{{0, 0, 0}, {4999.5f, 4999.5f, 4999.5f}});
        auto material = eng::Resources::registry().loadAsset<eng::Material>(m_materialPath);
        g->addComponent<eng::MeshRenderer>(mesh, material);
        m_meshTarget = std::make_unique<SpriteMeshRenderTarget>(mesh);
    }
    m_updateBillboardRotation = true;
    size_t n = static_cast<size_t>(m_maxSpriteAmount);
    m_vertices.assign(4 * n, m_outOfScreen);
    m_UVs.assign(4 * n, Vector2{});
    m_colors.assign(4 * n, Color{0.5f, 0.5f, 0.5f, 1.f});
    m_triIndices.assign(6 * n, 0);
    // Two triangles per quad over the corner order updateQuad uses: top right, bottom right,
    // bottom left, top left. Quad 2 starts at vertex 8, so its indices are 8, 9, 11 and 11, 9, 10.
    for (size_t k = 0; k < n; ++k) {
        int b = static_cast<int>(4 * k);
        int* t = &m_triIndices[6 * k];
        t[0] = b;
        t[1] = b + 1;
        t[2] = b + 3;
        t[3] = b + 3;
        t[4] = b + 1;
        t[5] = b + 2;
    }
    m_vertsChanged = m_uvsChanged = m_colorsChanged = m_vertCountChanged = true;
}

eng::GameObject* SpriteEngine::meshObject() const { return m_meshObject.get(); }

// The free list is a stack, so the id freed last is handed out first. A fresh engine with 4 slots
// gives 3, 2, 1, 0 and then -1.
int SpriteEngine::getFreeSpriteId() {
    if (m_freeCount <= 0) return -1;
    return m_freeList[--m_freeCount];
}

// Returns -1 when the slots are used up. The fields are reset one by one because a reused slot
// still holds its last owner's values; vertDataId is left alone, since the slot still owns that
// quad.
int SpriteEngine::addSprite(Vector3 pos, Q2DSpriteFrame frame) {
    // A new sprite is UI being built (a button, a glyph of a changed text): not a quiet frame's work.
    eng::FrameActivity::note();
    int id = getFreeSpriteId();
    if (id < 0) return -1;
    Sprite& s = m_sprites[id];
    // Must come before the setters called below, which return at once for a sprite that is not
    // live.
    s.alive = true;
    s.globalPos = pos;
    s.invisible = false;
    s.parent = -1;
    s.firstParent = -1;
    s.childAmount = 0;
    s.childScale = 1.f;
    s.inheritedChildScale = 1.f;
    s.childRotation = Quaternion::identity();
    s.inheritedChildRotation = Quaternion::identity();
    s.inheritedRotation = Quaternion::identity();
    s.inheritedScale = 1.f;
    s.p_inheritParentRotation = s.p_inheritParentScale = s.p_inheritParentColor = s.p_inheritParentAlpha = false;
    s.localPos = Vector3{};
    s.angle = s.inheritedAngle = s.angleToParent = s.distToParent = s.childAngle = s.inheritedChildAngle = 0.f;
    s.sortValue = 0.f;
    s.width = static_cast<float>(frame.width);
    s.height = static_cast<float>(frame.height);
    s.billboard = m_useBillboardingAsDefault;
    s.scale = 1.f;
    s.tweenAmount = 0;
    // Room for a few tweens when the sprite is made, not on its first pulse in play; a slot keeps it when reused.
    if (s.tweens.empty()) s.tweens.resize(5);
    setSpriteFrame(id, frame);
    s.color = Color{0.5f, 0.5f, 0.5f, 1.f};
    writeColor(s, s.color);
    // Besides the rotation this raises the flags that make the next update() work out the axes and
    // write the quad; until then the quad stays off screen.
    setSpriteRotation(id, Vector3{});
    ++m_aliveSprites;
    m_aliveList[m_aliveCount++] = id;
    return id;
}

// Shifts the later entries down instead of moving the last one into the gap, so the list keeps the
// order in which sprites were added.
void SpriteEngine::removeFromAliveList(int id) {
    for (int i = 0; i < m_aliveCount; ++i) {
        if (m_aliveList[i] != id) continue;
        for (int k = i; k + 1 < m_aliveCount; ++k) m_aliveList[k] = m_aliveList[k + 1];
        m_aliveList[--m_aliveCount] = -1;
        return;
    }
}

// Removes the sprite with its whole subtree and gives the ids back. An id that is not live is
// ignored, so removing twice does not put a slot on the free list twice.
void SpriteEngine::removeSprite(int id) {
    if (!live(id)) return;
    Sprite& s = m_sprites[id];
    // Cleared before the children go: each of them then finds a parent that is not live and skips
    // removeChildFromSprite, so the child list is not shifted while the loop below walks it.
    s.alive = false;
    m_freeList[m_freeCount++] = id;
    hideQuad(s.vertDataId);
    --m_aliveSprites;
    // The tween walk in update() compares this counter to notice that the alive list changed under
    // it.
    ++m_removals;
    removeFromAliveList(id);
    removeTweens(id);
    for (int i = 0; i < s.childAmount; ++i) removeSprite(m_sprites[id].children[i]);
    Sprite& again = m_sprites[id];
    if (again.children.size() > static_cast<size_t>(initialChildSpace)) again.children.assign(initialChildSpace, -1);
    // A parent is still live here when this sprite was removed on its own and not as part of its
    // parent's removal.
    if (live(again.parent)) removeChildFromSprite(again.parent, id);
}

// Puts the four corners on one point, so the triangles have no area. The indices stay as they are
// and the index buffer needs no rewrite.
void SpriteEngine::hideQuad(int vertDataId) {
    if (vertDataId < 0 || vertDataId >= m_maxSpriteAmount) return;
    for (int i = 0; i < 4; ++i) m_vertices[4 * vertDataId + i] = m_outOfScreen;
    m_vertsChanged = true;
}

// Frames count pixels down from the top, texture coordinates run up from the bottom, hence the 1 -
// y. In a 256 x 256 atlas the frame (64, 0, 64, 64) gives left 0.25, right 0.5, top 1 and bottom
// 0.75. Flips swap two edges, which mirrors the picture and leaves the quad's shape alone.
void SpriteEngine::writeUVs(const Sprite& s) {
    const Q2DSpriteFrame& f = s.frame;
    float W = static_cast<float>(m_textureWidth), H = static_cast<float>(m_textureHeight);
    float left = f.x / W, right = (f.x + f.width) / W;
    float top = 1.f - f.y / H, bottom = 1.f - (f.y + f.height) / H;
    if (f.flipX) std::swap(left, right);
    if (f.flipY) std::swap(top, bottom);
    Vector2* uv = &m_UVs[4 * s.vertDataId];
    uv[0] = {right, top};
    uv[1] = {right, bottom};
    uv[2] = {left, bottom};
    uv[3] = {left, top};
    m_uvsChanged = true;
}

void SpriteEngine::writeColor(const Sprite& s, Color c) {
    Color* col = &m_colors[4 * s.vertDataId];
    for (int i = 0; i < 4; ++i) col[i] = c;
    m_colorsChanged = true;
}

void SpriteEngine::setSpriteFrame(int id, Q2DSpriteFrame frame) {
    if (!live(id)) return;
    m_sprites[id].frame = frame;
    writeUVs(m_sprites[id]);
}

// Flags the root as well, because update() passes over roots that are not flagged and reaches
// children only through them. Callers check that id is live first.
void SpriteEngine::flagGeometry(int id) {
    Sprite& s = m_sprites[id];
    s.updateGeometry = true;
    if (live(s.firstParent)) m_sprites[s.firstParent].updateGeometry = true;
}

void SpriteEngine::setGeometryUpdateFlag(int id) {
    if (live(id)) flagGeometry(id);
}

void SpriteEngine::setSpriteDimensions(int id, float width, float height) {
    if (!live(id)) return;
    m_sprites[id].width = width;
    m_sprites[id].height = height;
    flagGeometry(id);
}

void SpriteEngine::setSpriteScale(int id, float scale) {
    if (!live(id)) return;
    m_sprites[id].scale = scale;
    flagGeometry(id);
}

// Spreads down through children that inherit colour; a child that does not also shields its own
// children. With setAlpha false the sprite's stored alpha is kept.
void SpriteEngine::setSpriteColor(int id, Color color, bool setAlpha, bool affectsChildren) {
    if (!live(id)) return;
    Sprite& s = m_sprites[id];
    s.color.r = color.r;
    s.color.g = color.g;
    s.color.b = color.b;
    if (setAlpha) s.color.a = color.a;
    writeColor(s, color);
    if (!affectsChildren) return;
    for (int i = 0; i < m_sprites[id].childAmount; ++i) {
        int c = m_sprites[id].children[i];
        if (live(c) && m_sprites[c].p_inheritParentColor) setSpriteColor(c, color, setAlpha, true);
    }
}

void SpriteEngine::setSpriteAlpha(int id, float alpha) {
    if (!live(id)) return;
    Sprite& s = m_sprites[id];
    s.color.a = alpha;
    writeColor(s, s.color);
    for (int i = 0; i < m_sprites[id].childAmount; ++i) {
        int c = m_sprites[id].children[i];
        if (live(c) && m_sprites[c].p_inheritParentAlpha) setSpriteAlpha(c, alpha);
    }
}

// A hidden sprite stays alive and keeps its slot; the next update() moves its quad off screen or
// back. The rotation flag makes the children's axes be worked out again in that pass.
void SpriteEngine::setSpriteVisibility(int id, bool visible, bool assignToChildren) {
    if (!live(id)) return;
    Sprite& s = m_sprites[id];
    s.updateRotations = true;
    flagGeometry(id);
    s.invisible = !visible;
    if (!assignToChildren) return;
    for (int i = 0; i < m_sprites[id].childAmount; ++i) setSpriteVisibility(m_sprites[id].children[i], visible, true);
}

// Stores the order and asks for a sort, which happens once in the next update() however many
// sprites changed. Lower values come earlier in the mesh. With dynamic mesh resizing on, the call
// does nothing.
void SpriteEngine::setSpriteOrder(int id, int zValue, bool assignToChildren) {
    if (!live(id) || m_useDynamicMeshResizing) return;
    m_sprites[id].sortValue = static_cast<float>(zValue);
    m_sortMesh = true;
    if (!assignToChildren) return;
    for (int i = 0; i < m_sprites[id].childAmount; ++i) setSpriteOrder(m_sprites[id].children[i], zValue, true);
}

// Sprites whose order is below the floor are put off screen by updateQuad. The test is strict: a
// floor of 5 hides order 4 and keeps order 5.
void SpriteEngine::setDrawFloor(float order) {
    if (order == m_drawFloor) return;
    m_drawFloor = order;
    // Every tree is written again: children follow their root's update.
    for (int i = 0; i < m_aliveCount; ++i) flagGeometry(m_aliveList[i]);
}

// No order value is less than minus infinity, so this floor hides nothing.
void SpriteEngine::clearDrawFloor() { setDrawFloor(-std::numeric_limits<float>::infinity()); }

void SpriteEngine::setSpriteBillboarding(int id, bool billboard) {
    if (!live(id)) return;
    m_sprites[id].billboard = billboard;
    m_sprites[id].updateRotations = true;
    flagGeometry(id);
}

// Attaching a sprite to itself, or a second time to the same parent, is ignored. The parent's
// colour and alpha are copied to the child whatever the inherit flags say; the flags decide
// whether later changes follow.
void SpriteEngine::addChildToSprite(int id, int childId, bool inheritRotation, bool inheritSize, bool inheritColor,
                                    bool inheritAlpha) {
    if (!live(id) || !live(childId) || id == childId) return;
    {
        Sprite& p = m_sprites[id];
        for (int i = 0; i < p.childAmount; ++i)
            if (p.children[i] == childId) return;
        if (p.childAmount >= static_cast<int>(p.children.size()))
            p.children.resize(p.children.size() + initialChildSpace, -1);
    }
    m_sprites[childId].parent = id;
    // Turns the present distance between the two into the child's offset: a parent at x = 10 and a
    // child at x = 15 give a localPos of 5. It has to be read now, as the next hierarchy pass
    // overwrites the child's globalPos.
    setSpritePosition(childId, m_sprites[childId].globalPos - m_sprites[id].globalPos, true);
    Sprite& c = m_sprites[childId];
    const Sprite& p = m_sprites[id];
    c.p_inheritParentScale = inheritSize;
    c.p_inheritParentRotation = inheritRotation;
    c.p_inheritParentColor = inheritColor;
    c.p_inheritParentAlpha = inheritAlpha;
    c.billboard = p.billboard;
    // Keeps the root of the tree, not the direct parent. If B hangs under root A and C is attached
    // to B, C takes B's firstParent, which is A.
    c.firstParent = p.parent < 0 ? id : p.firstParent;
    Color pc = p.color;
    setSpriteColor(childId, pc, false, true);
    // Comes after the colour call, since it writes the vertices again from the stored colour with
    // the parent's alpha in it.
    setSpriteAlpha(childId, pc.a);
    Sprite& pp = m_sprites[id];
    pp.children[pp.childAmount++] = childId;
    // Makes the next pass hand the parent's rotation to the new child and work out its axes.
    pp.updateRotations = true;
    flagGeometry(id);
}

// The remaining children keep their order, which is also the order they are updated in.
void SpriteEngine::removeChildFromSprite(int id, int childId) {
    if (!valid(id)) return;
    Sprite& p = m_sprites[id];
    for (int i = 0; i < p.childAmount; ++i) {
        if (p.children[i] != childId) continue;
        for (int k = i; k + 1 < p.childAmount; ++k) p.children[k] = p.children[k + 1];
        p.children[--p.childAmount] = -1;
        flagGeometry(id);
        return;
    }
}

void SpriteEngine::removeAndDeleteAllChildrenFromSprite(int id) {
    if (!live(id)) return;
    // Removing a child detaches nothing here: its parent link is cut first.
    while (m_sprites[id].childAmount > 0) {
        // Taken from the end, so no entries need shifting.
        int c = m_sprites[id].children[m_sprites[id].childAmount - 1];
        m_sprites[id].children[--m_sprites[id].childAmount] = -1;
        if (valid(c)) {
            m_sprites[c].parent = -1;
            removeSprite(c);
        }
    }
    flagGeometry(id);
}

// A local position is an offset from the parent, from which updateChildrenHierarchy works out
// globalPos. For an attached child a global position therefore lasts only until its tree's next
// pass.
void SpriteEngine::setSpritePosition(int id, Vector3 pos, bool local) {
    if (!live(id)) return;
    Sprite& s = m_sprites[id];
    if (local) {
        s.localPos = pos;
        s.distToParent = std::sqrt(pos.x * pos.x + pos.y * pos.y);
        // With x as the first argument the angle is measured from the up axis towards the right:
        // (0, 1) gives 0 degrees and (1, 0) gives 90. An offset of (3, 4) has distance 5 and an
        // angle of about 36.9.
        s.angleToParent = std::atan2(pos.x, pos.y) * eng::RAD2DEG;
    } else {
        s.globalPos = pos;
    }
    flagGeometry(id);
}

void SpriteEngine::setSpriteRotation(int id, Vector3 rot) {
    if (!live(id)) return;
    Sprite& s = m_sprites[id];
    if (m_2dMode)
        s.angle = rot.z;
    else
        s.rotation = Quaternion::euler(rot);
    s.updateRotations = true;
    flagGeometry(id);
}

void SpriteEngine::rotateSprite(int id, Vector3 angle) {
    if (!live(id)) return;
    Vector3 e = m_sprites[id].rotation.eulerAngles();
    setSpriteRotation(id, e + angle);
}

// Swings the children's positions around this sprite; neither its own picture nor theirs is turned
// by it.
void SpriteEngine::setSpriteChildRotation(int id, Vector3 rot) {
    if (!live(id)) return;
    Sprite& s = m_sprites[id];
    if (m_2dMode)
        s.childAngle = rot.z;
    else
        s.childRotation = Quaternion::euler(rot);
    flagGeometry(id);
}

// Stretches the distances to the children, not their size. On a child it also stretches that
// child's own offset from its parent.
void SpriteEngine::setSpriteChildScale(int id, float scale) {
    if (!live(id)) return;
    m_sprites[id].childScale = scale;
    flagGeometry(id);
}

// Works out the two axes updateQuad spans the corners with. A billboard ignores its own and its
// parent's rotation.
void SpriteEngine::updateOrientation(Sprite& s) {
    ++debug_updateRotationCalls;
    Quaternion r;
    if (s.billboard) {
        if (m_updateBillboardRotation) {
            eng::GameObject* mesh = m_meshObject.get();
            Quaternion meshRot = mesh ? mesh->transform().rotation() : Quaternion::identity();
            Quaternion camRot = m_currentCam ? m_currentCam->transform().rotation() : Quaternion::identity();
            // The mesh object's rotation is applied on top when drawing, so it is taken out here
            // first. If mesh and camera are turned alike, the result is the identity. The value is
            // shared by the billboards until the flag is raised again.
            m_billboardRotation = Quaternion::inverse(meshRot) * camRot;
            m_updateBillboardRotation = false;
        }
        r = m_billboardRotation;
    } else if (s.p_inheritParentRotation && s.parent >= 0) {
        r = s.inheritedRotation * s.rotation;
    } else {
        r = s.rotation;
    }
    s.relUp = r * Vector3::up();
    // Points to the sprite's left; updateQuad subtracts it to reach the right-hand corners.
    s.relRight = -(r * Vector3::right());
}

// Writes the four corners from globalPos and the axes, so both must be current before the call.
void SpriteEngine::updateQuad(int id) {
    ++debug_updateGeometryCalls;
    Sprite& s = m_sprites[id];
    Vector3* v = &m_vertices[4 * s.vertDataId];
    if (s.invisible || s.sortValue < m_drawFloor) {
        for (int i = 0; i < 4; ++i) v[i] = m_outOfScreen;
    } else {
        // Half the total scale, because the corners lie half a size away from the centre. With the
        // other scales at 1, a 100 x 40 sprite at scale 2 gives h = 1 and reaches 100 units to
        // each side and 40 up and down.
        float h = m_globalScale * s.inheritedScale * s.scale * 0.5f;
        Vector3 U = s.relUp * (h * s.height), V = s.relRight * (h * s.width), P = s.globalPos;
        v[0] = P + U - V;
        v[1] = P - U - V;
        v[2] = P - U + V;
        v[3] = P + U + V;
    }
    if (m_rewriteLook) {
        // After a sort the quad moved: its picture and colour go to the new place too.
        writeUVs(s);
        setSpriteColor(id, s.color, true);
    }
    m_vertsChanged = true;
    s.updateGeometry = false;
}

// Parents are finished before their children, since a child's position, scale and rotation derive
// from the parent's current values. Q and S affect how a child looks and apply if it inherits
// them; C and K affect where it sits and always apply.
void SpriteEngine::updateChildrenHierarchy(int id) {
    ++debug_updateChildCalls;
    const Sprite& p = m_sprites[id];
    Quaternion Q = p.inheritedRotation * p.rotation;
    Quaternion C = p.inheritedChildRotation * p.childRotation;
    float S = p.inheritedScale * p.scale;
    float K = p.inheritedChildScale * p.childScale;
    Vector3 parentPos = p.globalPos;
    bool parentRotations = p.updateRotations;
    for (int i = 0; i < m_sprites[id].childAmount; ++i) {
        int cid = m_sprites[id].children[i];
        if (!live(cid)) continue;
        Sprite& c = m_sprites[cid];
        c.inheritedScale = c.p_inheritParentScale ? S : 1.f;
        c.inheritedChildScale = K;
        c.inheritedChildRotation = C;
        // The offset is stretched by the child's own childScale and by K, then turned by C. A
        // localPos of (10, 0, 0) with childScale 1, under a root whose childScale is 2, lands 20
        // units from the parent.
        if (c.localPos == Vector3{})
            c.globalPos = parentPos;
        else
            c.globalPos = parentPos + C * (c.localPos * (c.childScale * K));
        if (parentRotations) {
            c.inheritedRotation = c.p_inheritParentRotation ? Q : Quaternion::identity();
            c.updateRotations = true;
        }
        if (c.updateRotations) updateOrientation(c);
        updateQuad(cid);
        if (c.childAmount > 0) updateChildrenHierarchy(cid);
        // Cleared after the descent, because the call for the grandchildren reads this flag as
        // parentRotations.
        m_sprites[cid].updateRotations = false;
    }
}

// Returns the tweener's id for the new tween, or -1 if there is no tweener, the sprite is not live
// or the tweener gives no id. removeAfterTween ties the sprite's life to the tween.
int SpriteEngine::addTweenToSprite(int id, TweenProperty property, TweenStyle style, Vector3 startValue,
                                   Vector3 endValue, float duration, float delay, bool removeAfterTween) {
    if (!m_tweener || !live(id)) return -1;
    int tid = m_tweener->addTween(style, startValue, endValue, duration, delay);
    if (tid < 0) return -1;
    Sprite& s = m_sprites[id];
    if (s.tweens.empty())
        s.tweens.resize(5);
    else if (s.tweenAmount >= static_cast<int>(s.tweens.size()))
        s.tweens.resize(s.tweens.size() + 5);
    s.tweens[s.tweenAmount++] = SpriteTween{tid, property, removeAfterTween};
    return tid;
}

// Tests valid, not live, because removeSprite calls it after the sprite has been marked dead.
void SpriteEngine::removeTweens(int id) {
    if (!valid(id)) return;
    Sprite& s = m_sprites[id];
    for (int i = 0; i < s.tweenAmount; ++i) {
        if (m_tweener && s.tweens[i].tweenId >= 0) m_tweener->removeTween(s.tweens[i].tweenId);
        s.tweens[i].tweenId = -1;
    }
    s.tweenAmount = 0;
}

// If the tween was added with removeAfterTween, taking it off removes the sprite too, even when
// the tween had not finished.
void SpriteEngine::removeTweenFromSprite(int id, int tweenId) {
    if (!valid(id)) return;
    if (m_tweener) m_tweener->removeTween(tweenId);
    Sprite& s = m_sprites[id];
    for (int i = 0; i < s.tweenAmount; ++i) {
        if (s.tweens[i].tweenId != tweenId) continue;
        // Read before the shift below overwrites the entry.
        bool removeSprite_ = s.tweens[i].removeSpriteAfterTween;
        for (int k = i; k + 1 < s.tweenAmount; ++k) s.tweens[k] = s.tweens[k + 1];
        s.tweens[--s.tweenAmount].tweenId = -1;
        if (removeSprite_) removeSprite(id);
        return;
    }
}

int SpriteEngine::aliveTweenCount(int id) const {
    if (!valid(id) || !m_tweener) return 0;
    int n = 0;
    for (int i = 0; i < m_sprites[id].tweenAmount; ++i) n += m_tweener->isAlive(m_sprites[id].tweens[i].tweenId);
    return n;
}

// Copies the tweens' current values into the sprite through the normal setters, which raise the
// flags. The sprite may be removed on the way, so the loop tests live again on each turn.
void SpriteEngine::getTweenedValues(int id) {
    if (!live(id) || !m_tweener) return;
    int i = 0;
    while (live(id) && i < m_sprites[id].tweenAmount) {
        SpriteTween link = m_sprites[id].tweens[i];
        if (link.tweenId < 0) {
            ++i;
            continue;
        }
        // Applied before the test for a finished tween below, so its last value still reaches the
        // sprite.
        Vector3 v = m_tweener->getTweenValue(link.tweenId);
        // A child is moved relative to its parent, a root in global coordinates.
        bool local = m_sprites[id].parent >= 0;
        switch (link.property) {
            case TweenProperty::position:
                setSpritePosition(id, v, local);
                break;
            case TweenProperty::additivePosition:
                setSpritePosition(id, v + m_sprites[id].globalPos, local);
                break;
            case TweenProperty::scale:
                setSpriteScale(id, v.x);
                break;
            case TweenProperty::child_rot:
                setSpriteChildRotation(id, v);
                break;
            case TweenProperty::rgb:
                setSpriteColor(id, Color{v.x, v.y, v.z, 1.f}, false, true);
                break;
            case TweenProperty::alpha:
                setSpriteAlpha(id, v.x);
                break;
            case TweenProperty::child_scale:
                setSpriteChildScale(id, v.x);
                break;
            case TweenProperty::local_rot:
                setSpriteRotation(id, v);
                break;
            case TweenProperty::child_and_local_rot:
                setSpriteChildRotation(id, v);
                setSpriteRotation(id, v);
                break;
            case TweenProperty::child_and_local_scale:
                setSpriteChildScale(id, v.x);
                setSpriteScale(id, v.x);
                break;
        }
        if (!m_tweener->isAlive(link.tweenId)) {
            removeTweenFromSprite(id, link.tweenId);  // the next link moves into place i
            continue;
        }
        ++i;
    }
}

// Hands the quads out again by order value. Orders 5, 0, 2 in slots 0, 1, 2 give slot 1 quad 0,
// slot 2 quad 1 and slot 0 quad 2. Dead slots are sorted too, so each quad keeps exactly one
// owner. The vertices are blanked first, as update() then rewrites the live ones in the same call.
void SpriteEngine::sortSprites() {
    for (auto& v : m_vertices) v = m_outOfScreen;
    for (int i = 0; i < m_maxSpriteAmount; ++i) m_sortOrder[i] = i;
    // Stable insertion sort by order value; equal values keep ascending slot ids.
    for (int i = 1; i < m_maxSpriteAmount; ++i) {
        int idx = m_sortOrder[i];
        float key = m_sprites[idx].sortValue;
        int j = i - 1;
        while (j >= 0 && m_sprites[m_sortOrder[j]].sortValue > key) {
            m_sortOrder[j + 1] = m_sortOrder[j];
            --j;
        }
        m_sortOrder[j + 1] = idx;
    }
    for (int i = 0; i < m_maxSpriteAmount; ++i) m_sprites[m_sortOrder[i]].vertDataId = i;
    m_vertsChanged = true;
}

// The steps depend on their order: tweens may move, remove or flag sprites, and the sort must
// settle vertDataId before quads are written.
void SpriteEngine::update() {
    debug_updateGeometryCalls = debug_updateRotationCalls = debug_updateChildCalls = 0;
    if (m_tweener) {
        m_tweener->update();
        // Removals by finishing tweens reshape the alive list; stamps keep every other sprite visited once.
        ++m_walk;
        int i = 0;
        while (i < m_aliveCount) {
            int id = m_aliveList[i];
            if (id < 0 || m_visitStamp[id] == m_walk) {
                ++i;
                continue;
            }
            m_visitStamp[id] = m_walk;
            if (m_sprites[id].tweenAmount == 0) {
                ++i;
                continue;
            }
            unsigned removalsBefore = m_removals;
            getTweenedValues(id);
            // After a removal the later entries have shifted, so the walk starts over and the
            // stamps skip what was done. If the list is 7, 3, 9 and 3 is removed, it becomes 7, 9;
            // 7 is passed over and 9 gets its turn.
            i = m_removals != removalsBefore ? 0 : i + 1;
        }
    }
    bool sorted = false;
    if (m_sortMesh) {
        sortSprites();
        sorted = true;
    }
    m_rewriteLook = sorted;
    for (int i = 0; i < m_aliveCount; ++i) {
        int id = m_aliveList[i];
        Sprite& s = m_sprites[id];
        if (s.parent >= 0) continue;
        // After a sort unflagged trees are written as well, because their quads were blanked and
        // may have changed place.
        if (!s.updateGeometry && !sorted) continue;
        s.inheritedScale = 1.f;
        s.inheritedRotation = Quaternion::identity();
        if (s.updateRotations) updateOrientation(s);
        updateQuad(id);
        if (m_sprites[id].childAmount > 0) {
            Sprite& r = m_sprites[id];
            r.inheritedChildScale = 1.f;
            r.inheritedChildRotation = Quaternion::identity();
            r.inheritedChildAngle = 0.f;
            updateChildrenHierarchy(id);
        }
        // Waits until the children are done, as they take this flag as the sign to refresh their
        // rotation.
        m_sprites[id].updateRotations = false;
    }
    m_rewriteLook = false;
    if (m_meshTarget && (m_vertsChanged || m_uvsChanged || m_colorsChanged || sorted || m_vertCountChanged))
        m_meshTarget->upload(m_vertices, m_UVs, m_colors, m_triIndices, m_vertsChanged, m_uvsChanged, m_colorsChanged,
                             sorted || m_vertCountChanged);
    // Cleared even when there is no mesh target to upload to.
    m_vertsChanged = m_uvsChanged = m_colorsChanged = m_vertCountChanged = false;
    m_sortMesh = false;
}

// The free list goes back to its first order, while vertDataId stays as the last sort left it:
// still one quad per slot.
void SpriteEngine::clear() {
    for (int i = 0; i < m_maxSpriteAmount; ++i) {
        m_sprites[i].alive = false;
        m_freeList[i] = i;
        m_aliveList[i] = -1;
    }
    for (auto& v : m_vertices) v = m_outOfScreen;
    m_freeCount = m_maxSpriteAmount;
    m_aliveCount = 0;
    m_aliveSprites = 0;
    m_vertsChanged = true;
    ++m_removals;
}

// The arrays survive, and update() skips the upload once the target is gone. With the handle
// reset, initialize can make a new mesh object.
void SpriteEngine::destroy() {
    clear();
    if (eng::GameObject* g = m_meshObject.get()) eng::GameObject::destroy(g);
    m_meshObject.reset();
    m_meshTarget.reset();
}

// The cached billboard rotation was worked out against the old mesh rotation, so it has to be
// renewed.
void SpriteEngine::setEngineRotation(Quaternion rotation) {
    if (eng::GameObject* g = m_meshObject.get()) g->transform().setRotation(rotation);
    updateBillboardCamera();
}

// update() does not watch the camera: after turning it, call this or billboards keep facing the
// old way.
void SpriteEngine::updateBillboardCamera() {
    m_updateBillboardRotation = true;
    for (int i = 0; i < m_aliveCount; ++i) {
        int id = m_aliveList[i];
        if (m_sprites[id].billboard) {
            m_sprites[id].updateRotations = true;
            flagGeometry(id);
        }
    }
}

// Searches the slots one by one and skips dead ones. The answer holds until the next sort, which
// may give the quad to another sprite.
int SpriteEngine::findSpriteIdWithVertDataId(int vertDataId) const {
    for (int i = 0; i < m_maxSpriteAmount; ++i)
        if (m_sprites[i].alive && m_sprites[i].vertDataId == vertDataId) return i;
    return -1;
}

}  // namespace ruckmill
