/*
 * Looks up glyph pictures by font path, pixel size and codepoint, rendering on a miss. A miss
 * measures the glyph, rasterises it in white, converts it to the atlas's pixel format and uploads
 * it where the shelf packer finds room. Pages fill left to right in rows, and nothing is evicted
 * before the destructor frees the textures.
 */
#include "Platform/Player/GlyphCache.h"

#include <SDL2/SDL_ttf.h>
#include <algorithm>

namespace Platform {

namespace {
// Transparent pixels between glyphs keep bilinear sampling from bleeding.
constexpr int Padding = 1;
} // namespace

GlyphCache::~GlyphCache() {
    for (Page& page : _pages) {
        SDL_DestroyTexture(page.Texture);
    }
}

// The face is used only on a miss and is not part of the key, so it must match fontPath and
// pixelSize. Map nodes stay put, so returned references survive later insertions.
const CachedGlyph& GlyphCache::Get(_TTF_Font* face, const std::string& fontPath, int pixelSize,
                                   std::uint32_t codepoint) {
    auto key = std::make_tuple(fontPath, pixelSize, codepoint);
    auto found = _glyphs.find(key);
    if (found == _glyphs.end()) {
        found = _glyphs.emplace(std::move(key), Render(face, codepoint)).first;
    }
    return found->second;
}

CachedGlyph GlyphCache::Render(_TTF_Font* face, std::uint32_t codepoint) {
    CachedGlyph glyph;
    int minX = 0;
    int maxX = 0;
    int minY = 0;
    int maxY = 0;
    int advance = 0;
    if (TTF_GlyphMetrics32(face, codepoint, &minX, &maxX, &minY, &maxY, &advance) == 0) {
        glyph.Advance = advance;
    }
    // A glyph reaching left of the pen starts its picture there: minX -2 gives -2, while minX 3
    // gives 0.
    glyph.OffsetX = std::min(0, minX);
    if (maxX <= minX) {
        return glyph;
    }
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(face, codepoint, SDL_Color{255, 255, 255, 255});
    if (rendered == nullptr) {
        return glyph;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (converted == nullptr) {
        return glyph;
    }
    SDL_Rect where{0, 0, converted->w, converted->h};
    // Without room the glyph keeps its advance but a null Atlas, and is cached that way, so it
    // isn't retried.
    if (Page* page = Place(converted->w, converted->h, where)) {
        SDL_UpdateTexture(page->Texture, &where, converted->pixels, converted->pitch);
        glyph.Atlas = page->Texture;
        glyph.Source = where;
        glyph.AtlasSize = AtlasSize;
    }
    SDL_FreeSurface(converted);
    return glyph;
}

GlyphCache::Page* GlyphCache::Place(int width, int height, SDL_Rect& where) {
    // The largest side that fits is 511, since 511 + 1 = 512.
    if (width + Padding > AtlasSize || height + Padding > AtlasSize) {
        return nullptr;
    }
    if (!_pages.empty()) {
        Page& page = _pages.back();
        // At X 500 a 20-pixel glyph needs 521, so it starts a new row.
        if (page.X + width + Padding > AtlasSize) {
            page.X = 0;
            page.Y += page.RowHeight + Padding;
            page.RowHeight = 0;
        }
        if (page.Y + height + Padding <= AtlasSize) {
            where = SDL_Rect{page.X, page.Y, width, height};
            page.X += width + Padding;
            page.RowHeight = std::max(page.RowHeight, height);
            return &page;
        }
    }
    SDL_Texture* texture =
        SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, AtlasSize, AtlasSize);
    if (texture == nullptr) {
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // A fresh texture's pixels are undefined: clear it once.
    std::vector<std::uint32_t> clear(static_cast<std::size_t>(AtlasSize) * AtlasSize, 0);
    SDL_UpdateTexture(texture, nullptr, clear.data(), AtlasSize * 4);
    _pages.push_back(Page{texture, width + Padding, 0, height});
    where = SDL_Rect{0, 0, width, height};
    return &_pages.back();
}

} // namespace Platform
