// Public face of sound: the facility with its voices and backends, plain sound sources, and the audio
// library of named items in categories with its music channel and folder loader.
#pragma once

#include "platform/audio/AudioController.h"
#include "platform/audio/AudioFolderLoader.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
