/*
 * Turns typed loads and saves into calls on the one shared preferences store and holds no state of
 * its own. Booleans and 64-bit numbers are converted on the way in and back on the way out, so a
 * 64-bit number has to be loaded as one. Adding and subtracting are a load followed by a save, and
 * changes stay in memory until a flush.
 */
#include "core/save/SaveManager.h"

#include <charconv>
#include <limits>

#include "core/save/PreferencesStore.h"

namespace ruckmill {
namespace {
PreferencesStore& store() { return PreferencesStore::shared(); }

// Callers compute in 64 bits, where two 32-bit values cannot overflow, so the clamp sees the true
// result: 2147483647 + 1 arrives as 2147483648 and leaves as 2147483647.
int32_t saturate(int64_t v) {
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}
}  // namespace

void SaveManager::saveValue(const std::string& key, int32_t value) { store().setInt(key, value); }
void SaveManager::saveValue(const std::string& key, bool value) { store().setInt(key, value ? 1 : 0); }
void SaveManager::saveValue(const std::string& key, int64_t value) { store().setText(key, std::to_string(value)); }
void SaveManager::saveValue(const std::string& key, float value) { store().setFloat(key, value); }
void SaveManager::saveValue(const std::string& key, const std::string& value, bool) { store().setText(key, value); }

int32_t SaveManager::loadValueInt(const std::string& key) { return store().getInt(key); }
bool SaveManager::loadValueBool(const std::string& key) { return loadValueInt(key) > 0; }

int64_t SaveManager::loadValueLong(const std::string& key) {
    auto text = store().getText(key);
    if (!text || text->empty()) return 0;
    int64_t value = 0;
    const char* first = text->data();
    const char* last = first + text->size();
    auto res = std::from_chars(first, last, value);
    // The whole text must be one number in range: "12a" stops before the end and gives 0, as does
    // an overflowing one, so a result of 0 does not prove that 0 was saved.
    if (res.ec != std::errc() || res.ptr != last) return 0;
    return value;
}

float SaveManager::loadValueFloat(const std::string& key) { return store().getFloat(key); }
std::string SaveManager::loadValueString(const std::string& key, bool) { return store().getText(key).value_or(""); }

void SaveManager::addToValue(const std::string& key, int32_t value) {
    saveValue(key, saturate(int64_t(loadValueInt(key)) + value));
}
void SaveManager::addToValue(const std::string& key, float value) { saveValue(key, loadValueFloat(key) + value); }
void SaveManager::subtractFromValue(const std::string& key, int32_t value) {
    saveValue(key, saturate(int64_t(loadValueInt(key)) - value));
}
void SaveManager::subtractFromValue(const std::string& key, float value) {
    saveValue(key, loadValueFloat(key) - value);
}

void SaveManager::deleteAllData() { store().clearAll(); }
bool SaveManager::flush() { return store().flush(); }

}  // namespace ruckmill
