// Dresses the menu character: the hat chosen in the gear shop, standard sunglasses, geek glasses for the
// lesson and the outfits of the big result fanfares, worn on its head and upper jaw, one per category.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "core/bus/AbstractModule.h"
#include "platform/scene/GameObject.h"

namespace ruckmill {

enum class AccessoryCategory : int32_t { None = 0, Hat = 1, Glasses = 2, Moustache = 3 };

class AvatarAccessoryModule : public AbstractModule {
public:
    std::map<AccessoryCategory, eng::Handle<eng::GameObject>> accessoryObjects;
    eng::Handle<eng::GameObject> headTransform;
    eng::Handle<eng::GameObject> jawTransform;

    void awake() override {}
    void start() override;
    void handleEvent(const PEventPtr& thisEvent) override;

    // None (and a warning naming the template) when the template cannot be made; the worn one then stays.
    eng::GameObject* setAccessory(AccessoryCategory category, const std::string& templateName);
    void removeAccessory(AccessoryCategory category);
    void removeAllAccessories();
    // The saved shop hat, or none when the saved name is empty.
    void restoreHeadAccessory();
    eng::GameObject* getCurrentAccessory(AccessoryCategory category) const;

    // Dormant.
    bool isCategoryFree(AccessoryCategory category) const;
    void removeAccessory(const std::string& templateName);

private:
    void findBones();
};

}  // namespace ruckmill
