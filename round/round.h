// The round and its rooms: the round module, the room chain with its doors, the room label, and the
// stand-ins of the character, camera rig and score keeper that the round calls.
#pragma once

#include "round/CollisionLayers.h"
#include "round/GameCamera.h"
#include "round/GameModule.h"
#include "round/NextRoomDoor.h"
#include "round/Player.h"
#include "round/PlayerCharacter.h"
#include "round/Room.h"
#include "round/RoomParts.h"
#include "round/RoomText.h"
#include "round/RoundStandIns.h"
