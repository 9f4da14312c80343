// Public face of clip animation: clips built in code, the animation component and its states, and the
// colour interface that material holders implement so clips can animate them.
#pragma once

#include "platform/anim/AnimatableColor.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationCurve.h"
#include "platform/anim/AnimationState.h"
#include "platform/anim/AnimationSystem.h"
