// Public face of the screen UI toolkits: the 2D engines, the touch table, the facade and its widgets.
#pragma once

#include "ui/entity/BasicEntity.h"
#include "ui/entity/FEntityEngine.h"
#include "ui/font/FontEngine.h"
#include "ui/q2d/Q2D.h"
#include "ui/q2d/Q2DBackground.h"
#include "ui/q2d/Q2DScreenBorders.h"
#include "ui/q2d/Q2DSprite.h"
#include "ui/q2d/Q2DSpriteFrames.h"
#include "ui/sprite/SpriteEngine.h"
#include "ui/touch/TouchManager2D.h"
#include "ui/tween/Tweener.h"
