// Public face of object tweening: the Tween calls, their options and easing curves, and the runner.
#pragma once

#include "platform/tween/Easing.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenOptions.h"
#include "platform/tween/TweenSystem.h"
