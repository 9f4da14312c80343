// A room's dressing: works its loaders one after the other in the background, and shows everything when
// the room opens (in slices of loaders per frame, or all at once when the player got there first).
#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/GameObject.h"
#include "props/TemplateLoader.h"

namespace ruckmill {

class MasterLoader : public eng::Component {
public:
    std::vector<eng::Handle<TemplateLoader>> loaders;
    std::vector<eng::Handle<eng::GameObject>> nonPropObjectsToActivate;
    int currentLoaderIndex = -1;
    eng::Event<> masterLoaderComplete;

    void awake() override;
    void startLoading();
    void activateNow();
    bool isCompletelyLoaded() const { return currentLoaderIndex == -1; }
    // Finished its staged loading (raised completion, or had nothing to load).
    bool hasFinished() const { return finished_; }

    void setLoaders(std::vector<eng::Handle<TemplateLoader>> list) { loaders = std::move(list); }
    void setAdditionalActivations(std::vector<eng::Handle<eng::GameObject>> list) {
        nonPropObjectsToActivate = std::move(list);
    }

private:
    void onLoaderComplete(TemplateLoader* loader);
    void switchOnNonProps();
    eng::Routine activateInSlices();
    TemplateLoader* loaderAt(int index) const;

    bool finished_ = false;
};

}  // namespace ruckmill
