/*
 * Builds and owns the shared entity, font and sprite engines as static state, steps them each
 * frame and makes widgets and template instances through them. Set-up calls may come in any order,
 * since the per-frame step and the cover code skip an engine that does not exist. Setting an
 * engine again replaces the earlier one, so pointers taken from the getters do not outlive that or
 * a reset. Open cards are kept as a list of orders, from which one draw floor is worked out for
 * both sprites and text.
 */
#include "ui/q2d/Q2D.h"

#include <algorithm>

#include "platform/app/Engine.h"
#include "platform/os/Log.h"
#include "platform/resources/Resources.h"
#include "platform/services/GameService.h"

namespace ruckmill {

void Q2D::setEntityEngine(int maxEntityAmount, eng::Camera* cameraReference, int layer) {
    s_entityEngine = std::make_unique<FEntityEngine>(maxEntityAmount, cameraReference, layer);
}

void Q2D::setSpriteEngine(const std::string& atlasPath, eng::Camera* cameraReference, int layer, int maxSpriteAmount,
                          int textureWidth, int textureHeight) {
    s_spriteEngine = std::make_unique<SpriteEngine>(atlasPath, cameraReference, layer, maxSpriteAmount, textureWidth,
                                                    textureHeight, false, true);
    // The offset is added to the position the engine gave its mesh, so a mesh at z 10 ends at
    // 4511.
    if (eng::GameObject* mesh = s_spriteEngine->meshObject())
        mesh->transform().setPosition(mesh->transform().position() + eng::Vector3(0, 0, MENU_MESH_Z));
}

void Q2D::setFontEngine(const std::string& fontFolder, int maxCharacters, eng::Camera* cameraReference, int layer) {
    s_fontFolder = fontFolder;
    s_fontEngine = std::make_unique<FontEngine>(fontFolder, maxCharacters, cameraReference, layer, false);
    if (eng::GameObject* mesh = s_fontEngine->m_spriteEngine->meshObject())
        mesh->transform().setPosition(mesh->transform().position() + eng::Vector3(0, 0, FONT_MESH_Z));
}

void Q2D::setResources(const std::string& resourcesFolder) {
    s_templates.clear();
    // When two templates share a name, the later one loaded wins.
    for (eng::Template* t : eng::Resources::loadAll(resourcesFolder)) s_templates[t->name()] = t;
}

void Q2D::update() {
    if (s_entityEngine) s_entityEngine->update();
    if (s_fontEngine) s_fontEngine->update();
    if (s_spriteEngine) s_spriteEngine->update();
}

void Q2D::cover(int order) {
    s_covers.push_back(order);
    applyCovers();
}

void Q2D::uncover(int order) {
    auto it = std::find(s_covers.begin(), s_covers.end(), order);
    if (it == s_covers.end()) return;
    // Removes one entry only, so two cards covering at the same order each need their own uncover.
    s_covers.erase(it);
    applyCovers();
}

void Q2D::applyCovers() {
    if (s_covers.empty()) {
        if (s_spriteEngine) s_spriteEngine->clearDrawFloor();
        if (s_fontEngine) s_fontEngine->m_spriteEngine->clearDrawFloor();
    } else {
        // With covers 1000 and 2000 the floor is 2000; uncovering 2000 recomputes it as 1000. The
        // font engine draws through its own sprite engine, so it needs the floor set separately.
        float floor = static_cast<float>(*std::max_element(s_covers.begin(), s_covers.end()));
        if (s_spriteEngine) s_spriteEngine->setDrawFloor(floor);
        if (s_fontEngine) s_fontEngine->m_spriteEngine->setDrawFloor(floor);
    }
    if (eng::Engine* engine = eng::Engine::currentOrNull())
        if (eng::GameService* service = engine->findFacility<eng::GameService>()) service->holdDialog(covered());
}

void Q2D::reset() {
    s_covers.clear();
    applyCovers();  // a held dialog is not left waiting for cards that are gone
    s_entityEngine.reset();
    s_fontEngine.reset();
    s_spriteEngine.reset();
    s_templates.clear();
    s_fontFolder.clear();
}

Q2DSprite* Q2D::createSprite(Q2DSpriteFrame spriteFrame, eng::Vector3 position, float rotation, int spriteOrder) {
    return createSprite<Q2DSprite>(spriteFrame, position, rotation, spriteOrder);
}

eng::GameObject* Q2D::instantiate(const std::string& name) {
    auto it = s_templates.find(name);
    if (it == s_templates.end()) {
        eng::Log::warning("template '", name, "' was not found in the library");
        return nullptr;
    }
    // The map holds plain template pointers, and each call makes a new object named after its key.
    eng::GameObject* g = eng::Resources::instantiate(it->second);
    if (g) g->setName(name);
    return g;
}

eng::GameObject* Q2D::instantiate(const std::string& name, eng::Vector3 position) {
    eng::GameObject* g = instantiate(name);
    if (g) g->transform().setPosition(position);
    return g;
}

}  // namespace ruckmill
