#include "core/save/PreferencesStore.h"

#include <atomic>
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

struct PreferencesStore::CopyState {
    bool made = false;
};

// One save as the writer got it and what became of it; the frame reads the results once `done` is set.
struct PreferencesStore::SaveOutcome {
    enum class Copy { None, Copied, LeftInOtherFolder, MoveOld, Refused };
    enum class Step { FolderFailed, CopyRefused, WriteFailed, Written };

    // Given on the frame.
    std::string writePath;
    std::string folder;
    std::string text;
    bool backup = false;
    std::string readPath;
    std::string readText;
    std::shared_ptr<CopyState> copyState;
    // Filled in on the writer.
    Step step = Step::WriteFailed;
    Copy copy = Copy::None;
    std::string error;
    std::string copyError;
    std::atomic<bool> done{false};

    std::string backupPath() const { return readPath + ".bak"; }

    // Runs on the writer's thread: touches nothing but itself and its copy state.
    void run() {
        finish();
        // The texts are not needed any more; the outcome waits for the frame without them.
        text = std::string();
        readText = std::string();
        done.store(true, std::memory_order_release);
    }

    void finish() {
        if (!folder.empty() && !eng::Files::makeFolders(folder, error)) {
            step = Step::FolderFailed;
            return;
        }
        std::string moveOldTo;
        if (backup && !copyState->made) {
            const bool room = eng::Files::makeRoomForCopy(backupPath(), BACKUP_COPIES, copyError);
            if (room && eng::Files::writeAtomically(backupPath(), readText, copyError)) {
                copy = Copy::Copied;
                copyState->made = true;
            } else if (readPath != writePath) {
                // Read from the other folder, which is never written: the damaged file itself stays as it is.
                copy = Copy::LeftInOtherFolder;
                copyState->made = true;
            } else if (room) {
                // The copy needs room on the disk, a rename does not: the old file goes to the copy's name.
                copy = Copy::MoveOld;
                moveOldTo = backupPath();
            } else {
                copy = Copy::Refused;
                step = Step::CopyRefused;
                return;
            }
        }
        if (!eng::Files::writeAtomically(writePath, text, error, moveOldTo)) {
            step = Step::WriteFailed;
            return;
        }
        if (copy == Copy::MoveOld) copyState->made = true;
        step = Step::Written;
    }
};

PreferencesStore& PreferencesStore::shared() {
    static PreferencesStore store;
    return store;
}

void PreferencesStore::setFolders(std::string persistentFolder, std::string internalFolder) {
    persistentFolder_ = std::move(persistentFolder);
    internalFolder_ = std::move(internalFolder);
}

void PreferencesStore::read() {
    // Whatever is still on its way belongs to the table being dropped; it lands first and is reported.
    waitForWriter();
    copyState_ = std::make_shared<CopyState>();
    lastSaved_ = true;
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
            if (noting())
                eng::Log::warning("preferences entry with ", parts.size(), " parts skipped: ", excerpt(entry));
            ++skipped_;
            continue;
        }
        if (parts.size() > 3 && noting())
            eng::Log::warning("preferences entry with ", parts.size(),
                              " parts; the first three are used: ", excerpt(entry));
        std::string key = PrefFormat::unescape(parts[0]);
        std::string valueText = PrefFormat::unescape(parts[1]);
        auto kind = PrefFormat::kindOf(parts[2]);
        if (!kind) {
            if (noting())
                eng::Log::error("Unsupported type: ", shown(parts[2]), "; preferences entry skipped: ", excerpt(entry));
            ++skipped_;
            continue;
        }
        auto value = PrefFormat::parse(*kind, valueText);
        if (!value) {
            if (noting())
                eng::Log::warning("preferences entry skipped: its value is no ", parts[2], ": ", excerpt(entry));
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
    collectWriterResults();
    if (!changed_) return true;
    if (unreadable_) {
        lastSaved_ = false;
        return false;  // said once at the read
    }
    if (writePath_.empty()) writePath_ = join(eng::Files::canonical(internalFolder_), FILE_NAME);
    if (!copyState_) copyState_ = std::make_shared<CopyState>();
    auto outcome = std::make_shared<SaveOutcome>();
    outcome->writePath = writePath_;
    outcome->folder = writePath_.substr(0, writePath_.find_last_of('/'));
    // Serialised here, on the frame: the writer gets a snapshot and never sees the table.
    outcome->text = serialize();
    outcome->backup = backupOwed_;
    if (backupOwed_) {
        outcome->readPath = readPath_;
        outcome->readText = readText_;
    }
    outcome->copyState = copyState_;
    // The newer snapshot holds everything the one still waiting would have written.
    if (eng::FileWriter::shared().post([outcome] { outcome->run(); })) outstanding_.pop_back();
    outstanding_.push_back(std::move(outcome));
    return true;
}

void PreferencesStore::collectWriterResults() {
    while (!outstanding_.empty() && outstanding_.front()->done.load(std::memory_order_acquire)) {
        std::shared_ptr<SaveOutcome> outcome = std::move(outstanding_.front());
        outstanding_.pop_front();
        report(*outcome);
    }
}

bool PreferencesStore::waitForWriter() {
    if (!outstanding_.empty()) eng::FileWriter::shared().waitIdle();
    collectWriterResults();
    if (!outstanding_.empty()) {
        // A save that never finished (the writer could not even run it) did not reach the disk.
        eng::Log::warning("the preferences file ", writePath_, " could not be written; the values stay in memory");
        outstanding_.clear();
        lastSaved_ = false;
    }
    return lastSaved_;
}

void PreferencesStore::report(const SaveOutcome& o) {
    using Copy = SaveOutcome::Copy;
    if (o.step == SaveOutcome::Step::FolderFailed) {
        // Every state change flushes: the same failure is reported once, not at each of them.
        if (o.error != folderError_)
            eng::Log::warning("cannot make the folder ", o.folder, " for the preferences file (", o.error,
                              "); the values stay in memory and every later save tries again");
        folderError_ = o.error;
        lastSaved_ = false;
        return;
    }
    folderError_.clear();
    if (o.copy == Copy::Copied) {
        eng::Log::info("the preferences file had damaged entries; its old text is kept at ", o.backupPath());
        copyKept();
    } else if (o.copy == Copy::LeftInOtherFolder) {
        eng::Log::warning("cannot keep a copy of the preferences file at ", o.backupPath(), " (", o.copyError, "); ",
                          o.readPath, " itself is left as it is");
        copyKept();
    } else if (o.copy == Copy::Refused) {
        if (!copyWarned_)
            eng::Log::warning("cannot keep a copy of the damaged preferences file ", o.readPath, " (", o.copyError,
                              "); it is not rewritten, the values stay in memory and every later save tries again");
        copyWarned_ = true;
        lastSaved_ = false;
        return;
    }
    if (o.step == SaveOutcome::Step::WriteFailed) {
        eng::Log::warning("cannot write the preferences file ", o.writePath, " (", o.error,
                          "); the values stay in memory");
        lastSaved_ = false;
        return;
    }
    if (o.copy == Copy::MoveOld) {
        eng::Log::info("the preferences file had damaged entries and no copy could be written (", o.copyError,
                       "); the old file itself is kept at ", o.backupPath());
        copyKept();
    }
    lastSaved_ = true;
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
