/*
 * Writes flags as 1 or 0 and accepts other integers when reading them back.
 */
#include "core/save/PlayerPrefsHelper.h"

#include <algorithm>

namespace ruckmill {

bool PlayerPrefsHelper::getBool(const eng::PlatformPrefs& store, std::string_view key) {
    // A stored 7 clamps to 1 and gives true; -3 clamps to 0, false.
    return std::clamp(store.getInt(key, 0), 0, 1) == 1;
}

void PlayerPrefsHelper::setBool(eng::PlatformPrefs& store, const std::string& key, bool value) {
    store.setInt(key, value ? 1 : 0);
}

}  // namespace ruckmill
