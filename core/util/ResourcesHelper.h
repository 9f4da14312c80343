// Loading templates and assets by resource path and making copies; a missing path gives none (the registry
// logs it), and every call reads the registry anew.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/os/Log.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeName.h"

namespace ruckmill {

class ResourcesHelper {
public:
    static eng::GameObject* LoadAndInstantiate(std::string_view assetPath);
    static eng::GameObject* LoadAndInstantiate(std::string_view assetPath, eng::Vector3 position,
                                               eng::Quaternion rotation);
    static eng::GameObject* LoadAndInstantiate(std::string_view assetPath, eng::Transform* parent);
    static std::vector<eng::GameObject*> LoadAndInstantiateMany(std::string_view assetPath, int count);
    static eng::GameObject* InstantiateAndParent(eng::Template* templ, eng::Transform* parent);
    // One copy of every template directly in the folder, in the folder's load order.
    static std::vector<eng::GameObject*> LoadAndInstantiateAll(std::string_view resourcePath);

    template <typename T>
    static T* InstantiateGetComponent(std::string_view resourcePath) {
        eng::GameObject* copy = LoadAndInstantiate(resourcePath);
        return copy ? copy->getComponent<T>() : nullptr;
    }
    template <typename T>
    static T* InstantiateGetComponent(eng::Template* templ) {
        eng::GameObject* copy = eng::Resources::instantiate(templ);
        return copy ? copy->getComponent<T>() : nullptr;
    }

    // The component T on the template's own root, without a copy.
    template <typename T>
    static T* LoadGetComponent(std::string_view resourcePath) {
        eng::Template* t = eng::Resources::load(resourcePath);
        return t ? t->getComponent<T>() : nullptr;
    }

    // A component of a template, or a data asset (texture, material, record) registered under the path.
    // Assets stay owned by the registry, which lives as long as the engine.
    template <typename T>
    static T* Load(std::string_view resourcePath) {
        if constexpr (std::is_base_of_v<eng::Component, T>) {
            return LoadGetComponent<T>(resourcePath);
        } else {
            return eng::Resources::registry().loadAsset<T>(resourcePath).get();
        }
    }

    // Bulk loaders give their items in reverse load order, leaving out the ones that gave nothing (with one
    // warning naming the item type).
    // Data assets of type T registered directly in the folder.
    template <typename T>
    static std::vector<T*> LoadAllAssetsOfType(std::string_view resourcePath) {
        std::vector<std::shared_ptr<T>> assets = eng::Resources::registry().loadAllAssets<T>(resourcePath);
        std::vector<T*> out;
        for (auto it = assets.rbegin(); it != assets.rend(); ++it)
            if (*it) out.push_back(it->get());
        warnIfShort<T>(resourcePath, assets.size(), out.size());
        return out;
    }
    // The T components of the folder's templates themselves, without copies.
    template <typename T>
    static std::vector<T*> LoadAllComponentsOfType(std::string_view resourcePath) {
        std::vector<eng::Template*> templates = eng::Resources::loadAll(resourcePath);
        std::vector<T*> out;
        for (auto it = templates.rbegin(); it != templates.rend(); ++it)
            if (T* c = (*it)->getComponent<T>()) out.push_back(c);
        warnIfShort<T>(resourcePath, templates.size(), out.size());
        return out;
    }
    // The T components of one copy of each of the folder's templates under `parent`; copies without a T
    // stay under the parent, which the caller owns.
    template <typename T>
    static std::vector<T*> InstantiateAllGetComponents(std::string_view resourcePath, eng::Transform* parent) {
        std::vector<eng::Template*> templates = eng::Resources::loadAll(resourcePath);
        std::vector<T*> out;
        for (auto it = templates.rbegin(); it != templates.rend(); ++it)
            if (eng::GameObject* copy = eng::Resources::instantiate(*it, parent))
                if (T* c = copy->getComponent<T>()) out.push_back(c);
        warnIfShort<T>(resourcePath, templates.size(), out.size());
        return out;
    }

private:
    template <typename T>
    static void warnIfShort(std::string_view path, size_t items, size_t found) {
        if (found < items)
            eng::Log::warning("ResourcesHelper: ", items - found, " of ", items, " items in '", path, "' are no ",
                              eng::shortTypeName(typeid(T)));
    }
};

class SceneObjectExtensions {
public:
    // Changes the object's own active flag only when it differs.
    static void setActiveIfNotAlready(eng::GameObject* object, bool active) {
        if (object && object->activeSelf() != active) object->setActive(active);
    }

    // On the object's renderer; an error line when the material or the renderer is missing.
    static void setMaterial(eng::GameObject* object, std::string_view materialResource);
    static void setMaterial(eng::GameObject* object, std::shared_ptr<eng::Material> material);

    // Textures kept loaded for setPrefetchedTexture; the index of the new one, or -1 when there is none.
    static int PreFetchTexture(std::string_view textureResource);
    static void setPrefetchedTexture(eng::GameObject* object, int index);
    // The main texture of the object's renderer's material; an error line when either is missing.
    static void setTexture(eng::GameObject* object, std::shared_ptr<eng::Texture> texture);
    // By name: the prefetched ones first, then the resources.
    static void setTexture(eng::GameObject* object, std::string_view textureResource);
    static void clearPrefetched() { prefetched.clear(); }
    static size_t prefetchedCount() { return prefetched.size(); }

    static void safeDestroy(eng::GameObject* object) {
        if (object) eng::GameObject::destroy(object);
    }
    static void stripCloneFromName(eng::GameObject& object);

    // The first T on the object or under it (self first, then depth first), active objects only.
    template <typename T>
    static T* GetComponentsInChildrenFirstSingleFound(const eng::GameObject& object) {
        return object.getComponentInChildren<T>();
    }

private:
    struct Prefetched {
        std::string name;
        std::shared_ptr<eng::Texture> texture;
    };
    static inline std::vector<Prefetched> prefetched;
};

}  // namespace ruckmill
