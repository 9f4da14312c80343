// Loading templates by resource path and making copies; a missing path gives none (the registry logs it).
#pragma once

#include <string_view>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"

namespace ruckmill {

class ResourcesHelper {
public:
    static eng::GameObject* LoadAndInstantiate(std::string_view assetPath);
    static eng::GameObject* LoadAndInstantiate(std::string_view assetPath, eng::Vector3 position, eng::Quaternion rotation);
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
};

class SceneObjectExtensions {
public:
    // Changes the object's own active flag only when it differs.
    static void setActiveIfNotAlready(eng::GameObject* object, bool active) {
        if (object && object->activeSelf() != active) object->setActive(active);
    }
};

}  // namespace ruckmill
