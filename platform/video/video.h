// Public face of video: the check of video files from outside, the reader, the silent player that decodes
// into a texture, and its letterboxed drawing on the game's screen.
#pragma once

#include "platform/video/VideoFile.h"
#include "platform/video/VideoPlayer.h"
#include "platform/video/VideoView.h"
