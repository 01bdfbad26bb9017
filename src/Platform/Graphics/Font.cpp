#include "Platform/Graphics/Font.h"

#include "Platform/Core/Exceptions.h"

#include <SDL2/SDL_ttf.h>
#include <algorithm>
#include <string>

namespace Platform {

namespace {

constexpr const char* DefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

void EnsureInitialized() {
    // Initialised once for the process and never shut down: faces opened by
    // fonts that outlive a shutdown would otherwise dangle.
    static const bool initialized = [] {
        if (TTF_Init() != 0) {
            throw IOException(std::string("The font library failed to start: ") + TTF_GetError());
        }
        return true;
    }();
    (void)initialized;
}

} // namespace

std::shared_ptr<Font> Font::Load(std::string path) {
    EnsureInitialized();
    auto font = std::shared_ptr<Font>(new Font(std::move(path)));
    // Opening once here turns a bad file into an error at load, not at the
    // first draw.
    font->Face(16);
    return font;
}

std::shared_ptr<Font> Font::Default() {
    static const std::shared_ptr<Font> font = Load(DefaultFontPath);
    return font;
}

Font::~Font() {
    for (auto& [size, face] : _faces) {
        TTF_CloseFont(face);
    }
}

TTF_Font* Font::Face(int size) const {
    size = std::max(size, 1);
    if (auto found = _faces.find(size); found != _faces.end()) {
        return found->second;
    }
    TTF_Font* face = TTF_OpenFont(_path.c_str(), size);
    if (face == nullptr) {
        throw IOException("Cannot open the font '" + _path + "': " + TTF_GetError());
    }
    _faces.emplace(size, face);
    return face;
}

int Font::MeasureWidth(std::string_view text, int size) const {
    if (text.empty()) {
        return 0;
    }
    const std::string line(text);
    int width = 0;
    int height = 0;
    if (TTF_SizeUTF8(Face(size), line.c_str(), &width, &height) != 0) {
        return 0;
    }
    return width;
}

int Font::LineHeight(int size) const {
    return TTF_FontLineSkip(Face(size));
}

int Font::Ascent(int size) const {
    return TTF_FontAscent(Face(size));
}

} // namespace Platform
