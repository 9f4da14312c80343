/*
 * Answers requests for clips by walking the rows of soundTable() in order. Each match is rendered
 * on the spot: a clip is sized and seeded from its row, filled by the row's function, then
 * finished at the row's peak. Nothing is cached here, so asking twice renders twice.
 */
#include "content/sound/SoundContent.h"

#include <algorithm>
#include <array>

#include "content/sound/SoundTable.h"
#include "platform/os/Log.h"

namespace ruckmill::content {

namespace {

constexpr std::array<std::string_view, 5> BASE_FOLDERS = {"Avatar", "Ingame", "Menu", "Music", "Music2"};
constexpr std::string_view OPTIONAL_SUFFIX = "-optional";

bool endsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

bool knownFolder(std::string_view folder) {
    // Only the base name is checked, so "Avatar-optional" passes as "Avatar" although no row uses
    // it, and no warning is logged.
    if (endsWith(folder, OPTIONAL_SUFFIX)) folder.remove_suffix(OPTIONAL_SUFFIX.size());
    return std::find(BASE_FOLDERS.begin(), BASE_FOLDERS.end(), folder) != BASE_FOLDERS.end();
}

// FNV-1a: a clip's noise depends on its path only, never on which clips were made before it.
std::uint32_t seedOf(std::string_view text) {
    std::uint32_t h = 2166136261u;
    // The cast keeps bytes above 127 from being sign-extended into the upper bits of the hash.
    for (char c : text) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

}  // namespace

bool soundRowLoops(const SoundRow& row) {
    // "Music2" is not listed, so a row there loops only if its name ends in "-loop".
    return endsWith(row.name, "-loop") || row.folder == "Music" || row.folder == "Music-optional";
}

std::vector<std::int16_t> renderSoundRow(const SoundRow& row) {
    synth::Clip clip(row.samples, seedOf(row.folder + "/" + row.name), soundRowLoops(row));
    row.make(clip);
    return clip.finish(row.peak);
}

std::vector<std::string> soundFolders() {
    std::vector<std::string> folders(BASE_FOLDERS.begin(), BASE_FOLDERS.end());
    for (std::string_view base : BASE_FOLDERS) {
        const std::string optional = std::string(base) + std::string(OPTIONAL_SUFFIX);
        const auto& rows = soundTable();
        if (std::any_of(rows.begin(), rows.end(), [&](const SoundRow& r) { return r.folder == optional; }))
            folders.push_back(optional);
    }
    return folders;
}

std::vector<SoundClip> makeSoundFolder(std::string_view folder) {
    std::vector<SoundClip> clips;
    if (!knownFolder(folder)) {
        eng::Log::warning("sound: no sound folder \"", folder, "\"");
        return clips;
    }
    for (const SoundRow& row : soundTable())
        if (row.folder == folder) clips.push_back({row.folder + "/" + row.name, renderSoundRow(row)});
    return clips;
}

std::size_t soundFolderClipCount(std::string_view folder) {
    const auto& rows = soundTable();
    return static_cast<std::size_t>(
        std::count_if(rows.begin(), rows.end(), [&](const SoundRow& r) { return r.folder == folder; }));
}

std::vector<SoundClip> makeSoundFolderClips(std::string_view folder, std::size_t begin, std::size_t end) {
    std::vector<SoundClip> clips;
    std::size_t index = 0;
    for (const SoundRow& row : soundTable()) {
        // Only rows of this folder advance the index, so [2, 4) means its third and fourth clips
        // wherever they stand in the table.
        if (row.folder != folder) continue;
        // Rows outside the range are counted but not rendered.
        if (index >= begin && index < end) clips.push_back({row.folder + "/" + row.name, renderSoundRow(row)});
        ++index;
    }
    return clips;
}

}  // namespace ruckmill::content
