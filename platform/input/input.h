// Public face of input: touches, mouse emulation, keys, the keyboard fingers and the input sources.
#pragma once

#include "platform/input/Input.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputSource.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Key.h"
#include "platform/input/KeyboardFingers.h"
#include "platform/input/ScriptedInput.h"
#include "platform/input/Touch.h"
