#pragma once

// Glyphs rendered once with SDL2_ttf and packed into shared atlas
// textures, so the text of a whole canvas draws in a few batches. Glyphs
// are white; vertex colours tint them. Main thread only; the SDL renderer
// must outlive the cache.

#include <SDL2/SDL.h>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

struct _TTF_Font;

namespace Platform {

struct CachedGlyph {
    // Null for glyphs with nothing to draw (spaces).
    SDL_Texture* Atlas = nullptr;
    // The glyph's rectangle in the atlas, in pixels.
    SDL_Rect Source{0, 0, 0, 0};
    int AtlasSize = 1;
    // From the pen position: where the picture's left edge starts, and how
    // far the pen moves.
    int OffsetX = 0;
    int Advance = 0;
};

class GlyphCache {
public:
    // A phone-sized window's texts fit one page, at a quarter of the memory
    // of a 1024 one; larger windows add pages as their glyphs need them.
    static constexpr int AtlasSize = 512;

    explicit GlyphCache(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~GlyphCache();
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    // The glyph of `codepoint` in `face` (of the font file `fontPath` at
    // `pixelSize`), rendered on first use.
    const CachedGlyph& Get(_TTF_Font* face, const std::string& fontPath, int pixelSize,
                           std::uint32_t codepoint);

    std::size_t GlyphCount() const { return _glyphs.size(); }

private:
    struct Page {
        SDL_Texture* Texture = nullptr;
        int X = 0;
        int Y = 0;
        int RowHeight = 0;
    };

    CachedGlyph Render(_TTF_Font* face, std::uint32_t codepoint);
    // Finds room for a w × h picture; null when it is larger than a page.
    Page* Place(int width, int height, SDL_Rect& where);

    SDL_Renderer* _renderer;
    std::vector<Page> _pages;
    std::map<std::tuple<std::string, int, std::uint32_t>, CachedGlyph> _glyphs;
};

} // namespace Platform
