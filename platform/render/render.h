// Public face of rendering: cameras and their conversions (drawing comes with the backends).
#pragma once

#include "platform/app/Screen.h"
#include "platform/render/Camera.h"
