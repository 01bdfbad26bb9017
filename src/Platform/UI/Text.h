#pragma once

// A UTF-8 string in one font and size, laid out in lines inside its
// rectangle: explicit line breaks, and with wrapping, greedy word wrap at
// the rectangle's width (a word wider than the line breaks between
// characters). Its mesh is one quad per line in the text colour, with UVs
// 0..1 over the line: the renderer draws each line's run (Lines()) with
// the font's face into that quad, so gradients and tints on the mesh apply
// per line corner. As a layout element it wishes for the unwrapped width of
// its widest line and for the height of its lines wrapped at the current
// width, at priority 0. Measurements are cached until the text, font, size,
// spacing or width change. Main thread only.

#include "Platform/Graphics/Font.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/ILayoutElement.h"
#include "Platform/UI/TextAnchor.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform {

enum class HorizontalWrapMode { Wrap, Overflow };

// One line as drawn: its text and its box in the graphic's local space.
struct TextLine {
    std::string Text;
    Rect Box;
};

class Text : public Graphic, public ILayoutElement {
public:
    const std::string& GetText() const { return _text; }
    void SetText(std::string text);
    // The default font when none was set.
    const std::shared_ptr<Font>& GetFont() const;
    void SetFont(std::shared_ptr<Font> font);
    int FontSize() const { return _fontSize; }
    // At least 1.
    void SetFontSize(int size);
    // Multiplies the font's distance between lines.
    float LineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float spacing);
    // A fixed distance between lines in canvas units, in place of the
    // font's times the spacing; 0 (the default) or less goes back to it.
    float FixedLineHeight() const { return _fixedLineHeight; }
    void SetFixedLineHeight(float height);
    TextAnchor Alignment() const { return _alignment; }
    void SetAlignment(TextAnchor alignment);
    HorizontalWrapMode HorizontalOverflow() const { return _horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode mode);
    // With an ellipsis, lines beyond the rectangle's height are left out
    // (one line is always shown) and the last line shown ends in "…",
    // shortened to fit the width. Off by default.
    bool Ellipsis() const { return _ellipsis; }
    void SetEllipsis(bool ellipsis);

    // The lines laid out in the current rectangle.
    const std::vector<TextLine>& Lines();

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float MinWidth() const override { return 0; }
    float PreferredWidth() const override;
    float FlexibleWidth() const override { return -1; }
    float MinHeight() const override { return 0; }
    float PreferredHeight() const override;
    float FlexibleHeight() const override { return -1; }
    int LayoutPriority() const override { return 0; }

    // The lines `text` breaks into at `width` (no limit when negative), as
    // this text's settings would break them.
    std::vector<std::string> BreakLines(float width) const;

protected:
    void OnPopulateMesh(VertexHelper& vertices) override;

private:
    void TextChanged();
    float LineHeight() const;

    std::string _text;
    mutable std::shared_ptr<Font> _font;
    int _fontSize = 14;
    float _lineSpacing = 1;
    float _fixedLineHeight = 0;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode _horizontalOverflow = HorizontalWrapMode::Wrap;
    bool _ellipsis = false;

    // Caches, valid while the inputs they were computed from hold.
    mutable float _preferredWidth = -1;
    mutable float _heightForWidth = 0;
    mutable float _heightWidth = 0;
    mutable bool _heightCached = false;
    std::vector<TextLine> _lines;
    Rect _linesRect{0, 0, -1, -1};
    bool _linesDirty = true;
};

} // namespace Platform
