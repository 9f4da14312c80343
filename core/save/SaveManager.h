// The typed save layer: the only way the game reaches the preferences store. Booleans are kept as the
// integers 1 and 0, 64-bit numbers as their decimal text.
#pragma once

#include <cstdint>
#include <string>

namespace ruckmill {

class SaveManager {
public:
    static void saveValue(const std::string& key, int32_t value);
    static void saveValue(const std::string& key, bool value);
    static void saveValue(const std::string& key, int64_t value);
    static void saveValue(const std::string& key, float value);
    static void saveValue(const std::string& key, const std::string& value, bool ignorePrefix = false);
    // A literal text is text, not a bool.
    static void saveValue(const std::string& key, const char* value, bool ignorePrefix = false) {
        saveValue(key, std::string(value), ignorePrefix);
    }

    static int32_t loadValueInt(const std::string& key);
    static bool loadValueBool(const std::string& key);
    static int64_t loadValueLong(const std::string& key);
    static float loadValueFloat(const std::string& key);
    static std::string loadValueString(const std::string& key, bool ignorePrefix = false);

    // Saturate at the 32-bit limits instead of wrapping.
    static void addToValue(const std::string& key, int32_t value);
    static void addToValue(const std::string& key, float value);
    static void subtractFromValue(const std::string& key, int32_t value);
    static void subtractFromValue(const std::string& key, float value);

    // Empties the store; the file keeps its text until the next flush.
    static void deleteAllData();
    static bool flush();
};

}  // namespace ruckmill
