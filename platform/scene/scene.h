// Public face of the scene graph: objects, components, transforms, handles, messages, events and scenes.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Message.h"
#include "platform/scene/Object.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "platform/scene/TypeName.h"
#include "platform/scene/World.h"
