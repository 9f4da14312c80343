// The points a scoring prop is worth; the score keeper reads it from the dying prop's object.
#pragma once

#include "platform/scene/Component.h"

namespace ruckmill {

class PropValue : public eng::Component {
public:
    int scoreValue = 50;
    int getValue() const { return scoreValue; }
    void setValue(int value) { scoreValue = value; }
};

}  // namespace ruckmill
