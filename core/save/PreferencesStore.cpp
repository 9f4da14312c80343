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
    changed_ = false;
    skipped_ = 0;
    backupOwed_ = false;
    readText_.clear();
    readPath_.clear();
    writePath_ = join(eng::Files::canonical(internalFolder_), FILE_NAME);
    std::string fallback = join(persistentFolder_, FILE_NAME);
    std::string text;
    if (eng::Files::exists(writePath_)) {
        if (!eng::Files::readAll(writePath_, text)) {
            eng::Log::warning("cannot read the preferences file ", writePath_, "; starting without saved values");
            return;
        }
        readPath_ = writePath_;
    } else if (eng::Files::exists(fallback)) {
        if (!eng::Files::readAll(fallback, text)) {
            eng::Log::warning("cannot read the preferences file ", fallback, "; starting without saved values");
            return;
        }
        readPath_ = fallback;
    } else {
        return;  // a first start
    }
    parse(text);
    changed_ = false;
    if (skipped_ > 0) {
        // Nothing the player had may vanish silently: a copy of the file goes beside it before the rewrite.
        backupOwed_ = true;
        readText_ = std::move(text);
    }
}

void PreferencesStore::parse(std::string_view text) {
    if (text.substr(0, BYTE_ORDER_MARK.size()) == BYTE_ORDER_MARK) text.remove_prefix(BYTE_ORDER_MARK.size());
    // A hand-edited file may end with a line break; it belongs to no entry.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
    if (text.empty()) return;
    for (std::string_view entry : split(text, ENTRY_SEPARATOR)) {
        std::vector<std::string_view> parts = split(entry, PART_SEPARATOR);
        if (parts.size() < 3) {
            eng::Log::warning("preferences entry with ", parts.size(), " parts skipped");
            ++skipped_;
            continue;
        }
        if (parts.size() > 3) eng::Log::warning("preferences entry with ", parts.size(), " parts; the first three are used");
        std::string key = PrefFormat::unescape(parts[0]);
        std::string valueText = PrefFormat::unescape(parts[1]);
        auto kind = PrefFormat::kindOf(parts[2]);
        if (!kind) {
            eng::Log::error("Unsupported type: ", parts[2]);
            ++skipped_;
            continue;
        }
        auto value = PrefFormat::parse(*kind, valueText);
        if (!value) {
            eng::Log::warning("preferences entry '", key, "' skipped: '", valueText, "' is no ", parts[2]);
            ++skipped_;
            continue;
        }
        if (table_.count(key)) {
            eng::Log::warning("preferences key '", key, "' repeated; the first entry is kept");
            ++skipped_;
            continue;
        }
        table_.emplace(std::move(key), std::move(*value));
    }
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
    if (writePath_.empty()) writePath_ = join(eng::Files::canonical(internalFolder_), FILE_NAME);
    std::string folder = writePath_.substr(0, writePath_.find_last_of('/'));
    std::string error;
    if (!folder.empty() && !eng::Files::makeFolders(folder)) {
        eng::Log::warning("cannot write the preferences file ", writePath_, ": no folder; the values stay in memory");
        return false;
    }
    if (backupOwed_) {
        std::string backup = readPath_ + ".bak";
        if (!eng::Files::writeAtomically(backup, readText_, error)) {
            // Without the copy the damaged file is not replaced either: it still holds what could not be read.
            eng::Log::warning("cannot keep a copy of the preferences file at ", backup, " (", error,
                              "); the file is not rewritten");
            return false;
        }
        eng::Log::info("the preferences file had damaged entries; its old text is kept at ", backup);
        backupOwed_ = false;
        readText_.clear();
    }
    if (!eng::Files::writeAtomically(writePath_, serialize(), error)) {
        eng::Log::warning("cannot write the preferences file ", writePath_, " (", error, "); the values stay in memory");
        return false;
    }
    return true;
}

void PreferencesStore::clearAll() {
    table_.clear();
    changed_ = true;
}

void PreferencesStore::setInt(const std::string& key, int32_t value) {
    table_[key] = PrefValue::ofInt(value);
    changed_ = true;
}

void PreferencesStore::setFloat(const std::string& key, float value) {
    if (!std::isfinite(value)) {
        eng::Log::warning("preferences key '", key, "': a non-finite float is not saved");
        return;
    }
    table_[key] = PrefValue::ofFloat(value);
    changed_ = true;
}

void PreferencesStore::setText(const std::string& key, std::string value) {
    table_[key] = PrefValue::ofText(std::move(value));
    changed_ = true;
}

const PrefValue* PreferencesStore::find(const std::string& key) const {
    auto it = table_.find(key);
    return it == table_.end() ? nullptr : &it->second;
}

int32_t PreferencesStore::getInt(const std::string& key) const {
    const PrefValue* v = find(key);
    return v && v->kind == PrefKind::Int ? v->intValue : 0;
}

float PreferencesStore::getFloat(const std::string& key) const {
    const PrefValue* v = find(key);
    return v && v->kind == PrefKind::Float ? v->floatValue : 0.f;
}

std::optional<std::string> PreferencesStore::getText(const std::string& key) const {
    const PrefValue* v = find(key);
    if (!v) return std::nullopt;
    return v->written();
}

}  // namespace ruckmill
