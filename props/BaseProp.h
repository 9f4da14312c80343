// The marker of a scoring prop: as a death reaction it tells score, frenzy and tutorial that it died.
// Its place in the reaction list decides when they hear of it.
#pragma once

#include "platform/scene/Event.h"
#include "props/AbstractDeathPiece.h"

namespace ruckmill {

class BaseProp : public AbstractDeathPiece {
public:
    static inline eng::Event<BaseProp*> PropDestroyed;
    eng::Event<> PropDying;

    void awake() override;
    void onDestroy() override;
    void die() override;

private:
    void onPropDying();
};

}  // namespace ruckmill
