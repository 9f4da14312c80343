// A window's health: its death is the prop death as it stands.
#pragma once

#include "props/PropHealth.h"

namespace ruckmill {

class WindowHealth : public PropHealth {
public:
    void die() override { PropHealth::die(); }
};

}  // namespace ruckmill
