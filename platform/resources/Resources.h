// Templates, text assets and other assets registered by resource path; a missing path answers none and logs.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/math/Quaternion.h"

namespace eng {

class GameObject;
class Transform;

// A template's builder fills a fresh root object (already named after the template) with components and children.
using TemplateBuilder = std::function<void(GameObject& root)>;

class Template {
public:
    const std::string& path() const { return path_; }
    const std::string& name() const { return name_; }
    // Built once, inactive and outside the scene: read its components without making a copy.
    GameObject& prototype();
    template <typename T>
    T* getComponent();

private:
    friend class ResourceRegistry;
    std::string path_;
    std::string name_;
    TemplateBuilder builder_;
    GameObject* prototype_ = nullptr;
};

class ResourceRegistry {
public:
    void registerTemplate(std::string path, TemplateBuilder builder);
    void registerText(std::string path, std::string text);
    template <typename T>
    void registerAsset(std::string path, std::shared_ptr<T> asset) {
        assets_[{std::move(path), std::type_index(typeid(T))}] = std::static_pointer_cast<void>(std::move(asset));
    }

    Template* load(std::string_view path);
    bool exists(std::string_view path) const;
    // Templates directly inside the folder, sorted byte-wise by name.
    std::vector<Template*> loadAll(std::string_view folder);
    const std::string* loadText(std::string_view path);
    template <typename T>
    bool hasAsset(std::string_view path) const {
        return assets_.find({std::string(path), std::type_index(typeid(T))}) != assets_.end();
    }
    template <typename T>
    std::shared_ptr<T> loadAsset(std::string_view path) {
        auto it = assets_.find({std::string(path), std::type_index(typeid(T))});
        if (it == assets_.end()) {
            warnMissing("asset", path);
            return nullptr;
        }
        return std::static_pointer_cast<T>(it->second);
    }
    // Assets of type T directly inside the folder, sorted byte-wise by name.
    template <typename T>
    std::vector<std::shared_ptr<T>> loadAllAssets(std::string_view folder) {
        std::vector<std::shared_ptr<T>> out;
        for (const std::string* path : assetPathsIn(folder, std::type_index(typeid(T))))
            out.push_back(std::static_pointer_cast<T>(assets_.at({*path, std::type_index(typeid(T))})));
        return out;
    }
    std::vector<std::string> templatePaths() const;

    GameObject* instantiate(Template& t);
    GameObject* instantiate(Template& t, Vector3 position, Quaternion rotation);
    // Under a parent the copy keeps its world pose, unless asked to take the template pose as local.
    GameObject* instantiate(Template& t, Transform* parent, bool templatePoseIsLocal = false);

private:
    GameObject* build(Template& t, bool prototype);
    void warnMissing(const char* what, std::string_view path) const;
    std::vector<const std::string*> assetPathsIn(std::string_view folder, std::type_index type) const;

    std::map<std::string, Template, std::less<>> templates_;
    std::map<std::string, std::string, std::less<>> texts_;
    std::map<std::pair<std::string, std::type_index>, std::shared_ptr<void>> assets_;
};

// Calls to the running engine's registry.
class Resources {
public:
    static ResourceRegistry& registry();
    static Template* load(std::string_view path) { return registry().load(path); }
    static std::vector<Template*> loadAll(std::string_view folder) { return registry().loadAll(folder); }
    static const std::string* loadText(std::string_view path) { return registry().loadText(path); }
    static GameObject* instantiate(Template* t);
    static GameObject* instantiate(Template* t, Vector3 position, Quaternion rotation);
    static GameObject* instantiate(Template* t, Transform* parent, bool templatePoseIsLocal = false);
    // Load and instantiate in one go; none when the path is missing.
    static GameObject* instantiate(std::string_view path);
};

}  // namespace eng

#include "platform/scene/GameObject.h"

template <typename T>
T* eng::Template::getComponent() {
    return prototype().getComponent<T>();
}
