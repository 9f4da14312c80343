// Draws every image of one atlas as one dynamic mesh: a fixed pool of sprites, each a quad at a fixed
// place in the mesh arrays, with trees (children follow their parent) and tweens from its own tweener.
#pragma once

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Object.h"
#include "ui/sprite/Sprite.h"
#include "ui/tween/Tweener.h"

namespace eng {
class Camera;
class GameObject;
}  // namespace eng

namespace ruckmill {

// Where the engine's mesh arrays go when they change: the drawn mesh, or nothing in tests.
class SpriteMeshTarget {
public:
    // Virtual because the engine holds its target through a base-class `unique_ptr`. Without it,
    // deleting a derived target that way would be undefined behaviour.
    virtual ~SpriteMeshTarget() = default;
    // Each array arrives whole, with a flag saying whether it changed, so an implementation can
    // skip the ones that did not. The references point to vectors the caller owns, so a target
    // that needs the data after the call must copy it.
    virtual void upload(const std::vector<eng::Vector3>& vertices, const std::vector<eng::Vector2>& uvs,
                        const std::vector<eng::Color>& colors, const std::vector<int>& indices, bool verticesChanged,
                        bool uvsChanged, bool colorsChanged, bool indicesChanged) = 0;
};

// Callers hold plain int ids that index the sprite pool, and setters take an id rather than a
// sprite pointer. Pool, mesh arrays, tweener and mesh target all belong to the engine. The
// `unique_ptr` members rule out copying, and the declared destructor means no move is generated
// either, so pass an engine by reference or pointer.
class SpriteEngine {
public:
    static constexpr int initialChildSpace = 20;

    SpriteEngine(std::string materialPath, eng::Camera* camera, int layer, int maxSpriteAmount, int textureWidth,
                 int textureHeight, bool dynamicMeshResizing, bool setUpTweener);
    virtual ~SpriteEngine();
    // A derived class can override this, but a call made while the base constructor runs still
    // reaches this version, because the derived part does not exist yet.
    virtual void initialize(eng::Camera* camera, int layer);

    int addSprite(float x, float y, float z, Q2DSpriteFrame frame) { return addSprite(eng::Vector3(x, y, z), frame); }
    int addSprite(eng::Vector3 pos, Q2DSpriteFrame frame);
    void removeSprite(int id);
    void setSpriteFrame(int id, Q2DSpriteFrame frame);
    void setSpriteDimensions(int id, float width, float height);
    void setSpriteScale(int id, float scale);
    // The short form passes the colour on to children; use the four-argument form with
    // `affectsChildren` false to leave them out.
    void setSpriteColor(int id, eng::Color color, bool setAlpha) { setSpriteColor(id, color, setAlpha, true); }
    void setSpriteColor(int id, eng::Color color, bool setAlpha, bool affectsChildren);
    void setSpriteAlpha(int id, float alpha);
    void setSpriteVisibility(int id, bool visible, bool assignToChildren);
    void setSpriteOrder(int id, int zValue, bool assignToChildren);
    void setSpriteBillboarding(int id, bool billboard);
    // While set, sprites ordered below the floor draw nothing; their state is kept, so lowering the floor
    // brings them back as they are by then.
    void setDrawFloor(float order);
    void clearDrawFloor();
    // The floor itself is inclusive: with a floor of 5, a sprite with sortValue 5 is drawn and one
    // with 4.5 is not. `live` comes first, so an id out of range gives false before the pool is
    // indexed.
    bool drawn(int id) const { return live(id) && !m_sprites[id].invisible && m_sprites[id].sortValue >= m_drawFloor; }

    // Trees.
    void addChildToSprite(int id, int childId, bool inheritParentLocalRotation, bool inheritParentSize,
                          bool inheritParentColor, bool inheritParentAlpha);
    // Inherits everything: rotation, size, colour and alpha. Call the longer overload to switch
    // any of them off.
    void addChildToSprite(int id, int childId) { addChildToSprite(id, childId, true, true, true, true); }
    void removeChildFromSprite(int id, int childId);
    void removeAndDeleteAllChildrenFromSprite(int id);
    void setSpritePosition(int id, eng::Vector3 pos, bool local);
    void setSpritePosition(int id, float x, float y, float z, bool local) { setSpritePosition(id, {x, y, z}, local); }
    void setSpriteRotation(int id, eng::Vector3 rot);
    void rotateSprite(int id, eng::Vector3 angle);
    void setSpriteChildRotation(int id, eng::Vector3 rot);
    void setSpriteChildScale(int id, float scale);
    void updateChildrenHierarchy(int id);

    // Tweens.
    int addTweenToSprite(int id, TweenProperty property, TweenStyle style, eng::Vector3 startValue,
                         eng::Vector3 endValue, float duration, float delay, bool removeAfterTween = false);
    void removeTweens(int id);
    void removeTweenFromSprite(int id, int tweenId);
    int aliveTweenCount(int id) const;
    void getTweenedValues(int id);

    void update();
    void clear();
    void destroy();
    void setEngineRotation(eng::Quaternion rotation);
    void updateBillboardCamera();
    // Only stores the factor; no quad is rewritten and no changed flag is set at this point.
    void setEngineGlobalScale(float scale) { m_globalScale = scale; }
    void set2dMode(bool on) { m_2dMode = on; }
    int findSpriteIdWithVertDataId(int vertDataId) const;
    int getFreeSpriteId();
    void setGeometryUpdateFlag(int id);

    // Reading.
    bool isAlive(int id) const { return valid(id) && m_sprites[id].alive; }
    // Indexes the pool without a range check, so the id must lie between 0 and `capacity() - 1`. A
    // dead slot is returned like a live one; ask `isAlive` first when that matters.
    const Sprite& sprite(int id) const { return m_sprites[id]; }
    // Writing through this reference bypasses the setters and sets none of the engine's changed
    // flags by itself. The id rule of `sprite` applies here too.
    Sprite& spriteMutable(int id) { return m_sprites[id]; }
    int aliveSprites() const { return m_aliveSprites; }
    int capacity() const { return m_maxSpriteAmount; }
    // The engine keeps ownership, so do not delete the result. It is null while the engine holds
    // no tweener.
    Tweener* tweener() { return m_tweener.get(); }
    // This and the next three accessors return the engine's own arrays, not snapshots, so their
    // contents can change under a reference that is kept.
    const std::vector<eng::Vector3>& vertices() const { return m_vertices; }
    const std::vector<eng::Vector2>& uvs() const { return m_UVs; }
    const std::vector<eng::Color>& colors() const { return m_colors; }
    const std::vector<int>& triangleIndices() const { return m_triIndices; }
    eng::GameObject* meshObject() const;
    // Takes ownership and destroys the target held before, so raw pointers to the old one become
    // invalid.
    void setMeshTarget(std::unique_ptr<SpriteMeshTarget> target) { m_meshTarget = std::move(target); }
    const std::string& materialPath() const { return m_materialPath; }
    int textureWidth() const { return m_textureWidth; }
    int textureHeight() const { return m_textureHeight; }

    int debug_updateGeometryCalls = 0;
    int debug_updateRotationCalls = 0;
    int debug_updateChildCalls = 0;

protected:
    // Checks the range only: with a capacity of 100, ids 0 to 99 pass, while -1 and 100 fail.
    bool valid(int id) const { return id >= 0 && id < m_maxSpriteAmount; }
    // The range test must stay on the left, since it stops an invalid id from reaching the vector.
    bool live(int id) const { return valid(id) && m_sprites[id].alive; }

private:
    void flagGeometry(int id);
    void updateOrientation(Sprite& s);
    void updateQuad(int id);
    void writeUVs(const Sprite& s);
    void writeColor(const Sprite& s, eng::Color c);
    void hideQuad(int vertDataId);
    void sortSprites();
    void removeFromAliveList(int id);

    bool m_useBillboardingAsDefault = false;
    bool m_useAliveList = true;
    bool m_useDynamicMeshResizing = false;
    bool m_useTweener = false;
    bool m_2dMode = false;
    float m_globalScale = 1.f;
    // Negative infinity means no floor: any sortValue other than NaN passes the `>=` test in
    // `drawn`.
    float m_drawFloor = -std::numeric_limits<float>::infinity();
    int m_maxSpriteAmount;
    int m_aliveSprites = 0;
    int m_textureWidth, m_textureHeight;
    std::vector<Sprite> m_sprites;
    std::vector<int> m_freeList;
    int m_freeCount = 0;
    std::vector<int> m_aliveList;
    int m_aliveCount = 0;
    eng::Camera* m_currentCam = nullptr;
    eng::Handle<eng::GameObject> m_meshObject;
    std::string m_materialPath;
    eng::Quaternion m_billboardRotation;
    bool m_updateBillboardRotation = true;
    std::vector<eng::Vector3> m_vertices;
    std::vector<int> m_triIndices;
    std::vector<eng::Vector2> m_UVs;
    std::vector<eng::Color> m_colors;
    bool m_vertsChanged = false, m_uvsChanged = false, m_colorsChanged = false, m_vertCountChanged = false;
    bool m_sortMesh = false;
    bool m_rewriteLook = false;
    eng::Vector3 m_outOfScreen;
    std::unique_ptr<Tweener> m_tweener;
    std::unique_ptr<SpriteMeshTarget> m_meshTarget;
    std::vector<int> m_sortOrder;  // reused by every sort
    // Unsigned overflow wraps to 0, so compare a saved copy for inequality, not with less-than.
    unsigned m_removals = 0;       // lets walks notice that removals reshaped the alive list
    std::vector<unsigned> m_visitStamp;
    unsigned m_walk = 0;
};

}  // namespace ruckmill
