// The 2D screen UI's facade: the three shared engines, their per-frame step in a fixed order, and the
// creation of widgets as components of the core's object.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Hubward.h"
#include "platform/math/Vector.h"
#include "platform/scene/GameObject.h"
#include "ui/entity/FEntityEngine.h"
#include "ui/font/FontEngine.h"
#include "ui/sprite/SpriteEngine.h"

namespace eng {
class Template;
}

namespace ruckmill {

class Q2DSprite;

// What every 2D widget can do: give back its slots and go.
class Q2DEntity {
public:
    virtual ~Q2DEntity() = default;
    virtual void destroy() = 0;
};

class Q2D {
public:
    static constexpr float MENU_MESH_Z = 4501.f;
    static constexpr float FONT_MESH_Z = 4441.f;

    static void setEntityEngine(int maxEntityAmount, eng::Camera* cameraReference, int layer);
    static void setSpriteEngine(const std::string& atlasPath, eng::Camera* cameraReference, int layer,
                                int maxSpriteAmount, int textureWidth, int textureHeight);
    static void setFontEngine(const std::string& fontFolder, int maxCharacters, eng::Camera* cameraReference,
                              int layer);
    static void setResources(const std::string& resourcesFolder);
    static void update();
    // A full-screen card hides the menu's 2D layer under it: while it is up, sprites and texts ordered below
    // `order` draw nothing (cards may stack; the highest counts), and come back as they are by then when it
    // goes. The game service's sign-in dialog waits meanwhile rather than open over the card.
    static void cover(int order);
    static void uncover(int order);
    static bool covered() { return !s_covers.empty(); }
    // Drops the engines (a new run or a test starts from nothing).
    static void reset();

    static FEntityEngine* entityEngine() { return s_entityEngine.get(); }
    static FontEngine* fontEngine() { return s_fontEngine.get(); }
    static SpriteEngine* spriteEngine() { return s_spriteEngine.get(); }
    // The folder the font was loaded from ("Font" or "Font-low").
    static const std::string& fontFolder() { return s_fontFolder; }

    static Q2DSprite* createSprite(Q2DSpriteFrame spriteFrame, eng::Vector3 position, float rotation, int spriteOrder);
    template <typename T>
    static T* createSprite(Q2DSpriteFrame spriteFrame, eng::Vector3 position, float rotation, int spriteOrder);

    // T builds its text with createEntity(text, position, size, xAlignment, yAlignment, fontColor).
    template <typename T>
    static T* createString(std::string_view text, eng::Vector3 position, float size, FAlign xAlignment,
                           FAlign yAlignment, FontColor fontColor, float lineHeight) {
        eng::GameObject* core = Hubward::sceneObjectInstance();
        if (!core || !s_fontEngine) return nullptr;
        T* widget = core->addComponent<T>();
        float saved = s_fontEngine->m_lineHeight;
        if (lineHeight > -1.f) s_fontEngine->m_lineHeight = lineHeight;
        widget->createEntity(text, position, size, xAlignment, yAlignment, fontColor);
        s_fontEngine->m_lineHeight = saved;
        return widget;
    }

    // Sets the text of the referenced widget, or makes one when there is none; position, size, alignment
    // and colour only count for a new widget.
    template <typename T>
    static void safeString(T*& reference, std::string_view text, eng::Vector3 position, float size, FAlign xAlignment,
                           FAlign yAlignment, FontColor fontColor) {
        if (reference)
            reference->setText(std::string(text));
        else
            reference = createString<T>(text, position, size, xAlignment, yAlignment, fontColor, -1.f);
    }

    template <typename T>
    static void safeDestroy(T*& reference) {
        if (reference) reference->destroy();
        reference = nullptr;
    }

    // An instance of a template of the resource folder by its name; none (with a warning) when unknown.
    static eng::GameObject* instantiate(const std::string& name);
    static eng::GameObject* instantiate(const std::string& name, eng::Vector3 position);

private:
    static inline std::unique_ptr<FEntityEngine> s_entityEngine;
    static inline std::unique_ptr<FontEngine> s_fontEngine;
    static inline std::unique_ptr<SpriteEngine> s_spriteEngine;
    static inline std::map<std::string, eng::Template*> s_templates;
    static inline std::string s_fontFolder;
    static inline std::vector<int> s_covers;
    static void applyCovers();
};

}  // namespace ruckmill

#include "ui/q2d/Q2DSprite.h"

template <typename T>
T* ruckmill::Q2D::createSprite(Q2DSpriteFrame spriteFrame, eng::Vector3 position, float rotation, int spriteOrder) {
    eng::GameObject* core = Hubward::sceneObjectInstance();
    if (!core) return nullptr;
    T* widget = core->addComponent<T>();
    widget->createEntity(spriteFrame, position, rotation, spriteOrder);
    return widget;
}
