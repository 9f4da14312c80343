// Public face of the network layer: HTTPS downloads polled each frame and the remote settings they bring.
#pragma once

#include "platform/net/NetLoader.h"
#include "platform/net/RemoteSettings.h"
