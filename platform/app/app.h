// Public face of the app layer: the engine, its frame loop, the screen and the headless runner.
#pragma once

#include "platform/app/Engine.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/app/Screen.h"
#include "platform/app/Window.h"
#include "platform/app/WindowRunner.h"
