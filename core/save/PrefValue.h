// One saved value of the preferences file and its written form: the four kinds and their type names.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ruckmill {

enum class PrefKind : int32_t { Int = 0, Float = 1, Text = 2, Bool = 3 };

struct PrefValue {
    PrefKind kind = PrefKind::Int;
    int32_t intValue = 0;
    float floatValue = 0.f;
    std::string text;
    bool boolValue = false;

    static PrefValue ofInt(int32_t v) {
        PrefValue p;
        p.kind = PrefKind::Int;
        p.intValue = v;
        return p;
    }
    static PrefValue ofFloat(float v) {
        PrefValue p;
        p.kind = PrefKind::Float;
        p.floatValue = v;
        return p;
    }
    static PrefValue ofText(std::string v) {
        PrefValue p;
        p.kind = PrefKind::Text;
        p.text = std::move(v);
        return p;
    }
    static PrefValue ofBool(bool v) {
        PrefValue p;
        p.kind = PrefKind::Bool;
        p.boolValue = v;
        return p;
    }

    // The value text as the file holds it.
    std::string written() const;
};

// The file's written forms, fixed whatever the machine's language settings are.
class PrefFormat {
public:
    static const char* typeName(PrefKind kind);
    static std::optional<PrefKind> kindOf(std::string_view typeName);

    // General form, "." as the decimal mark, seven significant digits (more only where seven would not read
    // back to the same float), "E" with a sign and at least two exponent digits.
    static std::string formatFloat(float value);
    // Blanks around, a sign, "." or "," as the decimal mark, an optional exponent; none when it does not convert.
    static std::optional<float> parseFloat(std::string_view text);
    static std::optional<int32_t> parseInt(std::string_view text);
    static std::optional<bool> parseBool(std::string_view text);
    static std::optional<PrefValue> parse(PrefKind kind, std::string_view text);

    // ":" becomes "\:", then ";" becomes "\;"; undone in the same order.
    static std::string escape(std::string_view text);
    static std::string unescape(std::string_view text);
};

}  // namespace ruckmill
