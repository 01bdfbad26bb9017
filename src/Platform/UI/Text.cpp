/*
 * Breaks a UTF-8 string into lines, places them in the rectangle and emits quads for them. The
 * setters compare first and drop cached results only on a real change, most of them through
 * TextChanged. BreakLines does the wrapping for two users: PreferredHeight, which only counts the
 * lines, and Lines, which also cuts, aligns and stores them. The work is lazy: a setter just marks
 * things dirty, and the next measurement, Lines call or mesh build pays for it.
 */
#include "Platform/UI/Text.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace Platform {

namespace {

// Length of the UTF-8 sequence starting with `lead` (1 for stray bytes, so
// broken input still advances).
std::size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8) {
        return 4;
    }
    // Bytes from 0xF8 up also land here and count as one byte, since they start no valid sequence.
    if (lead >= 0xE0) {
        return lead < 0xF0 ? 3 : 1;
    }
    if (lead >= 0xC0) {
        return 2;
    }
    return 1;
}

// Returns at least one part, even for empty text, and keeps empty parts: "a\n" gives "a" and "".
// The parts are views into `text`, so they must not outlive it.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// Splits `word` at code-point boundaries into the longest pieces that fit
// (at least one code point each). The longest fitting prefix is found by
// doubling and then halving its length, so a very long word from outside
// costs a few measurements per line instead of one per character.
template <class Fits> std::vector<std::string> BreakWord(std::string_view word, const Fits& fits) {
    std::vector<std::size_t> ends; // byte offset after each code point
    for (std::size_t offset = 0; offset < word.size();) {
        // The clamp keeps a sequence cut off at the end of the word from reaching past it.
        offset = std::min(word.size(), offset + SequenceLength(static_cast<unsigned char>(word[offset])));
        ends.push_back(offset);
    }
    std::vector<std::string> pieces;
    std::size_t first = 0; // code points consumed so far
    while (first < ends.size()) {
        const std::size_t startByte = first == 0 ? 0 : ends[first - 1];
        const std::size_t remaining = ends.size() - first;
        // `count` must be between 1 and `remaining`; 0 would index before this piece's first code
        // point.
        const auto prefixFits = [&](std::size_t count) {
            return fits(word.substr(startByte, ends[first + count - 1] - startByte));
        };
        // Starts at 1 without proof, so a single code point that is too wide is still taken and
        // the outer loop moves on.
        std::size_t good = 1;
        std::size_t failing = 0; // smallest count known not to fit, 0 while unknown
        // With 10 code points left and room for 6, the probes 1, 2 and 4 fit and 8 fails, leaving
        // good 4 and failing 8.
        for (std::size_t probe = 1;; probe *= 2) {
            if (probe >= remaining) {
                if (prefixFits(remaining)) {
                    good = remaining;
                } else {
                    failing = remaining;
                }
                break;
            }
            if (!prefixFits(probe)) {
                failing = probe;
                break;
            }
            good = probe;
        }
        // Halves the gap until good and failing are neighbours: from 4 and 8, 6 fits and 7 fails,
        // so the piece has 6. Skipped when everything left fitted, as failing is then still 0.
        // Relies on a longer prefix not fitting once a shorter one has failed.
        while (failing > good + 1) {
            const std::size_t middle = good + (failing - good) / 2;
            (prefixFits(middle) ? good : failing) = middle;
        }
        pieces.emplace_back(word.substr(startByte, ends[first + good - 1] - startByte));
        first += good;
    }
    // An empty word, as a double or trailing space produces, still gives one empty piece, because
    // BreakLines takes pieces.back() unchecked.
    if (pieces.empty()) {
        pieces.emplace_back();
    }
    return pieces;
}

} // namespace

void Text::SetText(std::string text) {
    if (text == _text) {
        return;
    }
    _text = std::move(text);
    TextChanged();
}

// Fills the mutable font on first use, so a null given to SetFont means the default font from the
// next call on. The reference is to the member itself and follows later SetFont calls.
const std::shared_ptr<Font>& Text::GetFont() const {
    if (_font == nullptr) {
        _font = Font::Default();
    }
    return _font;
}

void Text::SetFont(std::shared_ptr<Font> font) {
    if (font == _font) {
        return;
    }
    _font = std::move(font);
    TextChanged();
}

void Text::SetFontSize(int size) {
    size = std::max(size, 1);
    if (size == _fontSize) {
        return;
    }
    _fontSize = size;
    TextChanged();
}

void Text::SetLineSpacing(float spacing) {
    if (spacing == _lineSpacing) {
        return;
    }
    _lineSpacing = spacing;
    TextChanged();
}

void Text::SetFixedLineHeight(float height) {
    // Infinity, NaN and negatives all become 0, which LineHeight reads as "use the font's own". A
    // stored NaN would also never compare equal below, so every call would count as a change.
    height = std::isfinite(height) ? std::max(height, 0.0F) : 0.0F;
    if (height == _fixedLineHeight) {
        return;
    }
    _fixedLineHeight = height;
    TextChanged();
}

void Text::SetAlignment(TextAnchor alignment) {
    if (alignment == _alignment) {
        return;
    }
    _alignment = alignment;
    // Only the placed lines go stale: breaks and preferred sizes do not depend on alignment, so no
    // new layout is asked for.
    _linesDirty = true;
    SetVerticesDirty();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
    if (mode == _horizontalOverflow) {
        return;
    }
    _horizontalOverflow = mode;
    TextChanged();
}

void Text::SetEllipsis(bool ellipsis) {
    if (ellipsis == _ellipsis) {
        return;
    }
    _ellipsis = ellipsis;
    TextChanged();
}

void Text::TextChanged() {
    // -1 marks the width as not measured, as a real one is 0 or more.
    _preferredWidth = -1;
    _heightCached = false;
    _linesDirty = true;
    SetVerticesDirty();
    SetLayoutDirty();
}

float Text::LineHeight() const {
    if (_fixedLineHeight > 0) {
        return _fixedLineHeight;
    }
    return static_cast<float>(GetFont()->LineHeight(_fontSize)) * _lineSpacing;
}

std::vector<std::string> Text::BreakLines(float width) const {
    const Font& font = *GetFont();
    const bool wrap = _horizontalOverflow == HorizontalWrapMode::Wrap && width >= 0;
    std::vector<std::string> lines;
    // Without this, Split would return one empty part and an empty text would take up a line's
    // height.
    if (_text.empty()) {
        return lines;
    }
    const auto fits = [&](std::string_view candidate) {
        return static_cast<float>(font.MeasureWidth(candidate, _fontSize)) <= width;
    };
    // When the widest line fits, nothing wraps: no need to measure again.
    const bool everyLineFits = !wrap || width >= PreferredWidth();
    for (const std::string_view paragraph : Split(_text, '\n')) {
        if (everyLineFits || fits(paragraph)) {
            lines.emplace_back(paragraph);
            continue;
        }
        std::string line;
        for (const std::string_view word : Split(paragraph, ' ')) {
            // An empty `line` takes the word without a space, so leading spaces vanish from a
            // paragraph that has to wrap. One that fits whole is kept exactly as written.
            std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
            if (fits(candidate)) {
                line = std::move(candidate);
                continue;
            }
            if (!line.empty()) {
                lines.push_back(std::move(line));
                line.clear();
            }
            // A word wider than the line breaks between characters, at least
            // one per line so the loop always advances; the last piece starts
            // the next line.
            std::vector<std::string> pieces = BreakWord(word, fits);
            line = std::move(pieces.back());
            pieces.pop_back();
            for (std::string& piece : pieces) {
                lines.push_back(std::move(piece));
            }
        }
        // Nothing is added when the rest is empty, for example after a trailing space that no
        // longer fitted.
        if (!line.empty()) {
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

// Measures the unwrapped paragraphs directly and must not go through BreakLines, which calls this
// method.
float Text::PreferredWidth() const {
    if (_preferredWidth < 0) {
        float widest = 0;
        const Font& font = *GetFont();
        for (const std::string_view paragraph : Split(_text, '\n')) {
            widest = std::max(widest, static_cast<float>(font.MeasureWidth(paragraph, _fontSize)));
        }
        _preferredWidth = widest;
    }
    return _preferredWidth;
}

float Text::PreferredHeight() const {
    const auto* rect = dynamic_cast<const RectTransform*>(&GetTransform());
    // Without a RectTransform the width is -1, which BreakLines takes as no limit.
    const float width = rect != nullptr ? rect->GetRect().Width : -1;
    // The width is part of the cache key because the rectangle can be resized without any setter
    // here being called. The height counts all lines, including those an ellipsis would leave out,
    // so a layout can grant room for the full text.
    if (!_heightCached || width != _heightWidth) {
        _heightForWidth = static_cast<float>(BreakLines(width).size()) * LineHeight();
        _heightWidth = width;
        _heightCached = true;
    }
    return _heightForWidth;
}

// The rectangle is compared as well as the flag, so a resize or move rebuilds the boxes too. The
// returned reference is to the member list, whose elements are replaced by the next rebuild.
const std::vector<TextLine>& Text::Lines() {
    const Rect rect = GetRectTransform().GetRect();
    if (!_linesDirty && rect == _linesRect) {
        return _lines;
    }
    _lines.clear();
    const float lineHeight = LineHeight();
    std::vector<std::string> broken = BreakLines(rect.Width);
    const Font& font = *GetFont();
    // The 0.01 absorbs rounding: a height meant for 3 lines of 46 still counts as 3 if the
    // division gives 2.9999. A height of 100 gives 2, and less than one line still gives 1.
    const auto fitting =
        static_cast<std::size_t>(std::max(1.0F, std::floor(rect.Height / lineHeight + 0.01F)));
    if (_ellipsis && broken.size() > fitting) {
        broken.resize(fitting);
        static constexpr std::string_view mark = "\u2026";
        // There is a last line to refer to, since `fitting` is at least 1.
        std::string& last = broken.back();
        // Spaces and separating punctuation would stand before the mark.
        const auto trimSpaces = [&last] {
            while (!last.empty() &&
                   (last.back() == ' ' || last.back() == ',' || last.back() == ';' || last.back() == ':')) {
                last.pop_back();
            }
        };
        trimSpaces();
        // If even the mark alone is too wide, this ends with an empty string and the mark is shown
        // anyway.
        while (!last.empty() && font.MeasureWidth(last + std::string(mark), _fontSize) > rect.Width) {
            // One whole UTF-8 character at a time.
            do {
                last.pop_back();
            } while (!last.empty() && (static_cast<unsigned char>(last.back()) & 0xC0) == 0x80);
            if (!last.empty() && (static_cast<unsigned char>(last.back()) & 0xC0) == 0xC0) {
                last.pop_back();
            }
            trimSpaces();
        }
        last += mark;
    }
    const float totalHeight = static_cast<float>(broken.size()) * lineHeight;
    // Spare height is shared out by the anchor: two lines of 46 in a height of 200 leave 108, so a
    // middle anchor starts 54 below the upper edge. When the lines are taller than the rectangle
    // the spare is negative, and a lower anchor pushes them out above it.
    const float top = rect.Max().y - (rect.Height - totalHeight) * AnchorVerticalFraction(_alignment);
    for (std::size_t index = 0; index < broken.size(); ++index) {
        const float width = static_cast<float>(font.MeasureWidth(broken[index], _fontSize));
        const float x = rect.X + (rect.Width - width) * AnchorHorizontalFraction(_alignment);
        // y points up and a box starts at its lower edge, hence index + 1: the first line spans
        // from `top` down by one line height.
        const float y = top - static_cast<float>(index + 1) * lineHeight;
        _lines.push_back({std::move(broken[index]), Rect{x, y, width, lineHeight}});
    }
    _linesRect = rect;
    _linesDirty = false;
    return _lines;
}

void Text::OnPopulateMesh(VertexHelper& vertices) {
    const Color32 color = Color32::FromColor(GetColor());
    for (const TextLine& line : Lines()) {
        // Lines without width get no quad, so quad n is not necessarily line n of Lines().
        if (line.Box.Width > 0) {
            AddQuad(vertices, line.Box, Rect{0, 0, 1, 1}, color);
        }
    }
}

} // namespace Platform
