/*
 * Gives an object a renderer with a box of the given size and a lit material made for that call,
 * so recolouring one box leaves the others alone.
 */
#include "content/combat/BoxMesh.h"

#include <memory>

#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"

namespace ruckmill::content {

void addBoxMesh(eng::GameObject& object, const char* name, eng::Vector3 size, eng::Color colour) {
    auto material = std::make_shared<eng::Material>(eng::ShaderKind::SimpleLit, name);
    material->color = colour;
    object.addComponent<eng::MeshRenderer>(eng::MeshBuilder::box(size), material);
}

}  // namespace ruckmill::content
