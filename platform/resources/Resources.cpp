/*
 * Stores templates and texts in maps keyed by path, and turns a template into live objects by
 * running its builder on a fresh root. Lookups hand out pointers into those maps, so registration
 * comes before loading. The instantiate overloads all go through build(), while prototype() builds
 * one cached object per template. The static Resources calls forward to the registry of the
 * current engine, so they need a running one.
 */
#include "platform/resources/Resources.h"

#include "platform/app/Engine.h"
#include "platform/app/FrameActivity.h"
#include "platform/os/Log.h"
#include "platform/scene/World.h"

namespace eng {

// The pointer is stored before the builder runs, so a builder that asks for its own prototype gets
// the object under construction instead of recursing. After a std::exception the partly built
// object stays cached and the builder is not run again.
GameObject& Template::prototype() {
    if (!prototype_) {
        World& world = Engine::current().world();
        World::BuildScope scope(world, true);
        prototype_ = GameObject::create(name_);
        try {
            builder_(*prototype_);
        } catch (const std::exception& e) {
            Log::error("template '", path_, "' failed to build: ", e.what());
        }
    }
    return *prototype_;
}

// The name is the part after the last slash: "props/coin" gives "coin", and a path without a slash
// is its own name. Registering a path again assigns into the existing map node, so Template
// pointers already handed out stay valid but see the new builder and an unset prototype.
void ResourceRegistry::registerTemplate(std::string path, TemplateBuilder builder) {
    Template t;
    size_t slash = path.rfind('/');
    t.name_ = slash == std::string::npos ? path : path.substr(slash + 1);
    t.path_ = path;
    t.builder_ = std::move(builder);
    templates_.insert_or_assign(std::move(path), std::move(t));
}

void ResourceRegistry::registerText(std::string path, std::string text) {
    texts_.insert_or_assign(std::move(path), std::move(text));
}

void ResourceRegistry::warnMissing(const char* what, std::string_view path) const {
    Log::warning("no ", what, " at resource path '", path, "'");
}

Template* ResourceRegistry::load(std::string_view path) {
    auto it = templates_.find(path);
    if (it == templates_.end()) {
        warnMissing("template", path);
        return nullptr;
    }
    return &it->second;
}

// Unlike load(), this logs nothing when the path is absent.
bool ResourceRegistry::exists(std::string_view path) const { return templates_.find(path) != templates_.end(); }

std::vector<Template*> ResourceRegistry::loadAll(std::string_view folder) {
    std::string prefix(folder);
    // The closing slash keeps "props" from also matching "propsets/a". An empty folder leaves the
    // prefix empty, which selects the paths that have no slash at all.
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    std::vector<Template*> out;
    // The map is ordered byte-wise by path, so names inside one folder come out sorted.
    for (auto it = templates_.lower_bound(prefix); it != templates_.end(); ++it) {
        const std::string& p = it->first;
        // Paths sharing a prefix are adjacent in the ordered map, so the first mismatch ends the
        // search.
        if (p.compare(0, prefix.size(), prefix) != 0) break;
        // A further slash means a subfolder: for "props/", "props/coin" is kept and
        // "props/old/coin" is skipped.
        if (p.find('/', prefix.size()) != std::string::npos) continue;
        out.push_back(&it->second);
    }
    if (out.empty()) warnMissing("templates in folder", folder);
    return out;
}

// The pointers refer to the map's own keys, so they hold only while those entries exist.
std::vector<const std::string*> ResourceRegistry::assetPathsIn(std::string_view folder, std::type_index type) const {
    std::string prefix(folder);
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    std::vector<const std::string*> out;
    // Keyed by path first, so one folder's assets come out sorted.
    for (const auto& [key, asset] : assets_) {
        const std::string& p = key.first;
        if (key.second != type || p.compare(0, prefix.size(), prefix) != 0) continue;
        if (p.find('/', prefix.size()) != std::string::npos) continue;
        out.push_back(&p);
    }
    if (out.empty()) warnMissing("assets of that type in folder", folder);
    return out;
}

// The result points at the stored string; registering the same path again changes the text seen
// through it.
const std::string* ResourceRegistry::loadText(std::string_view path) {
    auto it = texts_.find(path);
    if (it == texts_.end()) {
        warnMissing("text", path);
        return nullptr;
    }
    return &it->second;
}

std::vector<std::string> ResourceRegistry::templatePaths() const {
    std::vector<std::string> out;
    for (const auto& [p, t] : templates_) out.push_back(p);
    return out;
}

// Does not return null when the builder throws a std::exception: the error is logged and the root
// comes back with whatever was added before the throw.
GameObject* ResourceRegistry::build(Template& t, bool prototype) {
    // Building objects from a template is work done on purpose: never one of the benchmark's quiet frames.
    FrameActivity::note();
    World& world = Engine::current().world();
    World::BuildScope scope(world, prototype);
    GameObject* root = GameObject::create(t.name_);
    try {
        t.builder_(*root);
    } catch (const std::exception& e) {
        Log::error("template '", t.path_, "' failed to build: ", e.what());
    }
    // Set after the builder, so the builder sees the plain name and any renaming it does to the
    // root is overwritten: "coin" ends as "coin(Clone)".
    root->setName(t.name_ + "(Clone)");
    return root;
}

GameObject* ResourceRegistry::instantiate(Template& t) { return build(t, false); }

GameObject* ResourceRegistry::instantiate(Template& t, Vector3 position, Quaternion rotation) {
    World& world = Engine::current().world();
    // This scope encloses the one inside build(), so the pose is set before the outer scope
    // closes.
    World::BuildScope scope(world);
    GameObject* root = build(t, false);
    root->transform().setPositionAndRotation(position, rotation);
    return root;
}

GameObject* ResourceRegistry::instantiate(Template& t, Transform* parent, bool templatePoseIsLocal) {
    World& world = Engine::current().world();
    World::BuildScope scope(world);
    GameObject* root = build(t, false);
    // With a null parent the flag has no effect and the copy stays where the builder left it.
    if (parent) root->transform().setParent(parent, !templatePoseIsLocal);
    return root;
}

ResourceRegistry& Resources::registry() { return Engine::current().resources(); }

GameObject* Resources::instantiate(Template* t) { return t ? registry().instantiate(*t) : nullptr; }
GameObject* Resources::instantiate(Template* t, Vector3 position, Quaternion rotation) {
    return t ? registry().instantiate(*t, position, rotation) : nullptr;
}
GameObject* Resources::instantiate(Template* t, Transform* parent, bool templatePoseIsLocal) {
    return t ? registry().instantiate(*t, parent, templatePoseIsLocal) : nullptr;
}
// A missing path is logged by load(), and its null passes through the pointer overload as a null
// result.
GameObject* Resources::instantiate(std::string_view path) { return instantiate(registry().load(path)); }

}  // namespace eng
