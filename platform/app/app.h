// Public face of the app layer: the engine, its frame loop and facility base, the screen, the headless runner
// and the frame-activity mark the benchmarks read.
#pragma once

#include "platform/app/Engine.h"
#include "platform/app/EngineSystem.h"
#include "platform/app/FrameActivity.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/app/Screen.h"
#include "platform/app/Window.h"
#include "platform/app/WindowRunner.h"
