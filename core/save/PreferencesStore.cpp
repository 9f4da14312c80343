#include "core/save/PreferencesStore.h"

#include <cmath>
#include <vector>

#include "platform/os/Files.h"
#include "platform/os/Log.h"

namespace ruckmill {
namespace {
constexpr std::string_view ENTRY_SEPARATOR = " ; ";
constexpr std::string_view PART_SEPARATOR = " : ";
constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

std::vector<std::string_view> split(std::string_view text, std::string_view sep) {
    std::vector<std::string_view> parts;
    size_t pos = 0;
    while (true) {
        size_t hit = text.find(sep, pos);
        if (hit == std::string_view::npos) break;
        parts.push_back(text.substr(pos, hit - pos));
        pos = hit + sep.size();
    }
    parts.push_back(text.substr(pos));
    return parts;
}

std::string join(const std::string& folder, const char* name) { return folder.empty() ? name : folder + "/" + name; }

// A damaged file may hold megabytes of binary: the log gets the start of a text, printable, never all of it.
constexpr size_t SHOWN_BYTES = 60;
// Beyond this many notes on single entries, one line counts the rest.
constexpr int NOTED_ENTRIES = 10;

std::string shown(std::string_view text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text.substr(0, SHOWN_BYTES)) {
        if (c == '\\' || c == '"') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            out += "\\x";
            out += HEX[c >> 4];
            out += HEX[c & 15];
        }
    }
    if (text.size() > SHOWN_BYTES) out += "...";
    return out;
}

std::string excerpt(std::string_view text) {
    return "\"" + shown(text) + "\" (" + std::to_string(text.size()) + " bytes)";
}
}  // namespace

PreferencesStore& PreferencesStore::shared() {
    static PreferencesStore store;
    return store;
}

void PreferencesStore::setFolders(std::string persistentFolder, std::string internalFolder) {
    persistentFolder_ = std::move(persistentFolder);
    internalFolder_ = std::move(internalFolder);
}

void PreferencesStore::read() {
    table_.clear();
    fromFile_.clear();
    changed_ = false;
    skipped_ = 0;
    backupOwed_ = false;
    copyMade_ = false;
    copyWarned_ = false;
    unreadable_ = false;
    folderError_.clear();
    readText_.clear();
    readPath_.clear();
    writePath_ = join(eng::Files::canonical(internalFolder_), FILE_NAME);
    std::string text;
    for (const std::string& path : {writePath_, join(persistentFolder_, FILE_NAME)}) {
        std::string error;
        eng::ReadResult got = eng::Files::read(path, text, error);
        if (got == eng::ReadResult::Missing) continue;
        if (got == eng::ReadResult::Unreadable) {
            // It may hold all of the player's progress: keep it as it is rather than start a new file over it.
            unreadable_ = true;
            eng::Log::warning("cannot read the preferences file (", error,
                              "); it is left as it is, and this run starts without saved values and saves nothing");
            return;
        }
        readPath_ = path;
        break;
    }
    if (readPath_.empty()) return;  // a first start
    parse(text);
    changed_ = false;
    // Nothing the player had may vanish silently: a damaged file is copied beside itself before the rewrite.
    backupOwed_ = skipped_ > 0;
    readText_ = std::move(text);
}

void PreferencesStore::parse(std::string_view text) {
    if (text.substr(0, BYTE_ORDER_MARK.size()) == BYTE_ORDER_MARK) text.remove_prefix(BYTE_ORDER_MARK.size());
    // A hand-edited file may end with a line break; it belongs to no entry.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
    if (text.empty()) return;
    int notes = 0;
    auto noting = [&notes] { return ++notes <= NOTED_ENTRIES; };
    for (std::string_view entry : split(text, ENTRY_SEPARATOR)) {
        std::vector<std::string_view> parts = split(entry, PART_SEPARATOR);
        if (parts.size() < 3) {
            if (noting()) eng::Log::warning("preferences entry with ", parts.size(), " parts skipped: ", excerpt(entry));
            ++skipped_;
            continue;
        }
        if (parts.size() > 3 && noting())
            eng::Log::warning("preferences entry with ", parts.size(), " parts; the first three are used: ", excerpt(entry));
        std::string key = PrefFormat::unescape(parts[0]);
        std::string valueText = PrefFormat::unescape(parts[1]);
        auto kind = PrefFormat::kindOf(parts[2]);
        if (!kind) {
            if (noting()) eng::Log::error("Unsupported type: ", shown(parts[2]), "; preferences entry skipped: ", excerpt(entry));
            ++skipped_;
            continue;
        }
        auto value = PrefFormat::parse(*kind, valueText);
        if (!value) {
            if (noting()) eng::Log::warning("preferences entry skipped: its value is no ", parts[2], ": ", excerpt(entry));
            ++skipped_;
            continue;
        }
        if (table_.count(key)) {
            if (noting()) eng::Log::warning("preferences key ", excerpt(key), " repeated; the first entry is kept");
            ++skipped_;
            continue;
        }
        fromFile_.insert(key);
        table_.emplace(std::move(key), std::move(*value));
    }
    if (notes > NOTED_ENTRIES)
        eng::Log::warning("preferences file: ", notes - NOTED_ENTRIES, " more damaged entries not listed (", skipped_,
                          " skipped in all)");
}

std::string PreferencesStore::serialize() const {
    std::string out;
    bool first = true;
    for (const auto& [key, value] : table_) {
        if (!first) out.append(ENTRY_SEPARATOR);
        first = false;
        out.append(PrefFormat::escape(key));
        out.append(PART_SEPARATOR);
        out.append(PrefFormat::escape(value.written()));
        out.append(PART_SEPARATOR);
        out.append(PrefFormat::typeName(value.kind));
    }
    // A key that itself starts with a byte-order mark keeps it: the reader drops exactly one.
    if (out.compare(0, BYTE_ORDER_MARK.size(), BYTE_ORDER_MARK) == 0) out.insert(0, BYTE_ORDER_MARK);
    return out;
}

bool PreferencesStore::flush() {
    if (!changed_) return true;
    if (unreadable_) return false;  // said once at the read
    if (writePath_.empty()) writePath_ = join(eng::Files::canonical(internalFolder_), FILE_NAME);
    std::string folder = writePath_.substr(0, writePath_.find_last_of('/'));
    std::string error;
    if (!folder.empty() && !eng::Files::makeFolders(folder, error)) {
        // Every state change flushes: the same failure is reported once, not at each of them.
        if (error != folderError_)
            eng::Log::warning("cannot make the folder ", folder, " for the preferences file (", error,
                              "); the values stay in memory and every later save tries again");
        folderError_ = error;
        return false;
    }
    folderError_.clear();
    std::string moveOldTo, copyError;
    if (backupOwed_ && !copyBeforeRewrite(moveOldTo, copyError)) return false;
    if (!eng::Files::writeAtomically(writePath_, serialize(), error, moveOldTo)) {
        eng::Log::warning("cannot write the preferences file ", writePath_, " (", error, "); the values stay in memory");
        return false;
    }
    if (!moveOldTo.empty()) {
        eng::Log::info("the preferences file had damaged entries and no copy could be written (", copyError,
                       "); the old file itself is kept at ", moveOldTo);
        copyKept();
    }
    return true;
}

bool PreferencesStore::copyBeforeRewrite(std::string& moveOldTo, std::string& error) {
    const std::string backup = readPath_ + ".bak";
    const bool room = eng::Files::makeRoomForCopy(backup, BACKUP_COPIES, error);
    if (room && eng::Files::writeAtomically(backup, readText_, error)) {
        eng::Log::info("the preferences file had damaged entries; its old text is kept at ", backup);
        copyKept();
        return true;
    }
    if (readPath_ != writePath_) {
        // Read from the other folder, which is never written: the damaged file itself stays as it is.
        eng::Log::warning("cannot keep a copy of the preferences file at ", backup, " (", error, "); ", readPath_,
                          " itself is left as it is");
        copyKept();
        return true;
    }
    // The copy needs room on the disk, a rename does not: the old file goes to the copy's name instead.
    if (room) {
        moveOldTo = backup;
        return true;
    }
    if (!copyWarned_)
        eng::Log::warning("cannot keep a copy of the damaged preferences file ", readPath_, " (", error,
                          "); it is not rewritten, the values stay in memory and every later save tries again");
    copyWarned_ = true;
    return false;
}

void PreferencesStore::copyKept() {
    backupOwed_ = false;
    copyMade_ = true;
    readText_.clear();
    readText_.shrink_to_fit();
}

void PreferencesStore::clearAll() {
    table_.clear();
    fromFile_.clear();
    changed_ = true;
}

void PreferencesStore::setInt(const std::string& key, int32_t value) {
    table_[key] = PrefValue::ofInt(value);
    fromFile_.erase(key);
    changed_ = true;
}

void PreferencesStore::setFloat(const std::string& key, float value) {
    if (!std::isfinite(value)) {
        eng::Log::warning("preferences key '", key, "': a non-finite float is not saved");
        return;
    }
    table_[key] = PrefValue::ofFloat(value);
    fromFile_.erase(key);
    changed_ = true;
}

void PreferencesStore::setText(const std::string& key, std::string value) {
    table_[key] = PrefValue::ofText(std::move(value));
    fromFile_.erase(key);
    changed_ = true;
}

const PrefValue* PreferencesStore::find(const std::string& key) const {
    auto it = table_.find(key);
    return it == table_.end() ? nullptr : &it->second;
}

void PreferencesStore::noteKindMismatch(const std::string& key, const PrefValue& value, PrefKind asked) {
    // Only a value still as the file had it is at stake (once per key); a mix-up within the run is not.
    if (fromFile_.erase(key) == 0) return;
    eng::Log::warning("preferences key ", excerpt(key), " holds a ", PrefFormat::typeName(value.kind), " where a ",
                      PrefFormat::typeName(asked), " is read: it reads as absent",
                      copyMade_ ? "" : ", and the file is copied before it is rewritten");
    if (!copyMade_) backupOwed_ = true;
}

int32_t PreferencesStore::getInt(const std::string& key) {
    const PrefValue* v = find(key);
    if (!v) return 0;
    if (v->kind != PrefKind::Int) {
        noteKindMismatch(key, *v, PrefKind::Int);
        return 0;
    }
    return v->intValue;
}

float PreferencesStore::getFloat(const std::string& key) {
    const PrefValue* v = find(key);
    if (!v) return 0.f;
    if (v->kind != PrefKind::Float) {
        noteKindMismatch(key, *v, PrefKind::Float);
        return 0.f;
    }
    return v->floatValue;
}

std::optional<std::string> PreferencesStore::getText(const std::string& key) const {
    const PrefValue* v = find(key);
    if (!v) return std::nullopt;
    return v->written();
}

}  // namespace ruckmill
