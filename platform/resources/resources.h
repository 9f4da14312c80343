// Public face of resources: templates, text assets and typed assets by path.
#pragma once

#include "platform/resources/Resources.h"
