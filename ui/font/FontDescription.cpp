/*
 * Turns a bitmap font's text description into a table of 256 glyph records plus the line and
 * texture sizes, and separately decodes UTF-8 into code points that can index such a table. The
 * parser cuts the text into lines, picks a reader by the first word, and splits each line into
 * space-separated key=value tokens. Each reader fills local values first and writes to the
 * description once the whole line has passed, so a bad line changes just the skipped count.
 */
#include "ui/font/FontDescription.h"

#include <charconv>

namespace ruckmill {
namespace {

// Accepts a token only if everything after its first '=' is one decimal int. Thus "x=12" and
// "x=-3" pass, while "x=", "x=+3", "x=12px" and a value too large for int fail.
bool intAfterEquals(std::string_view token, int& out) {
    size_t eq = token.find('=');
    if (eq == std::string_view::npos) return false;
    std::string_view v = token.substr(eq + 1);
    if (v.empty()) return false;
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    return ec == std::errc() && p == v.data() + v.size();
}

// Hands the line's pieces to f until f returns false or the line ends. Two spaces in a row, or one
// at the end, yield an empty token, so callbacks must cope with those.
template <typename F>
void forEachToken(std::string_view line, F&& f) {
    size_t start = 0;
    while (start <= line.size()) {
        size_t sp = line.find(' ', start);
        std::string_view tok = line.substr(start, sp == std::string_view::npos ? std::string_view::npos : sp - start);
        if (!f(tok)) return;
        if (sp == std::string_view::npos) return;
        start = sp + 1;
    }
}

// Reads by position and ignores the key names: tokens two to five must be line height, base, width
// and height, in that order.
bool parseCommon(std::string_view line, FontDescription& d) {
    int values[4];
    int index = -1;  // the first token is the line's name
    bool ok = true;
    forEachToken(line, [&](std::string_view tok) {
        if (index >= 0 && index < 4) ok = ok && intAfterEquals(tok, values[index]);
        ++index;
        return index < 5;
    });
    // The index starts at -1 and grows once per token, so reaching 5 takes six tokens: the name,
    // four values and at least one more. A line that ends after the fourth value is rejected.
    if (!ok || index < 5) return false;
    d.lineHeight = values[0];
    d.base = values[1];
    d.width = values[2];
    d.height = values[3];
    d.hasCommon = true;
    return true;
}

// The id must be the second token, but the other fields may come in any order. Unknown keys and
// padding spaces are ignored, and fields not mentioned stay 0.
bool parseChar(std::string_view line, FontDescription& d) {
    CharacterSprite c;
    int id = -1;
    int index = 0;
    bool ok = true;
    forEachToken(line, [&](std::string_view tok) {
        if (index == 1) {
            ok = intAfterEquals(tok, id);
        } else if (index > 1 && !tok.empty()) {
            size_t eq = tok.find('=');
            if (eq != std::string_view::npos) {
                std::string_view key = tok.substr(0, eq);
                int* field = key == "x"          ? &c.x
                             : key == "y"        ? &c.y
                             : key == "width"    ? &c.width
                             : key == "height"   ? &c.height
                             : key == "xoffset"  ? &c.offsetX
                             : key == "yoffset"  ? &c.offsetY
                             : key == "xadvance" ? &c.xAdvance
                                                 : nullptr;
                if (field && !intAfterEquals(tok, *field)) ok = false;
            }
        }
        ++index;
        return ok;
    });
    // Slot 0 can't be filled from a file, so it stays an empty glyph that lookups can fall back
    // on.
    if (!ok || id < 1 || id > 255) return false;
    // A glyph with a negative size would draw inside out.
    if (c.width < 0 || c.height < 0) return false;
    // A repeated id replaces the earlier glyph.
    d.characters[static_cast<size_t>(id)] = c;
    return true;
}

}  // namespace

FontDescription FontDescription::parse(std::string_view text) {
    FontDescription d;
    size_t start = 0;
    while (start < text.size()) {
        size_t nl = text.find('\n', start);
        std::string_view line = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        start = nl == std::string_view::npos ? text.size() : nl + 1;
        // With Windows line ends the '\r' would cling to the last token and make its number fail
        // to parse.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        size_t sp = line.find(' ');
        std::string_view name = line.substr(0, sp);
        if (name == "common") {
            if (!parseCommon(line, d)) ++d.skippedLines;
        } else if (name == "char") {
            if (!parseChar(line, d)) ++d.skippedLines;
        }
    }
    return d;
}

// Writes at most capacity code points and drops the rest. The lead byte gives the number of
// continuation bytes, each adding six bits: C3 A9 starts as 3 and becomes 3 * 64 + 41 = 233.
void decodeUtf8(std::string_view text, char32_t* out, int& count, int capacity) {
    count = 0;
    size_t i = 0;
    while (i < text.size() && count < capacity) {
        unsigned char b = static_cast<unsigned char>(text[i]);
        char32_t cp;
        int extra;
        if (b < 0x80) {
            cp = b;
            extra = 0;
        } else if ((b & 0xE0) == 0xC0) {
            cp = b & 0x1F;
            extra = 1;
        } else if ((b & 0xF0) == 0xE0) {
            cp = b & 0x0F;
            extra = 2;
        } else if ((b & 0xF8) == 0xF0) {
            cp = b & 0x07;
            extra = 3;
        } else {
            out[count++] = 0xFFFD;
            ++i;
            continue;
        }
        bool good = true;
        for (int k = 1; k <= extra; ++k) {
            if (i + k >= text.size()) {
                good = false;
                break;
            }
            unsigned char cb = static_cast<unsigned char>(text[i + k]);
            if ((cb & 0xC0) != 0x80) {
                good = false;
                break;
            }
            cp = (cp << 6) | (cb & 0x3F);
        }
        if (!good) {
            out[count++] = 0xFFFD;
            // Advancing by one byte rather than the whole expected sequence keeps valid text after
            // a broken lead: C3 41 gives 0xFFFD and then 'A'.
            ++i;
            continue;
        }
        out[count++] = cp;
        i += static_cast<size_t>(extra) + 1;
    }
}

}  // namespace ruckmill
