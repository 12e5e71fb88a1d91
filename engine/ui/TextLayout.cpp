/*
 * Turns styled UTF-8 runs into positioned glyphs. The runs are flattened into one list of code
 * points that point at their run's style; the list is broken into lines with a pen x per char;
 * then each line is measured and shifted for the alignment. Lines are index ranges into that list
 * and the pen positions a parallel array, so the indices must stay in step throughout.
 */
#include "engine/ui/TextLayout.h"

#include "engine/ui/Font.h"

#include <algorithm>

namespace engine {
namespace {

constexpr char32_t kNewline = U'\n';
constexpr char32_t kSpace = U' ';

struct Char {
    char32_t cp;
    const TextStyle* style;
};

struct Line {
    std::size_t begin, end;  // chars [begin, end)
    const TextStyle* style;  // for the height of an empty line
};

class Measure {
public:
    Measure(const Font* regular, const Font* bold) : regular_(regular), bold_(bold) {}

    // A missing bold font falls back to the regular one. With neither, the methods below use fixed
    // fractions of the size: at size 20 an advance of 12, an ascent of 16 and a descent of -4.
    const Font* font(const TextStyle& s) const { return s.bold && bold_ ? bold_ : regular_; }
    float advance(const Char& c) const {
        const Font* f = font(*c.style);
        return f ? f->advance(c.cp, c.style->size) : 0.6f * c.style->size;
    }
    float kerning(const Char& a, const Char& b) const {
        const Font* f = font(*b.style);
        // Kerning applies to a pair within one font at one size, so a change of either between
        // runs gets none.
        if (!f || font(*a.style) != f || a.style->size != b.style->size) return 0.0f;
        return f->kerning(a.cp, b.cp, b.style->size);
    }
    FontLineMetrics line(const TextStyle& s) const {
        const Font* f = font(s);
        return f ? f->lineMetrics(s.size) : FontLineMetrics{0.8f * s.size, -0.2f * s.size, 0.0f};
    }

private:
    const Font* regular_;
    const Font* bold_;
};

// Breaks the chars into lines and gives each char its pen x within its line.
std::vector<Line> breakLines(const std::vector<Char>& chars, const Measure& m, const TextLayoutSettings& s,
                             const TextStyle* baseStyle, std::vector<float>& xs) {
    std::vector<Line> lines;
    const bool wrap = s.wrap && s.area.x > 0.0f;
    std::size_t lineStart = 0, lastSpace = std::string::npos;
    float x = 0.0f;
    auto endLine = [&](std::size_t end, std::size_t next) {
        // An empty line still needs a height: it takes the style of the char that ended it, or the
        // base style at the end of the text.
        const TextStyle* style = end > lineStart ? chars[end - 1].style : (end < chars.size() ? chars[end].style : baseStyle);
        lines.push_back({lineStart, end, style});
        lineStart = next;
        x = 0.0f;
        lastSpace = std::string::npos;
    };
    for (std::size_t i = 0; i < chars.size();) {
        const Char& c = chars[i];
        if (c.cp == kNewline) {
            endLine(i, i + 1);
            i = lineStart;
            continue;
        }
        const float kern = i > lineStart ? m.kerning(chars[i - 1], c) : 0.0f;
        const float adv = m.advance(c);
        // With advances of 10, no kerning and a width of 35, "ab cd" breaks at c, since 30 + 10 >
        // 35: the lines are chars [0, 2) and [3, 5), and the space belongs to neither. A space
        // never causes a break itself, and i > lineStart lets a char wider than the area stand
        // alone instead of looping forever.
        if (wrap && c.cp != kSpace && i > lineStart && x + kern + adv > s.area.x) {
            if (lastSpace != std::string::npos) endLine(lastSpace, lastSpace + 1);
            else endLine(i, i);
            i = lineStart;
            continue;
        }
        xs[i] = x + kern;
        x = xs[i] + adv;
        if (c.cp == kSpace) lastSpace = i;
        ++i;
    }
    // Runs even for empty text or after a final newline, so there is at least one line.
    endLine(chars.size(), chars.size());
    return lines;
}

}  // namespace

std::vector<char32_t> TextLayout::decode(const std::string& utf8) {
    std::vector<char32_t> out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        const int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        const bool truncated = extra > 0 && i + static_cast<std::size_t>(extra) >= utf8.size();
        if (extra < 0 || truncated) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits: for C3 A9, C3 & 1F is 3, and (3 << 6) | 29
        // gives E9.
        char32_t cp = extra == 0 ? b : (b & (0x3F >> extra));
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto cont = static_cast<unsigned char>(utf8[i + k]);
            if ((cont & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (cont & 0x3F);
        }
        out.push_back(ok ? cp : 0xFFFD);
        // After a bad sequence only one byte is skipped, so a valid char right behind a broken
        // lead byte is still read.
        i += ok ? extra + 1 : 1;
    }
    return out;
}

TextLayoutResult TextLayout::layout(const std::vector<TextRun>& runs, const TextLayoutSettings& settings,
                                    const Font* regular, const Font* bold) {
    static const TextStyle kDefault{};
    const TextStyle* baseStyle = runs.empty() ? &kDefault : &runs.front().style;
    std::vector<Char> chars;
    for (const auto& run : runs)
        for (char32_t cp : decode(run.text)) chars.push_back({cp, &run.style});

    const Measure m(regular, bold);
    std::vector<float> xs(chars.size(), 0.0f);
    const std::vector<Line> lines = breakLines(chars, m, settings, baseStyle, xs);

    struct Placed {
        float width, ascent, height;
    };
    std::vector<Placed> placed;
    TextLayoutResult result;
    for (const Line& line : lines) {
        FontLineMetrics lm = m.line(*line.style);
        float width = 0.0f;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const FontLineMetrics cm = m.line(*chars[i].style);
            lm.ascent = std::max(lm.ascent, cm.ascent);
            lm.descent = std::min(lm.descent, cm.descent);
            lm.lineGap = std::max(lm.lineGap, cm.lineGap);
            // Trailing spaces do not count, so they cannot push centred or right-aligned text
            // aside.
            if (chars[i].cp != kSpace) width = std::max(width, xs[i] + m.advance(chars[i]));
        }
        placed.push_back({width, lm.ascent, lm.height() * settings.lineSpacing});
        result.extent.x = std::max(result.extent.x, width);
        result.extent.y += placed.back().height;
    }

    // Negative when the text is taller than the area and not top-aligned: 140 of text centred in
    // 100 starts at -20.
    float top = (settings.area.y - result.extent.y) * verticalFactor(settings.alignment);
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const float left = (settings.area.x - placed[l].width) * horizontalFactor(settings.alignment);
        const float baseline = top + placed[l].ascent;
        for (std::size_t i = lines[l].begin; i < lines[l].end; ++i) {
            const Char& c = chars[i];
            if (c.cp == kSpace) continue;
            result.glyphs.push_back({c.cp, c.style->bold, c.style->size, {left + xs[i], baseline}, m.advance(c), c.style->color});
        }
        top += placed[l].height;
    }
    return result;
}

}  // namespace engine
