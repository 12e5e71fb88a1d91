/*
 * Splits marked-up text into runs of one style each. parse() scans once, asks readTag() at each
 * '<', and keeps a stack of open tags whose entries hold the complete style in force inside them.
 * Text gathers in pending until the style changes. A tag that does not pair up drops all the runs
 * and returns the text as typed in the base style.
 */
#include "engine/ui/RichText.h"

#include <charconv>
#include <optional>

namespace engine {
namespace {

enum class TagKind { Bold, Color, Size };

struct Tag {
    TagKind kind;
    bool closing = false;
    TextStyle style;  // an opening tag's style applied to the one around it
    std::size_t length = 0;
};

std::string_view unquote(std::string_view v) {
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') return v.substr(1, v.size() - 2);
    return v;
}

std::optional<float> parseSize(std::string_view v) {
    int n = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    // from_chars stops at the first character that is not a digit, so the end check is what
    // rejects "12px" and "12.5"; too large a number sets ec.
    if (ec != std::errc() || end != v.data() + v.size() || n <= 0) return std::nullopt;
    return static_cast<float>(n);
}

// A tag starting at text[at] == '<', or nothing when that is not markup.
std::optional<Tag> readTag(const std::string& text, std::size_t at, const TextStyle& around) {
    const std::size_t close = text.find('>', at);
    if (close == std::string::npos) return std::nullopt;
    std::string_view body(text.data() + at + 1, close - at - 1);
    // Starts from the surrounding style, so an opening tag overrides just its own property and a
    // bold tag inside a red one stays red.
    Tag tag{TagKind::Bold, false, around, close - at + 1};
    if (!body.empty() && body.front() == '/') {
        tag.closing = true;
        body.remove_prefix(1);
        if (body == "b") tag.kind = TagKind::Bold;
        else if (body == "color") tag.kind = TagKind::Color;
        else if (body == "size") tag.kind = TagKind::Size;
        else return std::nullopt;
        return tag;
    }
    if (body == "b") {
        tag.style.bold = true;
        return tag;
    }
    if (body.starts_with("color=")) {
        tag.kind = TagKind::Color;
        if (!RichText::parseColor(unquote(body.substr(6)), tag.style.color)) return std::nullopt;
        return tag;
    }
    if (body.starts_with("size=")) {
        tag.kind = TagKind::Size;
        auto size = parseSize(unquote(body.substr(5)));
        if (!size) return std::nullopt;
        tag.style.size = *size;
        return tag;
    }
    return std::nullopt;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// Names are matched by exact case, hex digits in either case. out is written only on success.
bool RichText::parseColor(std::string_view v, Color& out) {
    struct Named {
        const char* name;
        Color color;
    };
    static const Named names[] = {{"white", Color::white()}, {"black", Color::black()}, {"red", Color::red()},
                                  {"green", Color::green()}, {"blue", {0, 0, 1, 1}},    {"yellow", Color::yellow()},
                                  {"orange", {1, 0.647f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}}};
    for (const auto& n : names) {
        if (v == n.name) {
            out = n.color;
            return true;
        }
    }
    if (v.size() != 7 && v.size() != 9) return false;
    if (v.front() != '#') return false;
    float channels[4] = {1, 1, 1, 1};
    // Each step reads the two digits after v[i]: "#ff8000" gives 255, 128 and 0, so about 1, 0.5
    // and 0. With seven characters the alpha keeps its preset 1.
    for (std::size_t i = 0; i + 1 < v.size(); i += 2) {
        const int hi = hexDigit(v[i + 1]);
        const int lo = i + 2 < v.size() ? hexDigit(v[i + 2]) : -1;
        if (hi < 0 || lo < 0) return false;
        channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

std::vector<TextRun> RichText::parse(const std::string& text, const TextStyle& base) {
    std::vector<TextRun> runs;
    std::vector<Tag> open;
    TextStyle style = base;
    std::string pending;
    auto flush = [&] {
        if (pending.empty()) return;
        // Tags around nothing leave no seam: "a<b></b>b" yields the single run "ab".
        if (!runs.empty() && runs.back().style == style) runs.back().text += pending;
        else runs.push_back({pending, style});
        pending.clear();
    };
    for (std::size_t i = 0; i < text.size();) {
        std::optional<Tag> tag;
        if (text[i] == '<') tag = readTag(text, i, style);
        if (!tag) {
            // Only the '<' itself becomes plain text and the scan goes on behind it, so in "1 < 2
            // <b>x</b>" the bold tag is still found.
            pending += text[i++];
            continue;
        }
        // Closing tags must come in reverse order of opening; a </b> while a colour is the
        // innermost open tag makes the whole text plain.
        if (tag->closing && (open.empty() || open.back().kind != tag->kind)) return {{text, base}};
        // The gathered text belongs to the old style, so it has to go out before style changes.
        flush();
        if (tag->closing) {
            open.pop_back();
            // The new top of the stack already holds the combined style of everything still open.
            style = open.empty() ? base : open.back().style;
        } else {
            open.push_back(*tag);
            style = tag->style;
        }
        i += tag->length;
    }
    // A tag left open at the end counts as unpaired too.
    if (!open.empty()) return {{text, base}};
    flush();
    return runs;
}

}  // namespace engine

