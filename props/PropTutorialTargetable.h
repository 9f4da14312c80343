// The tutorial's arrows: a prop in the tutorial room shows an arrow once its type is targeted.
#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "props/PropType.h"

namespace eng {
class Template;
}

namespace ruckmill {

class PropTutorialTargetable : public eng::Component {
public:
    static constexpr const char* ARROW_TEMPLATE = "TutorialArrow/TutorialArrow";
    static inline std::vector<PropType> targetedTypes;
    static inline eng::Event<PropType> targetSelectedEvent;

    PropType myType = PropType::Computer;
    eng::Template* arrowTemplate = nullptr;
    bool arrowShown = false;

    static void setTargeting(PropType type);
    static void clearTargets() { targetedTypes.clear(); }

    void awake() override;
    void onDestroy() override;

private:
    void check(PropType type);
};

}  // namespace ruckmill
