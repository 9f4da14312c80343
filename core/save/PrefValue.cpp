/*
 * Turns preference values into the file's text and back. When saving, PreferencesStore joins the
 * escaped key, the escaped written() text and the typeName(); when loading, it unescapes the first
 * two, finds the kind with kindOf() and lets parse() pick the matching parser. The parsers answer
 * nullopt for text they cannot use, and the store then skips that entry. What the writing side
 * produces must stay readable by the parsing side; formatFloat() even calls parseFloat() to check
 * its own result.
 */
#include "core/save/PrefValue.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace ruckmill {
namespace {
// Returns a view into the caller's text, so it is valid only as long as that text; a text of
// blanks alone comes back empty.
std::string_view trimBlanks(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Scans once from left to right and never looks again at what it inserted, so ":" can become "\:"
// without looping. `from` must not be empty, or `pos` would never advance.
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    while (true) {
        size_t hit = text.find(from, pos);
        if (hit == std::string_view::npos) break;
        out.append(text.substr(pos, hit - pos));
        out.append(to);
        pos = hit + from.size();
    }
    out.append(text.substr(pos));
    return out;
}
}  // namespace

std::string PrefValue::written() const {
    switch (kind) {
        case PrefKind::Int:
            return std::to_string(intValue);
        case PrefKind::Float:
            return PrefFormat::formatFloat(floatValue);
        case PrefKind::Text:
            return text;
        case PrefKind::Bool:
            return boolValue ? "True" : "False";
    }
    return {};
}

// These names are part of the file format: kindOf() must know each of them, or saved entries are
// skipped on the next load.
const char* PrefFormat::typeName(PrefKind kind) {
    switch (kind) {
        case PrefKind::Int:
            return "System.Int32";
        case PrefKind::Float:
            return "System.Single";
        case PrefKind::Text:
            return "System.String";
        case PrefKind::Bool:
            return "System.Boolean";
    }
    return "";
}

// The match is exact, with no trimming and no change of case.
std::optional<PrefKind> PrefFormat::kindOf(std::string_view name) {
    if (name == "System.Int32") return PrefKind::Int;
    if (name == "System.Single") return PrefKind::Float;
    if (name == "System.String") return PrefKind::Text;
    if (name == "System.Boolean") return PrefKind::Bool;
    return std::nullopt;
}

std::string PrefFormat::formatFloat(float value) {
    char buf[48];
    for (int digits = 7; digits <= 9; ++digits) {
        auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, digits);
        std::string text(buf, res.ptr);
        for (char& c : text)
            if (c == 'e') c = 'E';
        auto back = parseFloat(text);
        // Nine digits are enough to tell any two floats apart, so the last try is returned without
        // a check.
        if (digits == 9 || (back && *back == value)) return text;
    }
    return {};
}

// Copies the number into `norm` in the form from_chars takes, with the sign kept apart because
// from_chars refuses a leading plus: "+1,5E+03" becomes "1.5e+03" and reads as 1500.
std::optional<float> PrefFormat::parseFloat(std::string_view raw) {
    std::string_view s = trimBlanks(raw);
    std::string norm;
    size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    size_t digits = 0;
    while (i < s.size() && isDigit(s[i])) norm += s[i++], ++digits;
    // A comma is a decimal mark, never a thousands mark: "1,234" reads as 1.234.
    if (i < s.size() && (s[i] == '.' || s[i] == ',')) {
        norm += '.';
        ++i;
        while (i < s.size() && isDigit(s[i])) norm += s[i++], ++digits;
    }
    // Digits on either side of the mark will do, so "5." and ".5" pass while "." alone is refused.
    if (digits == 0) return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        norm += 'e';
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) norm += s[i++];
        size_t expDigits = 0;
        while (i < s.size() && isDigit(s[i])) norm += s[i++], ++expDigits;
        if (expDigits == 0) return std::nullopt;
    }
    // Anything left over, such as the "f" in "1.5f", refuses the whole text.
    if (i != s.size()) return std::nullopt;
    float value = 0.f;
    auto res = std::from_chars(norm.data(), norm.data() + norm.size(), value, std::chars_format::general);
    // Out of range: too large is refused; too small reads as zero, as the written form of a tiny value does.
    if (res.ec == std::errc::result_out_of_range) {
        // from_chars leaves `value` unset here, so the wider double tells the cases apart: "1e39"
        // is refused, "1e-50" becomes 0.
        double wide = std::strtod(norm.c_str(), nullptr);
        if (std::isinf(wide) || std::fabs(wide) > std::numeric_limits<float>::max()) return std::nullopt;
        value = static_cast<float>(wide);
    } else if (res.ec != std::errc() || res.ptr != norm.data() + norm.size()) {
        return std::nullopt;
    }
    if (!std::isfinite(value)) return std::nullopt;
    return negative ? -value : value;
}

std::optional<int32_t> PrefFormat::parseInt(std::string_view raw) {
    std::string_view s = trimBlanks(raw);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return std::nullopt;
    int64_t value = 0;
    for (char c : s) {
        if (!isDigit(c)) return std::nullopt;
        value = value * 10 + (c - '0');
        // Lets 2147483648 through, because a minus sign makes it the smallest int32; without the
        // sign the check below refuses it. Stopping here also keeps a long run of digits from
        // overflowing the int64.
        if (value > int64_t(std::numeric_limits<int32_t>::max()) + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<int32_t>::max() || value < std::numeric_limits<int32_t>::min()) return std::nullopt;
    return static_cast<int32_t>(value);
}

// Accepts either word in any mix of case, including the "True" and "False" of written(); "1" and
// "0" are refused.
std::optional<bool> PrefFormat::parseBool(std::string_view raw) {
    std::string_view s = trimBlanks(raw);
    std::string lower(s);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (lower == "true") return true;
    if (lower == "false") return false;
    return std::nullopt;
}

std::optional<PrefValue> PrefFormat::parse(PrefKind kind, std::string_view text) {
    switch (kind) {
        case PrefKind::Int:
            if (auto v = parseInt(text)) return PrefValue::ofInt(*v);
            return std::nullopt;
        case PrefKind::Float:
            if (auto v = parseFloat(text)) return PrefValue::ofFloat(*v);
            return std::nullopt;
        case PrefKind::Text:
            // Text cannot fail and keeps its blanks, unlike the other kinds.
            return PrefValue::ofText(std::string(text));
        case PrefKind::Bool:
            if (auto v = parseBool(text)) return PrefValue::ofBool(*v);
            return std::nullopt;
    }
    return std::nullopt;
}

// The backslash breaks up the store's separators: "a ; b" becomes "a \; b", which no longer
// contains " ; ", so the store does not split inside a value.
std::string PrefFormat::escape(std::string_view text) { return replaceAll(replaceAll(text, ":", "\\:"), ";", "\\;"); }

std::string PrefFormat::unescape(std::string_view text) { return replaceAll(replaceAll(text, "\\:", ":"), "\\;", ";"); }

}  // namespace ruckmill
