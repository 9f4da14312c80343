// Death reaction: the epic sound cue of a big prop.
#pragma once

#include "props/AbstractDeathPiece.h"

namespace ruckmill {

class DispatchEpicOnDie : public AbstractDeathPiece {
public:
    void die() override;
};

}  // namespace ruckmill
