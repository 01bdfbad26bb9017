#pragma once

// A TrueType font through SDL2_ttf, opened once per pixel size on demand.
// Measurement needs no display (no video subsystem). Fonts are shared:
// hold them by shared pointer. Main thread only.

#include <map>
#include <memory>
#include <string>
#include <string_view>

struct _TTF_Font;

namespace Platform {

class Font {
public:
    // Opens the font file at `path`; throws IOException with SDL2_ttf's
    // reason when the file cannot be read as a font.
    static std::shared_ptr<Font> Load(std::string path);
    // DejaVu Sans from the system fonts, loaded once and kept.
    static std::shared_ptr<Font> Default();

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Path() const { return _path; }

    // Advance width in pixels of one line of UTF-8 text at `size` pixels.
    // Invalid UTF-8 measures as SDL2_ttf's replacement glyphs, never fails.
    int MeasureWidth(std::string_view text, int size) const;
    // Distance between baselines of consecutive lines at `size`.
    int LineHeight(int size) const;
    int Ascent(int size) const;

    // For the renderer: the SDL2_ttf face at `size` (at least 1), owned here.
    _TTF_Font* Face(int size) const;

private:
    explicit Font(std::string path) : _path(std::move(path)) {}

    std::string _path;
    mutable std::map<int, _TTF_Font*> _faces;
};

} // namespace Platform
