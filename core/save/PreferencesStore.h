// The preferences store: every saved value of the player, kept in memory and written whole as one text
// file, "PlayerPrefs.txt", in the internal files folder (read from the persistent folder when the
// internal one holds none).
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "core/save/PrefValue.h"

namespace ruckmill {

class PreferencesStore {
public:
    static constexpr const char* FILE_NAME = "PlayerPrefs.txt";
    // Copies of damaged files kept beside them: PlayerPrefs.txt.bak (the newest), .bak.1, ... .bak.4.
    static constexpr int BACKUP_COPIES = 5;

    // The one store of the process.
    static PreferencesStore& shared();

    // Folders for the next read: the persistent data folder and the internal files folder.
    void setFolders(std::string persistentFolder, std::string internalFolder);
    // Empties the table and fills it from the file; damaged entries are skipped one by one. A file that is
    // there but cannot be read is never written over: the run is played from memory.
    void read();
    // Parses one file text into the table (used by read and by the file's fuzz target).
    void parse(std::string_view text);
    // Hands the whole table, when anything was set since the read, to the files facility's writer, which
    // replaces the file on disk; a later frame hears how it went. On failure the values stay in memory. A
    // damaged file is copied (or else renamed) to a numbered ".bak" before it is first replaced. False when
    // the file is known not to be writable (an unreadable one is never written over).
    bool flush();
    // Reports what the writer finished since the last call; every frame asks, so a failure is said soon.
    void collectWriterResults();
    // Blocks until everything handed to the writer is on disk (or failed) and reports it; true when the
    // file holds the table as of the last flush. Leaving the game waits here, so its last save is not lost.
    bool waitForWriter();
    void clearAll();

    void setInt(const std::string& key, int32_t value);
    void setFloat(const std::string& key, float value);
    void setText(const std::string& key, std::string value);
    // A key of another kind reads as absent; when it still holds what the file had, that entry counts as
    // damaged, so the file is copied before it is rewritten.
    int32_t getInt(const std::string& key);
    float getFloat(const std::string& key);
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

    struct SaveOutcome;
    struct CopyState;

private:
    void noteKindMismatch(const std::string& key, const PrefValue& value, PrefKind asked);
    void report(const SaveOutcome& outcome);
    void copyKept();

    std::unordered_map<std::string, PrefValue> table_;
    std::unordered_set<std::string> fromFile_;  // keys still holding the value read from the file
    std::string persistentFolder_;
    std::string internalFolder_;
    std::string writePath_;
    std::string readPath_;     // the file the table came from, empty on a first start
    std::string readText_;     // the text read, kept until a copy of it is made
    std::string folderError_;  // the folder failure last reported, so a repeat is not reported again
    bool changed_ = false;
    bool backupOwed_ = false;
    bool copyMade_ = false;
    bool copyWarned_ = false;
    bool unreadable_ = false;
    bool lastSaved_ = true;  // how the last write reported so far went
    int skipped_ = 0;
    // Saves handed to the writer and not yet reported, oldest first.
    std::deque<std::shared_ptr<SaveOutcome>> outstanding_;
    // Whether the writer has kept the damaged text since the read; only the writer's thread touches it, so
    // a save queued behind the one that made the copy does not make a second one.
    std::shared_ptr<CopyState> copyState_;
};

}  // namespace ruckmill
