// The preferences store: every saved value of the player, kept in memory and written whole as one text
// file, "PlayerPrefs.txt", in the internal files folder (read from the persistent folder when the
// internal one holds none).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/save/PrefValue.h"

namespace ruckmill {

class PreferencesStore {
public:
    static constexpr const char* FILE_NAME = "PlayerPrefs.txt";

    // The one store of the process.
    static PreferencesStore& shared();

    // Folders for the next read: the persistent data folder and the internal files folder.
    void setFolders(std::string persistentFolder, std::string internalFolder);
    // Empties the table and fills it from the file; damaged entries are skipped one by one.
    void read();
    // Parses one file text into the table (used by read and by the file's fuzz target).
    void parse(std::string_view text);
    // Writes the file when anything was set since the read; on failure the values stay in memory.
    bool flush();
    void clearAll();

    void setInt(const std::string& key, int32_t value);
    void setFloat(const std::string& key, float value);
    void setText(const std::string& key, std::string value);
    int32_t getInt(const std::string& key) const;
    float getFloat(const std::string& key) const;
    std::optional<std::string> getText(const std::string& key) const;
    bool has(const std::string& key) const { return table_.count(key) != 0; }
    const PrefValue* find(const std::string& key) const;
    const std::unordered_map<std::string, PrefValue>& entries() const { return table_; }

    // The whole file text of the table.
    std::string serialize() const;

    bool changed() const { return changed_; }
    int skippedEntries() const { return skipped_; }
    size_t size() const { return table_.size(); }
    const std::string& writePath() const { return writePath_; }
    const std::string& readPath() const { return readPath_; }
    const std::string& internalFolder() const { return internalFolder_; }

private:
    std::unordered_map<std::string, PrefValue> table_;
    std::string persistentFolder_;
    std::string internalFolder_;
    std::string writePath_;
    std::string readPath_;     // the file the table came from, empty on a first start
    std::string readText_;     // kept while a copy of a damaged file is still owed
    bool changed_ = false;
    bool backupOwed_ = false;
    int skipped_ = 0;
};

}  // namespace ruckmill
