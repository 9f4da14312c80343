// Prop health; the stand-in below serves until the real one lands.
#pragma once

#include "props/standins/PropHealth.h"
