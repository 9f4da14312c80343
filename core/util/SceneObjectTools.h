// Small helpers on scene objects, transforms, materials and class names.
#pragma once

#include <string>
#include <typeinfo>
#include <vector>

#include "platform/render/Material.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeName.h"

namespace ruckmill {

class SceneObjectTools {
public:
    // The objects of the direct children, in sibling order.
    static std::vector<eng::GameObject*> getFirstLevelChildren(const eng::GameObject& object);
};

class TransformExtension {
public:
    // Under the parent at its local origin, scale one, turned as the parent is turned in its own parent.
    static void parentAndReset(eng::Transform& transform, eng::Transform* parent);
};

class MaterialExtensions {
public:
    static void setShader(eng::Material& material, eng::ShaderKind shader) {
        if (material.shader != shader) material.shader = shader;
    }
};

class ObjectExtension {
public:
    template <typename T>
    static std::string getClassName(const T& object) {
        return eng::shortTypeName(typeid(object));
    }
};

}  // namespace ruckmill
