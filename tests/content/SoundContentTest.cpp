// The game's synthesised sounds: every clip audible, unclipped, of its length and free of clicks; the
// folders and clip names as the sound layer's loader reads them; every id the game asks for present.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "content/combat/WeaponTable.h"
#include "content/sound/SoundContent.h"
#include "content/sound/SoundTable.h"
#include "platform/os/Log.h"

namespace ruckmill::test {
namespace {

using content::SoundClip;

const std::vector<std::string> BASE_FOLDERS = {"Avatar", "Ingame", "Menu", "Music", "Music2"};

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// A clip path read the way the sound layer's loader reads it.
struct ClipName {
    std::string folder;  // as stored
    std::string base;    // the folder without "-optional": the category the clip joins
    std::string name;
    std::string id;
    char variant = 0;  // the "-1" of "Debris-1"
    bool loops = false;
};

ClipName parse(const std::string& path) {
    ClipName n;
    const std::size_t slash = path.find('/');
    n.folder = path.substr(0, slash);
    n.name = slash == std::string::npos ? "" : path.substr(slash + 1);
    n.base = endsWith(n.folder, "-optional") ? n.folder.substr(0, n.folder.size() - 9) : n.folder;
    n.id = n.name;
    if (n.name.size() >= 2 && n.name[n.name.size() - 2] == '-') {
        n.variant = n.name.back();
        n.id = n.name.substr(0, n.name.size() - 2);
    }
    if (endsWith(n.name, "-loop")) {
        n.id = n.name.substr(0, n.name.size() - 5);
        n.loops = true;
    }
    n.loops = n.loops || n.base == "Music";
    return n;
}

const std::vector<SoundClip>& allClips() {
    static const std::vector<SoundClip> clips = [] {
        std::vector<SoundClip> out;
        for (const std::string& folder : content::soundFolders())
            for (SoundClip& c : content::makeSoundFolder(folder)) out.push_back(std::move(c));
        return out;
    }();
    return clips;
}

// Items a device of the lowest tier hears: the base folders only. Id to its folder.
std::map<std::string, std::string> baseItems() {
    std::map<std::string, std::string> items;
    for (const SoundClip& c : allClips()) {
        const ClipName n = parse(c.path);
        if (n.folder == n.base) items.emplace(n.id, n.folder);
    }
    return items;
}

double rmsOf(const std::vector<std::int16_t>& s) {
    double sum = 0;
    for (std::int16_t x : s) sum += static_cast<double>(x) * x;
    return s.empty() ? 0 : std::sqrt(sum / static_cast<double>(s.size()));
}

TEST(SoundContent, EveryClipIsAudibleUnclippedOfItsLengthAndClickFree) {
    std::map<std::string, const content::SoundRow*> rows;
    for (const content::SoundRow& r : content::soundTable()) rows[r.folder + "/" + r.name] = &r;
    ASSERT_EQ(rows.size(), allClips().size());
    for (const SoundClip& c : allClips()) {
        SCOPED_TRACE(c.path);
        ASSERT_TRUE(rows.count(c.path));
        const content::SoundRow& row = *rows[c.path];
        const std::vector<std::int16_t>& s = c.samples;
        ASSERT_EQ(static_cast<int>(s.size()), row.samples);
        const double seconds = static_cast<double>(s.size()) / content::kSoundSampleRate;
        EXPECT_GE(seconds, 0.05);
        EXPECT_LE(seconds, parse(c.path).loops ? 20.0 : 5.0);

        int peak = 0;
        for (std::int16_t x : s) peak = std::max(peak, std::abs(static_cast<int>(x)));
        EXPECT_LT(peak, 32200);                             // headroom under full scale: nothing clips
        EXPECT_NEAR(peak, row.peak * 32767, 0.01 * 32767);  // sits at the level it was given in the mix
        EXPECT_GT(rmsOf(s), 200.0);  // louder than -44 dBFS on average: not a silent or near-silent clip

        if (parse(c.path).loops) {
            // The join from the last sample to the first steps no more than the samples around it do.
            double around = 0;
            for (std::size_t i = 1; i < 64; ++i)
                around += std::abs(s[i] - s[i - 1]) + std::abs(s[s.size() - i] - s[s.size() - i - 1]);
            around /= 126;
            EXPECT_LE(std::abs(s.front() - s.back()), std::max(3.0 * around, 40.0)) << around;
        } else {
            EXPECT_LE(std::abs(s.front()), 50);
            EXPECT_EQ(s.back(), 0);
        }
    }
}

TEST(SoundContent, RenderingIsDeterministic) {
    for (const std::string& folder : content::soundFolders()) {
        const std::vector<SoundClip> first = content::makeSoundFolder(folder);
        const std::vector<SoundClip> second = content::makeSoundFolder(folder);
        ASSERT_EQ(first.size(), second.size()) << folder;
        for (std::size_t i = 0; i < first.size(); ++i) {
            EXPECT_EQ(first[i].path, second[i].path);
            EXPECT_TRUE(first[i].samples == second[i].samples) << first[i].path;
        }
    }
}

TEST(SoundContent, FoldersAndNamesFollowTheLoadersRules) {
    const std::vector<std::string> folders = content::soundFolders();
    ASSERT_GE(folders.size(), BASE_FOLDERS.size());
    EXPECT_TRUE(std::equal(BASE_FOLDERS.begin(), BASE_FOLDERS.end(), folders.begin()));
    for (std::size_t i = BASE_FOLDERS.size(); i < folders.size(); ++i) {
        const ClipName n = parse(folders[i] + "/x");
        EXPECT_NE(n.base, n.folder) << folders[i] << " is not an optional folder";
        EXPECT_TRUE(std::count(BASE_FOLDERS.begin(), BASE_FOLDERS.end(), n.base)) << folders[i];
        EXPECT_FALSE(content::makeSoundFolder(folders[i]).empty()) << folders[i];
    }

    std::set<std::string> paths;
    std::map<std::string, std::string> categoryOf;     // id to the category its first clip made
    std::map<std::string, std::set<char>> variantsOf;  // id to its variant digits, all tiers
    std::map<std::string, int> plainClipsOf;           // id to its clips without a variant digit
    for (const SoundClip& c : allClips()) {
        SCOPED_TRACE(c.path);
        const ClipName n = parse(c.path);
        EXPECT_TRUE(paths.insert(c.path).second) << "twice";
        EXPECT_FALSE(n.name.empty());
        EXPECT_EQ(n.name.find('/'), std::string::npos);
        EXPECT_FALSE(n.id.empty());
        // One category per item: an id in two base folders would join whichever loaded first.
        const auto [where, fresh] = categoryOf.emplace(n.id, n.base);
        EXPECT_EQ(where->second, n.base) << n.id << " also in " << where->second;
        if (n.folder != n.base) {
            EXPECT_TRUE(n.variant) << "optional clips add variants to items";
        }
        if (n.variant) {
            EXPECT_TRUE(n.variant >= '1' && n.variant <= '9') << "variant suffix";
            EXPECT_TRUE(variantsOf[n.id].insert(n.variant).second);
            EXPECT_FALSE(endsWith(n.id, "-loop")) << "a variant of a loop would not loop";
        } else {
            ++plainClipsOf[n.id];
        }
        if (endsWith(n.id, "-silent")) {
            EXPECT_TRUE(categoryOf.count(n.id.substr(0, n.id.size() - 7))) << "a frenzy stand-in for no item";
        }
    }
    for (const auto& [id, digits] : variantsOf) {
        EXPECT_FALSE(plainClipsOf.count(id)) << id << " mixes variants with a plain clip";
        EXPECT_EQ(*digits.begin(), '1') << id;
        EXPECT_EQ(*digits.rbegin() - '0', static_cast<int>(digits.size())) << id << " skips a variant number";
    }
    for (const auto& [id, count] : plainClipsOf) EXPECT_EQ(count, 1) << id;
    // A tier-1 device loads no optional folder, yet must hear every item.
    const std::map<std::string, std::string> base = baseItems();
    for (const auto& [id, category] : categoryOf) EXPECT_TRUE(base.count(id)) << id << " only in an optional folder";

    eng::LogCapture log;
    EXPECT_TRUE(content::makeSoundFolder("Music-optional").empty());
    EXPECT_EQ(log.count(eng::LogLevel::Warning), 0);
    EXPECT_TRUE(content::makeSoundFolder("Sounds").empty());
    EXPECT_EQ(log.count(eng::LogLevel::Warning), 1);
    EXPECT_TRUE(log.contains("Sounds"));
}

TEST(SoundContent, TheSoundLayersOwnItemsSitInTheirCategories) {
    struct Case {
        const char* id;
        const char* category;  // empty: any but the music ones
        bool loops;
        double longest;  // seconds
    };
    const Case cases[] = {
        // Music is paused by the freeze and silenced in frenzy; "Music2" pauses with the game and the freeze.
        {"MenuMusic", "Music", true, 20},
        {"GameMusic", "Music", true, 20},
        {"Frenzy", "Music2", true, 10},
        {"WhirlWind", "Music2", true, 10},
        // Played as the freeze starts, so it must not sit where the freeze pauses.
        {"PowerupFreeze", "", false, 3},
        {"ChainSawIdle", "", true, 2},
        {"CoinRoll", "", true, 2},
        // Cut by "stop category Avatar" when the count stops.
        {"ScoreCount", "Avatar", false, 3},
        // Fired again and again: short enough not to pile up.
        {"minigun-shoot1", "", false, 0.15},
        {"ScoreSound", "", false, 0.2},
        {"CoinsReceived", "", false, 0.4},
        {"CountdownGameOver5", "", false, 0.9},
        {"CountdownGameOver4", "", false, 0.9},
        {"CountdownGameOver3", "", false, 0.9},
        {"CountdownGameOver2", "", false, 0.9},
        {"CountdownGameOver1", "", false, 0.9},
        {"CountdownGameOver0", "", false, 3},
        // The rest of the layer's tables.
        {"Watertank", "", false, 3},
        {"CountdownTutorial", "", false, 3},
        {"Success", "", false, 3},
        {"FrenzyOver", "", false, 3},
        {"Countdown", "", false, 5},
        {"MegaCombo", "", false, 3},
        {"EpicCombo", "", false, 3},
        {"powerup-pickup", "", false, 3},
        {"ScoreCountDing", "", false, 3},
        {"CoinCountDing", "", false, 3},
        {"FanfareRich", "", false, 4},
        {"FanfareHighScore", "", false, 4},
        {"FanfareBasic", "", false, 4},
        {"CameraShutter", "", false, 1},
        {"PowerupCoffee", "", false, 3},
        {"PowerupGrowup", "", false, 3},
        {"Attention", "", false, 1},
        {"ButtonToggle", "", false, 0.5},
        {"ButtonRelease", "", false, 0.5},
        {"ButtonLocked", "", false, 0.5},
        {"ButtonPress", "", false, 0.5},
        {"ButtonAppear", "", false, 0.5},
    };
    std::map<std::string, std::vector<const SoundClip*>> clipsOf;
    for (const SoundClip& c : allClips()) clipsOf[parse(c.path).id].push_back(&c);
    const std::map<std::string, std::string> base = baseItems();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_TRUE(base.count(c.id));
        const std::string& category = base.at(c.id);
        if (*c.category) {
            EXPECT_EQ(category, c.category);
        } else {
            EXPECT_TRUE(category != "Music" && category != "Music2") << category;
        }
        for (const SoundClip* clip : clipsOf[c.id]) {
            EXPECT_EQ(parse(clip->path).loops, c.loops) << clip->path;
            EXPECT_LE(static_cast<double>(clip->samples.size()) / content::kSoundSampleRate, c.longest);
        }
    }
    // The chain saw's engine is a clip of its own, played by a sound source rather than by id.
    const std::string engine(content::kChainSawEngineClip);
    EXPECT_TRUE(std::any_of(allClips().begin(), allClips().end(), [&](const SoundClip& c) {
        return c.path == engine && parse(c.path).loops && parse(c.path).folder == parse(c.path).base;
    }));
}

TEST(SoundContent, DifferentItemsSoundDifferent) {
    // A rough print of each clip: its brightness (zero crossings) and loudness, each over stretches of time.
    constexpr std::size_t STRETCHES = 16;
    struct Print {
        const SoundClip* clip;
        std::string id;
        std::vector<double> crossings, loudness;
    };
    std::vector<Print> prints;
    for (const SoundClip& c : allClips()) {
        Print p{&c, parse(c.path).id, std::vector<double>(STRETCHES, 0.0), std::vector<double>(STRETCHES, 0.0)};
        for (std::size_t i = 1; i < c.samples.size(); ++i) {
            const std::size_t at = i * STRETCHES / c.samples.size();
            if ((c.samples[i - 1] < 0) != (c.samples[i] < 0)) ++p.crossings[at];
            p.loudness[at] += std::abs(c.samples[i]);
        }
        prints.push_back(std::move(p));
    }
    const auto alike = [](const Print& a, const Print& b) {
        if (a.clip->samples.size() != b.clip->samples.size()) return false;
        double ab = 0, aa = 0, bb = 0;
        for (std::size_t i = 0; i < STRETCHES; ++i) {
            // Where both are audible, their brightness must differ somewhere.
            ab += a.loudness[i] * b.loudness[i];
            aa += a.loudness[i] * a.loudness[i];
            bb += b.loudness[i] * b.loudness[i];
        }
        int brighter = 0;
        for (std::size_t i = 0; i < STRETCHES / 2; ++i)
            if (std::abs(a.crossings[i] - b.crossings[i]) > 0.08 * std::max(a.crossings[i], b.crossings[i])) ++brighter;
        return ab / std::sqrt(aa * bb) > 0.99 && brighter == 0;
    };
    for (std::size_t i = 0; i < prints.size(); ++i)
        for (std::size_t j = i + 1; j < prints.size(); ++j)
            if (prints[i].id != prints[j].id) {
                EXPECT_FALSE(alike(prints[i], prints[j])) << prints[i].clip->path << " and " << prints[j].clip->path;
            }
}

// --- Every sound id the game's code raises --------------------------------------------------------------

struct SourceFile {
    std::string path;
    std::string text;
};

std::vector<SourceFile> gameSources() {
    std::vector<SourceFile> files;
    const std::filesystem::path root = RUCKMILL_SOURCE_DIR;
    for (const char* folder :
         {"core", "ui", "pickups", "props", "round", "menus", "services", "content", "game", "app"}) {
        if (!std::filesystem::is_directory(root / folder)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            files.push_back({std::filesystem::relative(entry.path(), root).string(), text.str()});
        }
    }
    return files;
}

// The argument after "PEvent::EffectAudio," up to the call's closing parenthesis or next comma.
std::string argumentAt(const std::string& text, std::size_t from) {
    int depth = 0;
    bool quoted = false;
    std::size_t i = from;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                quoted = false;
            continue;
        }
        if (c == '"')
            quoted = true;
        else if (c == '(' || c == '{' || c == '[')
            ++depth;
        else if ((c == ')' || c == '}' || c == ']') && depth-- == 0)
            break;
        else if (c == ',' && depth == 0)
            break;
    }
    return text.substr(from, i - from);
}

// Whether the event id at `at` is the first argument of a MessagePEventObject being made (a sound request).
bool buildsMessage(const std::string& text, std::size_t at) {
    const std::string type = "MessagePEventObject";
    const std::size_t found = text.rfind(type, at);
    if (found == std::string::npos) return false;
    for (std::size_t i = found + type.size(); i < at; ++i)
        if (!std::isspace(static_cast<unsigned char>(text[i])) && text[i] != '>' && text[i] != '(' && text[i] != '{')
            return false;
    return true;
}

struct Resolved {
    std::set<std::string> ids;
    std::set<std::string> prefixes;  // "AttackHit_" + a weapon's name
    std::set<std::string> suffixes;  // a weapon's name + "Swing"
};

// What a name in a raise can hold: the literals it is given anywhere in the code (initialised or assigned),
// and literals it is composed from.
void resolveName(const std::string& name, const std::vector<SourceFile>& files, Resolved& out) {
    static const std::regex literal(R"(\s*(?:=|\{)\s*"([^"]*)\"\s*([+]?))");
    static const std::regex composed(R"(\s*=\s*[A-Za-z_][\w.]*\s*\+\s*"([^"]*)\")");
    for (const SourceFile& f : files) {
        for (std::size_t at = f.text.find(name); at != std::string::npos; at = f.text.find(name, at + 1)) {
            const std::size_t end = at + name.size();
            const auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
            if ((at > 0 && word(f.text[at - 1])) || (end < f.text.size() && word(f.text[end]))) continue;
            std::size_t sign = end;
            while (sign < f.text.size() && std::isspace(static_cast<unsigned char>(f.text[sign]))) ++sign;
            if (sign >= f.text.size() || (f.text[sign] != '=' && f.text[sign] != '{')) continue;
            const std::string after = f.text.substr(end, 160);
            std::smatch m;
            if (std::regex_search(after, m, literal, std::regex_constants::match_continuous))
                (m[2].length() ? out.prefixes : out.ids).insert(m[1]);
            else if (std::regex_search(after, m, composed, std::regex_constants::match_continuous))
                out.suffixes.insert(m[1]);
        }
    }
}

TEST(SoundContent, EveryEffectAudioIdTheGameRaisesHasAnItem) {
    const std::vector<SourceFile> files = gameSources();
    ASSERT_GT(files.size(), 50u) << "no game sources under " << RUCKMILL_SOURCE_DIR;
    const std::string raise = "PEvent::EffectAudio";
    static const std::regex literal(R"("([^"]*)\")");
    static const std::regex identifier(R"([A-Za-z_]\w*)");
    std::set<std::string> wanted;
    int raises = 0;
    for (const SourceFile& f : files) {
        for (std::size_t at = f.text.find(raise); at != std::string::npos; at = f.text.find(raise, at + 1)) {
            std::size_t next = at + raise.size();
            while (next < f.text.size() && std::isspace(static_cast<unsigned char>(f.text[next]))) ++next;
            if (next >= f.text.size() || f.text[next] != ',') continue;  // a handler's comparison, not a raise
            if (!buildsMessage(f.text, at)) continue;                    // say, a table of handlers
            ++raises;
            const std::string argument = argumentAt(f.text, next + 1);
            Resolved found;
            for (std::sregex_iterator m(argument.begin(), argument.end(), literal), e; m != e; ++m)
                found.ids.insert((*m)[1]);
            if (found.ids.empty())
                for (std::sregex_iterator m(argument.begin(), argument.end(), identifier), e; m != e; ++m)
                    resolveName(m->str(), files, found);
            // Composed ids name a weapon's sounds, so every weapon of the table needs one.
            for (const content::WeaponRow& w : content::weaponTable()) {
                for (const std::string& p : found.prefixes) found.ids.insert(p + w.name);
                for (const std::string& s : found.suffixes) found.ids.insert(w.name + s);
            }
            const std::size_t line =
                static_cast<std::size_t>(std::count(f.text.begin(), f.text.begin() + at, '\n')) + 1;
            EXPECT_FALSE(found.ids.empty())
                << f.path << ":" << line << " raises a sound id this test cannot work out: " << argument;
            for (const std::string& id : found.ids)
                wanted.insert(id + "  (" + f.path + ":" + std::to_string(line) + ")");
        }
    }
    EXPECT_GT(raises, 0);
    const std::map<std::string, std::string> items = baseItems();
    for (const std::string& entry : wanted) {
        const std::string id = entry.substr(0, entry.find("  ("));
        EXPECT_TRUE(items.count(id)) << "no sound for " << entry;
    }
}

}  // namespace
}  // namespace ruckmill::test
