// Yes-or-no values kept as whole numbers in the platform's own preference store (not the preferences file).
#pragma once

#include <string>
#include <string_view>

#include "platform/prefs/prefs.h"

namespace ruckmill {

class PlayerPrefsHelper {
public:
    // Any number of 1 or more reads as yes, 0 or less (or none) as no.
    static bool getBool(const eng::PlatformPrefs& store, std::string_view key);
    static void setBool(eng::PlatformPrefs& store, const std::string& key, bool value);
};

}  // namespace ruckmill
