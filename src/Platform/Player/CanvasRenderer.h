#pragma once

// Draws the active canvases with an SDL renderer: each graphic's mesh
// through SDL_RenderGeometry with its texture and vertex colours times its
// canvas-group alpha, clipped to its masks' rectangle; text lines as glyphs
// from the glyph cache inside each line's quad; a graphic with the panorama
// material (Graphics/Panorama.h) as a grid whose texture coordinates follow
// each vertex's view ray. The same code serves a
// window and an offscreen software renderer.
//
// Each frame the draw list is rebuilt in one walk over each canvas's tree
// (group alphas, masks and world matrices gathered on the way down; meshes
// and text layouts cached) and compared with the one last presented; an
// unchanged list is neither drawn nor presented, so an idle screen costs
// a small fraction of a core.
//
// Main thread only; the SDL renderer must outlive this object.

#include "Platform/Player/GlyphCache.h"
#include "Platform/Player/PixelImage.h"
#include "Platform/Scene/Rect.h"

#include <SDL2/SDL.h>
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace Platform {

class Component;
class GameObject;
class Graphic;
class Material;
class Text;
struct TextLine;
class Texture2D;
class TextureHandle;

class CanvasRenderer {
public:
    explicit CanvasRenderer(SDL_Renderer* renderer);
    ~CanvasRenderer();
    CanvasRenderer(const CanvasRenderer&) = delete;
    CanvasRenderer& operator=(const CanvasRenderer&) = delete;

    // Draws the canvases into `viewport` (output pixels; the canvases' screen
    // is that rectangle, y up from its bottom-left corner) and presents,
    // unless nothing changed since the last presented frame and `force` is
    // false. True when it drew.
    bool Render(const SDL_Rect& viewport, bool force = false);

    // Draws the last presented frame again, without presenting, and reads
    // the viewport's pixels back. Empty before the first frame.
    PixelImage Capture();

    // Frames drawn so far.
    std::uint64_t DrawnFrames() const { return _drawnFrames; }
    // True once a presented frame held anything besides the black clear.
    bool HasShownAnything() const { return _hasShownAnything; }

private:
    struct Batch {
        SDL_Texture* Texture = nullptr;
        // Changes whenever the texture's pixels are uploaded again.
        std::uint64_t Serial = 0;
        SDL_Rect Clip{0, 0, 0, 0};
        int FirstVertex = 0;
        int VertexCount = 0;
        int FirstIndex = 0;
        int IndexCount = 0;
        // Upright rectangles of one colour (four corners each), filled.
        bool Solid = false;

        bool SameState(const Batch& other) const;
    };
    struct Frame {
        SDL_Rect Viewport{0, 0, 0, 0};
        std::vector<SDL_Vertex> Vertices;
        std::vector<int> Indices;
        std::vector<Batch> Batches;

        void Clear();
        bool operator==(const Frame& other) const;
    };
    struct TextureEntry {
        std::weak_ptr<Texture2D> Texture;
        SDL_Texture* Native = nullptr;
        std::uint64_t Version = 0;
        std::uint64_t Serial = 0;
        std::uint64_t LastUsed = 0;
    };

    // A text's glyph quads as last laid out, reused while its lines, size
    // and corners stay the same (laying out glyphs is most of an idle frame).
    struct GlyphQuad {
        SDL_Texture* Atlas = nullptr;
        SDL_Vertex Vertices[4];
    };
    struct TextLayout {
        std::string FontPath;
        int PixelSize = 0;
        std::vector<std::string> Lines;
        std::vector<SDL_Vertex> Corners;
        std::vector<GlyphQuad> Quads;
        std::uint64_t LastUsed = 0;
    };

    enum class ComponentKind { Other, Graphic, Image, Text, CanvasGroup, Mask, RectMask2D };
    // What an object passes to its subtree.
    struct Inherited {
        float Alpha = 1;
        std::optional<Rect> Clip;
        // A mask on the object hides the object's own graphics.
        bool HidesOwnGraphic = false;
        // The object's local-to-world matrix once applied.
        glm::mat4 World{1.0F};
    };

    void Build(const SDL_Rect& viewport);
    ComponentKind KindOf(const Component& component);
    void Inherit(const GameObject& object, Inherited& state);
    void Walk(const GameObject& object, Inherited state, const SDL_Rect& viewport);
    void AddGraphic(Graphic& graphic, ComponentKind kind, const Inherited& state, const SDL_Rect& viewport);
    void AddText(Text& text, float scale, const std::vector<SDL_Vertex>& corners, const SDL_Rect& clip);
    // A panorama material's picture over the quad `corners` (bottom-left,
    // top-left, top-right, bottom-right, on screen).
    void AddPanorama(const Material& material, SDL_Texture* texture, std::uint64_t serial,
                     const SDL_Rect& clip, const SDL_Vertex* corners);
    void LayOut(Text& text, const std::vector<const TextLine*>& lines, TextLayout& layout);
    // Starts or extends a batch and returns the index of its next vertex.
    void Append(SDL_Texture* texture, std::uint64_t serial, const SDL_Rect& clip, const SDL_Vertex* vertices,
                int vertexCount, const int* indices, int indexCount);
    void AppendSolidRect(const SDL_Rect& clip, const SDL_Vertex* corners);
    void AppendQuads(SDL_Texture* atlas, const SDL_Rect& clip, const GlyphQuad* quads, std::size_t count);
    // Null when the texture cannot be drawn (too large, destroyed).
    TextureEntry* Upload(const TextureHandle& texture);
    void Draw(const Frame& frame);
    void Evict();

    SDL_Renderer* _renderer;
    GlyphCache _glyphs;
    std::map<const Texture2D*, TextureEntry> _textures;
    std::map<const Text*, TextLayout> _layouts;
    std::unordered_map<const std::type_info*, ComponentKind> _kinds;
    // Reused from graphic to graphic so a frame allocates nothing.
    std::vector<SDL_Vertex> _scratchVertices;
    std::vector<int> _scratchIndices;
    std::vector<SDL_Vertex> _scratchPanorama;
    // The software renderer draws from whole-pixel copies of the vertices.
    bool _snapToPixels = false;
    std::vector<SDL_Vertex> _snapped;
    std::vector<const TextLine*> _scratchLines;
    Frame _building;
    Frame _presented;
    bool _hasPresented = false;
    bool _hasShownAnything = false;
    std::uint64_t _frame = 0;
    std::uint64_t _nextSerial = 1;
    std::uint64_t _drawnFrames = 0;
};

} // namespace Platform
