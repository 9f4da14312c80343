/*
 * Loads a flat JSON object of whole numbers into a sorted map at construction and writes the whole
 * map back on save. Reading ends in one of three states that decide what saving may do: a missing
 * or good file is written normally, a damaged one is moved aside first, and an unreadable one
 * blocks saving for the life of the object. Lookups and changes touch only the map, so a change
 * reaches disk only through a later successful save.
 */
#include "platform/prefs/PlatformPrefs.h"

#include <climits>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/os/Files.h"
#include "platform/os/Log.h"

namespace eng {
namespace {

// The store holds a handful of counters; anything far larger is not a file it wrote.
constexpr size_t MAX_FILE_BYTES = 64 * 1024;
constexpr int DAMAGED_COPIES = 3;

// Why the text is not a store file this class wrote; empty when every entry was taken.
std::string readInto(const std::string& text, std::map<std::string, int, std::less<>>& values) {
    if (text.size() > MAX_FILE_BYTES) return std::to_string(text.size()) + " bytes, far more than it ever writes";
    // The false turns exceptions off, so bad syntax comes back as a discarded value, tested next.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) return "not a JSON document";
    if (!doc.is_object()) return "not a JSON object";
    for (const auto& [key, item] : doc.items()) {
        bool fits = false;
        // Unsigned goes first because the library also counts unsigned numbers as integers, and a
        // huge one would wrap when read as int64_t. So 3000000000 is refused here for exceeding
        // INT_MAX, and 1.0 fits neither branch because it parses as floating point.
        if (item.is_number_unsigned())
            fits = item.get<uint64_t>() <= static_cast<uint64_t>(INT_MAX);
        else if (item.is_number_integer())
            fits = item.get<int64_t>() >= INT_MIN && item.get<int64_t>() <= INT_MAX;
        if (!fits) {
            // All or nothing: entries already taken from a bad file are dropped too.
            values.clear();
            return "the value of \"" + key.substr(0, 40) + "\" is not a whole number";
        }
        values[key] = static_cast<int>(item.get<int64_t>());
    }
    return {};
}

}  // namespace

PlatformPrefs::PlatformPrefs(std::string path) : path_(std::move(path)) {
    std::string text, error;
    const ReadResult got = Files::read(path_, text, error);
    if (got == ReadResult::Missing) return;
    if (got == ReadResult::Unreadable) {
        unreadable_ = true;
        Log::warning("platform preferences: cannot read ", path_, " (", error,
                     "); defaults for this run, and the file is left as it is");
        return;
    }
    const std::string why = readInto(text, values_);
    if (why.empty()) return;
    damaged_ = true;
    Log::warning("platform preferences: ", path_, " is damaged (", why, "); defaults for this run, its text kept at ",
                 path_, DAMAGED_SUFFIX, " when the store is next written");
}

std::string PlatformPrefs::pathIn(const std::string& dataFolder) { return dataFolder + "/" + std::string(FILE_NAME); }

int PlatformPrefs::getInt(std::string_view key, int fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

void PlatformPrefs::setInt(const std::string& key, int value) { values_[key] = value; }

bool PlatformPrefs::save() {
    if (unreadable_) return false;
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : values_) doc[key] = value;
    // Keys come from the game's code, but a bad byte in one must not throw out of the dump.
    const std::string text = doc.dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::string error;
    std::string moveOldTo;
    if (damaged_) {
        moveOldTo = path_ + std::string(DAMAGED_SUFFIX);
        // Room for the copy comes before the write, so a failure here leaves the damaged text in
        // place.
        if (!Files::makeRoomForCopy(moveOldTo, DAMAGED_COPIES, error)) {
            Log::warning("platform preferences: cannot keep the damaged ", path_, " (", error,
                         "); it is not written over");
            return false;
        }
    }
    if (!Files::writeAtomically(path_, text, error, moveOldTo)) {
        Log::warning("platform preferences: cannot write ", path_, " (", error, ")");
        return false;
    }
    // Cleared only after a successful write: a failed save tries the move again, and later saves
    // don't set a good file aside.
    damaged_ = false;
    return true;
}

}  // namespace eng
