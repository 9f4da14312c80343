// What the game service's file and its calls share: the local player and how a leaderboard is kept.
// The file's own reading and writing (GameService::format and parse) live in GameServiceRecords.cpp, apart from
// the engine, so its fuzz target builds on them alone.
#pragma once

#include <string>
#include <vector>

#include "platform/services/GameService.h"

namespace eng::service_records {

inline constexpr const char* PLAYER_ID = "player-1";
inline constexpr const char* PLAYER_NAME = "Player";

// Identifiers go into the file as single words.
bool isWord(const std::string& s);
// Best first, trimmed to the kept rounds, ranks from 1.
void rankAndTrim(std::vector<ServiceScore>& board);

}  // namespace eng::service_records
