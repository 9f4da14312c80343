/*
 * Binds the scene message name to the method that destroys the object.
 */
#include "core/lifetime/DestroyOnPrepareScene.h"

#include "platform/scene/GameObject.h"

namespace ruckmill {

const eng::MessageTable* DestroyOnPrepareScene::messageTable() const {
    // Built on the first call and shared by all instances; being static, it outlives the returned
    // pointer's use.
    static const eng::MessageTable table =
        eng::MessageTable().on("OnPrepareScene", &DestroyOnPrepareScene::OnPrepareScene);
    return &table;
}

void DestroyOnPrepareScene::OnPrepareScene() { eng::GameObject::destroy(&gameObject()); }

}  // namespace ruckmill
