#include "core/util/ResourcesHelper.h"

namespace ruckmill {

eng::GameObject* ResourcesHelper::LoadAndInstantiate(std::string_view assetPath) {
    eng::Template* t = eng::Resources::load(assetPath);
    return t ? eng::Resources::instantiate(t) : nullptr;
}

eng::GameObject* ResourcesHelper::LoadAndInstantiate(std::string_view assetPath, eng::Vector3 position, eng::Quaternion rotation) {
    eng::Template* t = eng::Resources::load(assetPath);
    return t ? eng::Resources::instantiate(t, position, rotation) : nullptr;
}

eng::GameObject* ResourcesHelper::LoadAndInstantiate(std::string_view assetPath, eng::Transform* parent) {
    eng::Template* t = eng::Resources::load(assetPath);
    return t ? eng::Resources::instantiate(t, parent) : nullptr;
}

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
    if (copy && parent) copy->transform().setParent(parent);
    return copy;
}

std::vector<eng::GameObject*> ResourcesHelper::LoadAndInstantiateAll(std::string_view resourcePath) {
    std::vector<eng::GameObject*> out;
    for (eng::Template* t : eng::Resources::loadAll(resourcePath))
        if (eng::GameObject* copy = eng::Resources::instantiate(t)) out.push_back(copy);
    return out;
}

}  // namespace ruckmill
