#pragma once
#include "engine/core/Color.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TextStyle {
    Color color = Color::white();
    bool bold = false;
    float size = 14.0f;
    bool operator==(const TextStyle&) const = default;
};

struct TextRun {
    std::string text;
    TextStyle style;
    bool operator==(const TextRun&) const = default;
};

// The text's markup: <b>…</b>, <color=#rrggbb>…</color> (also #rrggbbaa and a few names) and
// <size=n>…</size>, nested. Anything else in angle brackets is plain text. Markup whose tags do not
// pair up is shown as it was typed.
class RichText {
public:
    static std::vector<TextRun> parse(const std::string& text, const TextStyle& base);
    static bool parseColor(std::string_view value, Color& out);
};

}  // namespace engine
