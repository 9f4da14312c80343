/*
 * Makes scene objects from templates found by path, and changes the material or texture that an
 * object's renderer draws with. The loaders pass a missing template on as null or an empty list,
 * while the setters log an error and leave the object as it was. Textures can be loaded ahead into
 * a shared list, which is then read by index or by name; both ways end in the setTexture that
 * takes a texture pointer.
 */
#include "core/util/ResourcesHelper.h"

#include "platform/render/Renderer.h"

namespace ruckmill {

eng::GameObject* ResourcesHelper::LoadAndInstantiate(std::string_view assetPath) {
    eng::Template* t = eng::Resources::load(assetPath);
    return t ? eng::Resources::instantiate(t) : nullptr;
}

eng::GameObject* ResourcesHelper::LoadAndInstantiate(std::string_view assetPath, eng::Vector3 position,
                                                     eng::Quaternion rotation) {
    eng::Template* t = eng::Resources::load(assetPath);
    return t ? eng::Resources::instantiate(t, position, rotation) : nullptr;
}

eng::GameObject* ResourcesHelper::LoadAndInstantiate(std::string_view assetPath, eng::Transform* parent) {
    eng::Template* t = eng::Resources::load(assetPath);
    return t ? eng::Resources::instantiate(t, parent) : nullptr;
}

// The template is loaded once and copied `count` times; a count of zero or less gives an empty
// list.
std::vector<eng::GameObject*> ResourcesHelper::LoadAndInstantiateMany(std::string_view assetPath, int count) {
    std::vector<eng::GameObject*> out;
    eng::Template* t = eng::Resources::load(assetPath);
    if (!t) return out;
    for (int i = 0; i < count; ++i) out.push_back(eng::Resources::instantiate(t));
    return out;
}

eng::GameObject* ResourcesHelper::InstantiateAndParent(eng::Template* templ, eng::Transform* parent) {
    if (!templ) return nullptr;
    eng::GameObject* copy = eng::Resources::instantiate(templ);
    // Without a parent the copy stays where instantiate put it.
    if (copy && parent) copy->transform().setParent(parent);
    return copy;
}

std::vector<eng::GameObject*> ResourcesHelper::LoadAndInstantiateAll(std::string_view resourcePath) {
    std::vector<eng::GameObject*> out;
    for (eng::Template* t : eng::Resources::loadAll(resourcePath))
        if (eng::GameObject* copy = eng::Resources::instantiate(t)) out.push_back(copy);
    return out;
}

namespace {

// Accepts a null object, so the setters need only one null test for both a missing object and a
// missing renderer.
eng::Renderer* rendererOf(eng::GameObject* object) { return object ? object->getComponent<eng::Renderer>() : nullptr; }

}  // namespace

void SceneObjectExtensions::setMaterial(eng::GameObject* object, std::string_view materialResource) {
    // Asked before loading, so an unknown name ends here and the renderer keeps its present
    // material.
    if (!eng::Resources::registry().hasAsset<eng::Material>(materialResource)) {
        eng::Log::error("setMaterial: no material '", materialResource, "'");
        return;
    }
    setMaterial(object, eng::Resources::registry().loadAsset<eng::Material>(materialResource));
}

void SceneObjectExtensions::setMaterial(eng::GameObject* object, std::shared_ptr<eng::Material> material) {
    eng::Renderer* r = rendererOf(object);
    if (!material) {
        eng::Log::error("setMaterial: no material");
    } else if (!r) {
        eng::Log::error("setMaterial: ", object ? object->name() : std::string("no object"), " has no renderer");
    } else {
        // The renderer shares this material rather than copying it; setTexture makes the copy when
        // one object has to differ.
        r->material = std::move(material);
    }
}

int SceneObjectExtensions::PreFetchTexture(std::string_view textureResource) {
    std::shared_ptr<eng::Texture> t;
    if (eng::Resources::registry().hasAsset<eng::Texture>(textureResource))
        t = eng::Resources::registry().loadAsset<eng::Texture>(textureResource);
    if (!t) {
        eng::Log::error("could not found texture ", textureResource);
        return -1;
    }
    // Nothing checks for a name already in the list, so fetching it twice gives two indices, and a
    // lookup by name finds the earlier one. An index is a plain position and holds only until
    // clearPrefetched empties the list; after that the same number may stand for another texture.
    prefetched.push_back({std::string(textureResource), std::move(t)});
    return static_cast<int>(prefetched.size()) - 1;
}

void SceneObjectExtensions::setPrefetchedTexture(eng::GameObject* object, int index) {
    if (index < 0 || index >= static_cast<int>(prefetched.size())) {
        eng::Log::error("invealid index ", index);
        return;
    }
    setTexture(object, prefetched[static_cast<size_t>(index)].texture);
}

void SceneObjectExtensions::setTexture(eng::GameObject* object, std::shared_ptr<eng::Texture> texture) {
    eng::Renderer* r = rendererOf(object);
    if (!texture) {
        eng::Log::error("setTexture: no texture");
    } else if (!r || !r->material) {
        eng::Log::error("setTexture: ", object ? object->name() : std::string("no object"), " has no renderer");
    } else {
        // The renderer's own copy, as a shared material would change every object drawn with it.
        r->material = std::make_shared<eng::Material>(*r->material);
        // The write comes after the swap above, so it reaches only the new copy. Each call makes
        // another copy, so a material pointer taken from the renderer earlier no longer refers to
        // what is drawn.
        r->material->mainTexture = std::move(texture);
    }
}

void SceneObjectExtensions::setTexture(eng::GameObject* object, std::string_view textureResource) {
    for (const Prefetched& p : prefetched)
        if (p.name == textureResource) return setTexture(object, p.texture);
    std::shared_ptr<eng::Texture> t;
    if (eng::Resources::registry().hasAsset<eng::Texture>(textureResource))
        t = eng::Resources::registry().loadAsset<eng::Texture>(textureResource);
    // An unknown name arrives here as null, and the overload taking a pointer logs the error and
    // changes nothing.
    setTexture(object, std::move(t));
}

void SceneObjectExtensions::stripCloneFromName(eng::GameObject& object) {
    static constexpr std::string_view CLONE = "(Clone)";
    std::string name = object.name();
    // The search resumes at the cut, so repeated markers all go: "Rock(Clone)(Clone)" becomes
    // "Rock". Text before the cut is not searched again, so a marker formed by joining the two
    // sides stays, and so does a space before the marker.
    for (size_t at = name.find(CLONE); at != std::string::npos; at = name.find(CLONE, at)) name.erase(at, CLONE.size());
    object.setName(std::move(name));
}

}  // namespace ruckmill
