/*
 * Keeps its object alive through scene loads until the splash module reports that loading is
 * complete, then destroys it.
 */
#include "game/boot/DestroyOnHubwardSplashEvent.h"

#include "game/boot/SplashModule.h"
#include "platform/scene/GameObject.h"

namespace ruckmill {

void DestroyOnHubwardSplashEvent::awake() {
    // buildBootScene() makes the picture a child of the boot camera; cut loose first, it is kept
    // and destroyed on its own.
    transform().setParent(nullptr);
    gameObject().dontDestroyOnLoad();
    SplashModule::HubwardLoadToSplashComplete.removeThenAdd(this, &DestroyOnHubwardSplashEvent::onSplashShown);
}

void DestroyOnHubwardSplashEvent::onDestroy() {
    SplashModule::HubwardLoadToSplashComplete.remove(this, &DestroyOnHubwardSplashEvent::onSplashShown);
}

void DestroyOnHubwardSplashEvent::onSplashShown() { eng::GameObject::destroy(&gameObject()); }

}  // namespace ruckmill
