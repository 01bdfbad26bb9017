/*
 * Turns the active canvases into one flat frame of vertices, indices and batches, and draws it
 * only when it differs from the frame last presented. Build walks the object trees and carries
 * alpha, clip and world matrix down to the graphics; pictures, panoramas, texts and solid
 * rectangles append to the frame in painting order and share a batch where the state matches.
 * Texture and text-layout caches are stamped with the frame number while building, and Evict drops
 * what the walk did not touch. The order in Render, build, evict, compare, draw, keeps the texture
 * pointers in the frame valid.
 */
#include "Platform/Player/CanvasRenderer.h"

#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Material.h"
#include "Platform/Graphics/Panorama.h"
#include "Platform/Graphics/Texture2D.h"
#include "Platform/Scene/CanvasGroup.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Mask.h"
#include "Platform/UI/RectMask2D.h"
#include "Platform/UI/Text.h"

#include <SDL2/SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <optional>
#include <string_view>

namespace Platform {

namespace {

constexpr std::uint32_t ReplacementCharacter = 0xFFFD;

// The next code point of `text` at `index`; malformed bytes read as U+FFFD.
std::uint32_t NextCodepoint(std::string_view text, std::size_t& index) {
    // `index` must lie inside the text and moves on by at least one byte, so loops over it end. A
    // byte that fails to continue the sequence is left for the next call: 0xC3 followed by 'A'
    // gives U+FFFD and then 'A'.
    const auto lead = static_cast<unsigned char>(text[index++]);
    if (lead < 0x80) {
        return lead;
    }
    int length = 0;
    std::uint32_t codepoint = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 1;
        codepoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 2;
        codepoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 3;
        codepoint = lead & 0x07;
    } else {
        return ReplacementCharacter;
    }
    for (int continuation = 0; continuation < length; ++continuation) {
        if (index >= text.size() || (static_cast<unsigned char>(text[index]) & 0xC0) != 0x80) {
            return ReplacementCharacter;
        }
        // Each continuation byte adds six bits: 0xC3 0xA9 starts with 3 and becomes 3 * 64 + 0x29,
        // which is U+00E9.
        codepoint = (codepoint << 6) | (static_cast<unsigned char>(text[index++]) & 0x3F);
    }
    // The bit patterns can hold UTF-16 surrogates and values past U+10FFFF, which are not
    // characters.
    if (codepoint > 0x10FFFF || (codepoint >= 0xD800 && codepoint <= 0xDFFF)) {
        return ReplacementCharacter;
    }
    return codepoint;
}

// The inherited alpha multiplies the vertex's own: 255 at 0.5 is 127.5 and rounds to 128. The
// clamp keeps an alpha above 1 from wrapping round in the cast to Uint8.
SDL_Color ToSdl(Color32 color, float alpha) {
    return SDL_Color{
        color.R, color.G, color.B,
        static_cast<Uint8>(std::lround(std::clamp(static_cast<float>(color.A) * alpha, 0.0F, 255.0F)))};
}

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

SDL_FPoint Lerp(SDL_FPoint a, SDL_FPoint b, float t) {
    return SDL_FPoint{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

SDL_Color Lerp(SDL_Color a, SDL_Color b, float t) {
    const auto channel = [t](Uint8 from, Uint8 to) {
        return static_cast<Uint8>(
            std::lround(static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * t));
    };
    return SDL_Color{channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), channel(a.a, b.a)};
}

// The point (u across, t up) of a quad given bottom-left, top-left,
// top-right and bottom-right corners.
SDL_Vertex QuadPoint(const SDL_Vertex* corners, float u, float t) {
    // Goes along the bottom and top edges by `u` first, then between those two points by `t`, so
    // rotated or skewed quads and colours that vary by corner are followed. Texture coordinates
    // stay 0 for the caller to fill in.
    const SDL_FPoint bottom = Lerp(corners[0].position, corners[3].position, u);
    const SDL_FPoint top = Lerp(corners[1].position, corners[2].position, u);
    const SDL_Color bottomColor = Lerp(corners[0].color, corners[3].color, u);
    const SDL_Color topColor = Lerp(corners[1].color, corners[2].color, u);
    return SDL_Vertex{Lerp(bottom, top, t), Lerp(bottomColor, topColor, t), SDL_FPoint{0, 0}};
}

constexpr int QuadIndices[6] = {0, 1, 2, 0, 2, 3};

// True when no vertex's bounds reach into `clip` (output pixels).
bool OutsideClip(const std::vector<SDL_Vertex>& vertices, const SDL_Rect& clip) {
    // Needs at least one vertex; AddGraphic turns empty meshes away before it calls. Bounds that
    // just touch the clip count as outside: a quad that ends at x = 100 shows nothing in a clip
    // that starts at 100.
    float left = vertices.front().position.x;
    float right = left;
    float top = vertices.front().position.y;
    float bottom = top;
    for (const SDL_Vertex& vertex : vertices) {
        left = std::min(left, vertex.position.x);
        right = std::max(right, vertex.position.x);
        top = std::min(top, vertex.position.y);
        bottom = std::max(bottom, vertex.position.y);
    }
    return right <= static_cast<float>(clip.x) || left >= static_cast<float>(clip.x + clip.w) ||
           bottom <= static_cast<float>(clip.y) || top >= static_cast<float>(clip.y + clip.h);
}

// Two triangles (six indices into `vertices`) that make an upright
// rectangle of one colour, meeting on its diagonal: the software renderer
// fills those (without blending when opaque) several times faster than it
// rasterises the triangles, which it blends through a copy of their
// bounds. The four corners go to `corners`.
bool IsSolidRect(const std::vector<SDL_Vertex>& vertices, const std::uint32_t* indices, SDL_Vertex* corners) {
    // The six indices of a plain rectangle name four vertices, two of them twice. A mesh that
    // stores a shared corner as separate vertices has more than four and takes the ordinary
    // triangle path.
    std::uint32_t distinct[4];
    int count = 0;
    for (int index = 0; index < 6; ++index) {
        const std::uint32_t vertex = indices[index];
        if (vertex >= vertices.size()) {
            return false;
        }
        if (std::find(distinct, distinct + count, vertex) == distinct + count) {
            if (count == 4) {
                return false;
            }
            distinct[count++] = vertex;
        }
    }
    if (count != 4) {
        return false;
    }
    // On whole pixels, as the software renderer draws.
    SDL_Point points[4];
    const SDL_Color color = vertices[distinct[0]].color;
    for (int index = 0; index < 4; ++index) {
        const SDL_Vertex& vertex = vertices[distinct[index]];
        if (vertex.color.r != color.r || vertex.color.g != color.g || vertex.color.b != color.b ||
            vertex.color.a != color.a) {
            return false;
        }
        points[index] = SDL_Point{static_cast<int>(std::lround(vertex.position.x)),
                                  static_cast<int>(std::lround(vertex.position.y))};
    }
    const auto [left, right] = std::minmax({points[0].x, points[1].x, points[2].x, points[3].x});
    const auto [top, bottom] = std::minmax({points[0].y, points[1].y, points[2].y, points[3].y});
    // A rectangle rounded to no width or height has left equal to right or top equal to bottom,
    // and the corner test below could not tell its corners apart.
    if (right <= left || bottom <= top) {
        return false;
    }
    // Each vertex a different corner.
    int seen = 0;
    for (const SDL_Point& point : points) {
        if ((point.x != left && point.x != right) || (point.y != top && point.y != bottom)) {
            return false;
        }
        // Bit 0 is the top-left corner, 1 top-right, 2 bottom-left and 3 bottom-right; all four
        // set means that no corner is missing or doubled.
        seen |= 1 << ((point.x == left ? 0 : 1) + (point.y == top ? 0 : 2));
    }
    if (seen != 0b1111) {
        return false;
    }
    // Each triangle three different corners, and the corner each leaves
    // out opposite the other's.
    std::uint32_t leftOut[2] = {0, 0};
    // With corners numbered round the rectangle, triangles 0, 1, 2 and 0, 2, 3 leave out 3 and 1,
    // which face each other across the diagonal. Triangles 0, 1, 2 and 0, 1, 3 leave out 3 and 2,
    // which are neighbours: those two overlap and leave part of the rectangle bare.
    for (int triangle = 0; triangle < 2; ++triangle) {
        const std::uint32_t* corner = indices + triangle * 3;
        if (corner[0] == corner[1] || corner[1] == corner[2] || corner[0] == corner[2]) {
            return false;
        }
        for (const std::uint32_t vertex : distinct) {
            if (vertex != corner[0] && vertex != corner[1] && vertex != corner[2]) {
                leftOut[triangle] = vertex;
            }
        }
    }
    const SDL_FPoint a = vertices[leftOut[0]].position;
    const SDL_FPoint b = vertices[leftOut[1]].position;
    if (std::lround(a.x) == std::lround(b.x) || std::lround(a.y) == std::lround(b.y)) {
        return false;
    }
    // Corners come out in the order the indices first name them, not in a fixed order round the
    // rectangle. Draw works from their bounds, so it does not depend on the order.
    for (int index = 0; index < 4; ++index) {
        corners[index] = vertices[distinct[index]];
    }
    return true;
}

} // namespace

// Geometry may share a batch only when one way of drawing fits all of it: same texture, same clip,
// same kind of call. Serial is compared as well, so that new pixels in the same native texture
// make two frames differ.
bool CanvasRenderer::Batch::SameState(const Batch& other) const {
    return Texture == other.Texture && Serial == other.Serial && Solid == other.Solid &&
           SameRect(Clip, other.Clip);
}

// Clearing keeps the vectors' capacity, and Render swaps the two frames, so a steady scene is
// rebuilt in memory it already has. Viewport is left for Build to set.
void CanvasRenderer::Frame::Clear() {
    Vertices.clear();
    Indices.clear();
    Batches.clear();
}

bool CanvasRenderer::Frame::operator==(const Frame& other) const {
    if (!SameRect(Viewport, other.Viewport) || Vertices.size() != other.Vertices.size() ||
        Indices != other.Indices || Batches.size() != other.Batches.size()) {
        return false;
    }
    // FirstVertex and FirstIndex need no check: batches lie end to end, so the counts of those
    // before a batch fix where it starts.
    for (std::size_t index = 0; index < Batches.size(); ++index) {
        const Batch& mine = Batches[index];
        const Batch& theirs = other.Batches[index];
        if (!mine.SameState(theirs) || mine.VertexCount != theirs.VertexCount ||
            mine.IndexCount != theirs.IndexCount) {
            return false;
        }
    }
    // SDL_Vertex is plain floats and bytes without padding.
    static_assert(sizeof(SDL_Vertex) == 20);
    // Comparing bytes is stricter than comparing floats, as 0.0 and -0.0 differ; the price is a
    // needless redraw, not a stale picture. The test for empty keeps null pointers away from
    // memcmp.
    return Vertices.empty() ||
           std::memcmp(Vertices.data(), other.Vertices.data(), Vertices.size() * sizeof(SDL_Vertex)) == 0;
}

// The renderer is borrowed and has to outlive this object, since the destructor frees textures
// that belong to it.
CanvasRenderer::CanvasRenderer(SDL_Renderer* renderer) : _renderer(renderer), _glyphs(renderer) {
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    // Only SDL's software renderer gets whole-pixel snapping and solid fills; when the info can't
    // be read, the general path is used.
    SDL_RendererInfo info{};
    _snapToPixels = SDL_GetRendererInfo(_renderer, &info) == 0 && info.name != nullptr &&
                    std::string_view(info.name) == "software";
}

CanvasRenderer::~CanvasRenderer() {
    for (auto& [texture, entry] : _textures) {
        SDL_DestroyTexture(entry.Native);
    }
}

bool CanvasRenderer::Render(const SDL_Rect& viewport, bool force) {
    // This number is the stamp that Upload and AddText put on what they use, so it has to change
    // before Build.
    ++_frame;
    Build(viewport);
    // Evicting before the comparison works because an equal frame uses the very textures just
    // stamped, so those `_presented` points at are still alive. An unequal frame replaces
    // `_presented` before anything is drawn.
    Evict();
    if (!force && _hasPresented && _building == _presented) {
        return false;
    }
    std::swap(_building, _presented);
    _hasPresented = true;
    _hasShownAnything = _hasShownAnything || !_presented.Batches.empty();
    Draw(_presented);
    SDL_RenderPresent(_renderer);
    ++_drawnFrames;
    return true;
}

PixelImage CanvasRenderer::Capture() {
    PixelImage image;
    if (!_hasPresented || _presented.Viewport.w < 1 || _presented.Viewport.h < 1) {
        return image;
    }
    // Drawn again because SDL leaves the content of the back buffer undefined after a present. The
    // frame's native textures still exist, as nothing has been evicted since the last Render.
    Draw(_presented);
    image.Width = _presented.Viewport.w;
    image.Height = _presented.Viewport.h;
    image.Pixels.resize(static_cast<std::size_t>(image.Width) * static_cast<std::size_t>(image.Height));
    SDL_RenderSetClipRect(_renderer, nullptr);
    if (SDL_RenderReadPixels(_renderer, &_presented.Viewport, SDL_PIXELFORMAT_RGBA32, image.Pixels.data(),
                             image.Width * 4) != 0) {
        return PixelImage{};
    }
    // A screen shows no transparency: blending into the offscreen surface
    // leaves rounding in its alpha.
    for (Color32& pixel : image.Pixels) {
        pixel.A = 255;
    }
    return image;
}

namespace {

// The intersection of two clip rectangles, as graphics combine their masks.
std::optional<Rect> Intersect(const std::optional<Rect>& clip, const std::optional<Rect>& rect) {
    // No rectangle means no limit, so the other side is taken as it is. Rectangles that miss each
    // other give a zero size, not nullopt: 0..100 with 150..200 becomes 150..150, which hides a
    // graphic instead of lifting its clip.
    if (!rect) {
        return clip;
    }
    if (!clip) {
        return rect;
    }
    const glm::vec2 min = glm::max(clip->Min(), rect->Min());
    const glm::vec2 max = glm::max(min, glm::min(clip->Max(), rect->Max()));
    return Rect{min.x, min.y, max.x - min.x, max.y - min.y};
}

} // namespace

void CanvasRenderer::Build(const SDL_Rect& viewport) {
    _building.Clear();
    _building.Viewport = viewport;
    for (Canvas* canvas : Canvas::ActiveCanvases()) {
        // What the canvas's ancestors contribute, once per canvas.
        const GameObject& root = canvas->GetGameObject();
        Inherited above;
        // Going upwards gives the same state as going down, since alphas multiply and rectangles
        // intersect in either order. HidesOwnGraphic does not carry over, as Inherit resets it for
        // each object.
        for (const GameObject* object = root.Parent(); object != nullptr; object = object->Parent()) {
            Inherit(*object, above);
        }
        // Walk multiplies in the local matrix of each object it visits, the root included, so only
        // the parent's world matrix goes in here. Adding the root's own would apply it twice.
        if (const GameObject* parent = root.Parent()) {
            above.World = parent->GetTransform().LocalToWorldMatrix();
        }
        Walk(root, above, viewport);
    }
}

// The groups and masks of `object` applied to what it inherits; the same
// rules as Graphic::InheritedAlpha, ClipRect and ShouldRender, gathered in
// one pass over the tree instead of a walk up from every graphic.
void CanvasRenderer::Inherit(const GameObject& object, Inherited& state) {
    // A mask that hides its graphic hides those of its own object only; without this reset the
    // children would vanish as well.
    state.HidesOwnGraphic = false;
    for (std::size_t index = 0; index < object.ComponentCount(); ++index) {
        Component& component = object.GetComponentAt(index);
        switch (KindOf(component)) {
        case ComponentKind::CanvasGroup:
            if (component.IsActiveAndEnabled()) {
                state.Alpha *= static_cast<CanvasGroup&>(component).Alpha();
            }
            break;
        case ComponentKind::Mask: {
            auto& mask = static_cast<Mask&>(component);
            state.Clip = Intersect(state.Clip, mask.WorldClipRect());
            state.HidesOwnGraphic =
                state.HidesOwnGraphic || (mask.IsActiveAndEnabled() && !mask.ShowMaskGraphic());
            break;
        }
        case ComponentKind::RectMask2D:
            state.Clip = Intersect(state.Clip, static_cast<RectMask2D&>(component).WorldClipRect());
            break;
        default:
            break;
        }
    }
}

// `state` comes in by value, so what one branch adds never reaches its siblings. An object's
// groups and masks are applied before its graphics are added, and its graphics before its
// children, which therefore paint over it.
void CanvasRenderer::Walk(const GameObject& object, Inherited state, const SDL_Rect& viewport) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    Inherit(object, state);
    state.World = state.World * object.GetTransform().LocalMatrix();
    for (std::size_t index = 0; index < object.ComponentCount(); ++index) {
        Component& component = object.GetComponentAt(index);
        const ComponentKind kind = KindOf(component);
        if ((kind == ComponentKind::Graphic || kind == ComponentKind::Image || kind == ComponentKind::Text) &&
            component.IsActiveAndEnabled() && !state.HidesOwnGraphic) {
            AddGraphic(static_cast<Graphic&>(component), kind, state, viewport);
        }
    }
    for (std::size_t index = 0; index < object.ChildCount(); ++index) {
        Walk(object.GetChild(index), state, viewport);
    }
}

void CanvasRenderer::AddGraphic(Graphic& graphic, ComponentKind kind, const Inherited& state,
                                const SDL_Rect& viewport) {
    const float alpha = state.Alpha;
    if (alpha <= 0) {
        return;
    }
    SDL_Rect clip = viewport;
    if (const auto& mask = state.Clip) {
        // World is the canvas's screen: y up from the viewport's bottom.
        const int left = viewport.x + static_cast<int>(std::lround(mask->X));
        const int right = viewport.x + static_cast<int>(std::lround(mask->X + mask->Width));
        // Output y runs down, so the mask's upper edge becomes `top`: in a viewport 600 high at y
        // 0, a mask at Y 100 with height 50 covers rows 450 to 500. Rounding the edges rather than
        // the size lets neighbouring masks meet on the same pixel.
        const int top = viewport.y + viewport.h - static_cast<int>(std::lround(mask->Y + mask->Height));
        const int bottom = viewport.y + viewport.h - static_cast<int>(std::lround(mask->Y));
        const SDL_Rect masked{left, top, right - left, bottom - top};
        if (masked.w <= 0 || masked.h <= 0 || SDL_IntersectRect(&viewport, &masked, &clip) == SDL_FALSE) {
            return;
        }
    }
    auto* image = kind == ComponentKind::Image ? static_cast<Image*>(&graphic) : nullptr;
    if (image != nullptr && image->GetSprite() != nullptr && !image->GetSprite()->Texture()) {
        return; // a sprite over a destroyed texture draws nothing
    }
    const Mesh& mesh = graphic.GetModifiedMesh();
    if (mesh.Positions.empty() || mesh.Indices.empty()) {
        return;
    }
    const glm::mat4& toWorld = state.World;
    // A member buffer that the next graphic overwrites, and AddPanorama too. Whatever is to last
    // has to be copied out of it, as Append does.
    std::vector<SDL_Vertex>& vertices = _scratchVertices;
    vertices.resize(mesh.Positions.size());
    for (std::size_t index = 0; index < mesh.Positions.size(); ++index) {
        const glm::vec4 world = toWorld * glm::vec4(mesh.Positions[index], 1.0F);
        const glm::vec2 uv = index < mesh.Uvs.size() ? mesh.Uvs[index] : glm::vec2(0.0F);
        const Color32 color = index < mesh.Colors.size() ? mesh.Colors[index] : Color32{};
        vertices[index] = SDL_Vertex{SDL_FPoint{static_cast<float>(viewport.x) + world.x,
                                                static_cast<float>(viewport.y + viewport.h) - world.y},
                                     ToSdl(color, alpha), SDL_FPoint{uv.x, uv.y}};
    }
    // A clear graphic (a transparent raycast target) draws nothing.
    if (std::all_of(vertices.begin(), vertices.end(),
                    [](const SDL_Vertex& vertex) { return vertex.color.a == 0; })) {
        return;
    }
    if (kind == ComponentKind::Text) {
        // The text's scale on screen, from its world matrix's y axis.
        const float scale = glm::length(glm::vec3(toWorld[1]));
        AddText(static_cast<Text&>(graphic), scale, vertices, clip);
        return;
    }
    // Scrolled away or off screen, a mesh shows nothing: its texture is then
    // neither uploaded nor kept (else every feed picture seen would stay).
    // Texts are kept, since their glyphs may overflow their rectangle.
    if (OutsideClip(vertices, clip)) {
        return;
    }
    SDL_Texture* native = nullptr;
    std::uint64_t serial = 0;
    if (const TextureHandle texture = graphic.MainTexture()) {
        TextureEntry* entry = Upload(texture);
        // A texture that is set but can't be uploaded skips the graphic; going on would paint it
        // as a plain coloured shape. With no texture set, `native` stays null and the vertex
        // colours alone are drawn.
        if (entry == nullptr) {
            return;
        }
        native = entry->Native;
        serial = entry->Serial;
    }
    if (const Material* material = graphic.MaterialForRendering();
        material != nullptr && material->ShaderName() == Panorama::Shader) {
        // The mesh's indices play no part here: AddPanorama takes the first four vertices as
        // corners and makes its own triangles. Without a picture nothing is drawn.
        if (native != nullptr && vertices.size() >= 4) {
            AddPanorama(*material, native, serial, clip, vertices.data());
        }
        return;
    }
    if (std::any_of(mesh.Indices.begin(), mesh.Indices.end(),
                    [&vertices](std::uint32_t index) { return index >= vertices.size(); })) {
        return; // a broken mesh from a modifier is skipped, not drawn wrong
    }
    std::vector<int>& indices = _scratchIndices;
    indices.clear();
    // Each flush copies all of the graphic's vertices, since the indices count from its first one,
    // but only the triangles gathered since the last flush.
    const auto flush = [&] {
        if (!indices.empty()) {
            Append(native, serial, clip, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                   static_cast<int>(indices.size()));
            indices.clear();
        }
    };
    const std::size_t triangles = mesh.Indices.size() / 3;
    for (std::size_t triangle = 0; triangle < triangles; ++triangle) {
        const std::uint32_t* corner = &mesh.Indices[triangle * 3];
        // The software renderer fills the upright opaque rectangles of a
        // shape (a rounded card's middle and sides) without blending, in
        // their place among the other triangles; a see-through one only
        // when it is the whole shape, so no edge is blended twice.
        SDL_Vertex corners[4];
        if (_snapToPixels && native == nullptr && triangle + 1 < triangles &&
            IsSolidRect(vertices, corner, corners) && (corners[0].color.a == 255 || triangles == 2)) {
            // The triangles gathered so far go in first, as batches paint in order and the
            // rectangle belongs on top of them.
            flush();
            AppendSolidRect(clip, corners);
            ++triangle;
            continue;
        }
        indices.insert(indices.end(), corner, corner + 3);
    }
    flush();
}

CanvasRenderer::ComponentKind CanvasRenderer::KindOf(const Component& component) {
    // One dynamic_cast per class and kind instead of several per object
    // and frame: a type's own type_info is one object in the program.
    const std::type_info* type = &typeid(component);
    const auto found = _kinds.find(type);
    if (found != _kinds.end()) {
        return found->second;
    }
    ComponentKind kind = ComponentKind::Other;
    // Text and Image are Graphics too, so they are tested before the base class; asked first,
    // Graphic would claim both, and texts would be drawn as plain meshes.
    if (dynamic_cast<const Text*>(&component) != nullptr) {
        kind = ComponentKind::Text;
    } else if (dynamic_cast<const Image*>(&component) != nullptr) {
        kind = ComponentKind::Image;
    } else if (dynamic_cast<const Graphic*>(&component) != nullptr) {
        kind = ComponentKind::Graphic;
    } else if (dynamic_cast<const CanvasGroup*>(&component) != nullptr) {
        kind = ComponentKind::CanvasGroup;
    } else if (dynamic_cast<const Mask*>(&component) != nullptr) {
        kind = ComponentKind::Mask;
    } else if (dynamic_cast<const RectMask2D*>(&component) != nullptr) {
        kind = ComponentKind::RectMask2D;
    }
    _kinds.emplace(type, kind);
    return kind;
}

void CanvasRenderer::AddText(Text& text, float scale, const std::vector<SDL_Vertex>& corners,
                             const SDL_Rect& clip) {
    std::vector<const TextLine*>& lines = _scratchLines;
    lines.clear();
    for (const TextLine& line : text.Lines()) {
        // LayOut pairs quad n with line n % lines.size(), so this list must hold the same lines,
        // in the same order, as the mesh has quads for.
        if (line.Box.Width > 0) {
            lines.push_back(&line);
        }
    }
    if (lines.empty() || corners.size() < 4) {
        return;
    }
    // Glyphs are fetched at their size on screen instead of being scaled: font size 14 at scale
    // 1.5 asks for 21 pixels. The floor of 1 keeps a tiny scale from asking for size 0.
    const int pixelSize =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(text.FontSize()) * scale)));
    // Keyed by address, which a new Text may take over from a destroyed one. Old quads are then
    // reused only if pixel size, font path, line texts and corners all match.
    TextLayout& layout = _layouts[&text];
    layout.LastUsed = _frame;
    const std::string& fontPath = text.GetFont()->Path();
    // The corners hold positions and colours, so a text that moves or fades is laid out again,
    // while one at rest skips the glyph lookups.
    const bool same =
        layout.PixelSize == pixelSize && layout.FontPath == fontPath && layout.Lines.size() == lines.size() &&
        std::equal(lines.begin(), lines.end(), layout.Lines.begin(),
                   [](const TextLine* line, const std::string& cached) { return line->Text == cached; }) &&
        layout.Corners.size() == corners.size() &&
        std::memcmp(layout.Corners.data(), corners.data(), corners.size() * sizeof(SDL_Vertex)) == 0;
    if (!same) {
        layout.FontPath = fontPath;
        layout.PixelSize = pixelSize;
        layout.Lines.clear();
        for (const TextLine* line : lines) {
            layout.Lines.push_back(line->Text);
        }
        layout.Corners = corners;
        LayOut(text, lines, layout);
    }
    for (std::size_t first = 0; first < layout.Quads.size();) {
        // Glyphs of one atlas go in as one run.
        std::size_t last = first;
        while (last < layout.Quads.size() && layout.Quads[last].Atlas == layout.Quads[first].Atlas) {
            ++last;
        }
        // Runs follow the order of the quads, so a repeated copy such as a shadow keeps its place
        // in the painting order even when its glyphs lie in different atlases.
        AppendQuads(layout.Quads[first].Atlas, clip, &layout.Quads[first], last - first);
        first = last;
    }
}

void CanvasRenderer::LayOut(Text& text, const std::vector<const TextLine*>& lines, TextLayout& layout) {
    layout.Quads.clear();
    const Font& font = *text.GetFont();
    TTF_Font* face = font.Face(layout.PixelSize);
    const float pixelsPerUnit = static_cast<float>(layout.PixelSize) / static_cast<float>(text.FontSize());
    const auto fontHeight = static_cast<float>(TTF_FontHeight(face));
    // The pointers are held while further glyphs are fetched, so the glyph cache must not move its
    // entries when it grows.
    struct Placed {
        const CachedGlyph* Glyph;
        int Pen;
    };
    std::vector<Placed> placed;
    // Mesh modifiers (shadows, outlines) repeat the line quads; each copy
    // shows the same line.
    const std::size_t quads = layout.Corners.size() / 4;
    for (std::size_t quad = 0; quad < quads; ++quad) {
        // With two lines and six quads, quads 0, 2 and 4 show the first line and quads 1, 3 and 5
        // the second.
        const TextLine& line = *lines[quad % lines.size()];
        const SDL_Vertex* corner = &layout.Corners[quad * 4];
        placed.clear();
        int pen = 0;
        std::uint32_t previous = 0;
        for (std::size_t index = 0; index < line.Text.size();) {
            const std::uint32_t codepoint = NextCodepoint(line.Text, index);
            if (previous != 0) {
                pen += TTF_GetFontKerningSizeGlyphs32(face, previous, codepoint);
            }
            const CachedGlyph& glyph = _glyphs.Get(face, font.Path(), layout.PixelSize, codepoint);
            placed.push_back({&glyph, pen});
            pen += glyph.Advance;
            previous = codepoint;
        }
        if (pen <= 0) {
            continue;
        }
        const float lineWidth = static_cast<float>(pen);
        // The line's height in glyph pixels. With 40 for the line and 30 for the font, `top` is 1
        // - 5 / 40 = 0.875, so 5 pixels stay free above and below.
        const float lineHeight = line.Box.Height * pixelsPerUnit;
        // The font's own height sits in the middle of the line, so a line
        // taller or shorter than the font keeps its text centred.
        const float top = 1.0F - (lineHeight - fontHeight) * 0.5F / lineHeight;
        for (const Placed& item : placed) {
            const CachedGlyph& glyph = *item.Glyph;
            if (glyph.Atlas == nullptr) {
                continue;
            }
            const float left = static_cast<float>(item.Pen + glyph.OffsetX) / lineWidth;
            const float right = static_cast<float>(item.Pen + glyph.OffsetX + glyph.Source.w) / lineWidth;
            const float bottom = top - static_cast<float>(glyph.Source.h) / lineHeight;
            const auto atlas = static_cast<float>(glyph.AtlasSize);
            const float u0 = static_cast<float>(glyph.Source.x) / atlas;
            const float u1 = static_cast<float>(glyph.Source.x + glyph.Source.w) / atlas;
            const float v0 = static_cast<float>(glyph.Source.y) / atlas;
            const float v1 = static_cast<float>(glyph.Source.y + glyph.Source.h) / atlas;
            GlyphQuad& out = layout.Quads.emplace_back();
            out.Atlas = glyph.Atlas;
            out.Vertices[0] = QuadPoint(corner, left, bottom);
            out.Vertices[1] = QuadPoint(corner, left, top);
            out.Vertices[2] = QuadPoint(corner, right, top);
            out.Vertices[3] = QuadPoint(corner, right, bottom);
            // Atlas rows run from top to bottom, unlike those of uploaded pictures, so the top
            // corners take the smaller v.
            out.Vertices[0].tex_coord = SDL_FPoint{u0, v1};
            out.Vertices[1].tex_coord = SDL_FPoint{u0, v0};
            out.Vertices[2].tex_coord = SDL_FPoint{u1, v0};
            out.Vertices[3].tex_coord = SDL_FPoint{u1, v1};
        }
    }
}

namespace {

// A panorama's grid: one cell per this many screen pixels along each side
// (within the limits), fine enough that the picture's curvature between
// vertices stays within a pixel or so.
constexpr float PanoramaCellPixels = 16;
// The lower limit keeps small views curved; the upper one bounds the work at 96 * 96 * 2 = 18432
// triangles before seam cuts.
constexpr int MinPanoramaCells = 8;
constexpr int MaxPanoramaCells = 96;

int PanoramaCells(SDL_FPoint from, SDL_FPoint to) {
    const float length = std::hypot(to.x - from.x, to.y - from.y);
    // 800 pixels give 50 cells; 50 pixels give 4, which is raised to 8. A length that is not
    // finite counts as 0, and the cap of 1e6 keeps the value inside int's range for the cast.
    const float cells = std::isfinite(length) ? std::ceil(length / PanoramaCellPixels) : 0.0F;
    return std::clamp(static_cast<int>(std::min(cells, 1e6F)), MinPanoramaCells, MaxPanoramaCells);
}

SDL_Vertex Between(const SDL_Vertex& a, const SDL_Vertex& b, float t) {
    return SDL_Vertex{Lerp(a.position, b.position, t), Lerp(a.color, b.color, t),
                      Lerp(a.tex_coord, b.tex_coord, t)};
}

// The part of the polygon on one side of u = 1 (kept where u <= 1 when
// `below`), as Sutherland-Hodgman clips against one line.
std::size_t ClipAtSeam(const SDL_Vertex* polygon, std::size_t count, bool below, SDL_Vertex* out) {
    std::size_t written = 0;
    for (std::size_t index = 0; index < count; ++index) {
        const SDL_Vertex& current = polygon[index];
        const SDL_Vertex& next = polygon[(index + 1) % count];
        const bool currentIn = below ? current.tex_coord.x <= 1 : current.tex_coord.x >= 1;
        const bool nextIn = below ? next.tex_coord.x <= 1 : next.tex_coord.x >= 1;
        if (currentIn) {
            out[written++] = current;
        }
        // The edge crosses the seam, so the crossing point is added: from u 0.9 to 1.05 that is t
        // = 0.1 / 0.15, two thirds of the way. The ends lie on different sides, so their u differ
        // and the divisor is not 0.
        if (currentIn != nextIn) {
            const float t = (1 - current.tex_coord.x) / (next.tex_coord.x - current.tex_coord.x);
            out[written++] = Between(current, next, t);
        }
    }
    return written;
}

} // namespace

void CanvasRenderer::AddPanorama(const Material& material, SDL_Texture* texture, std::uint64_t serial,
                                 const SDL_Rect& clip, const SDL_Vertex* quad) {
    // The quad may live in the scratch buffer the grid reuses.
    const SDL_Vertex corners[4] = {quad[0], quad[1], quad[2], quad[3]};
    const float fov = material.GetFloat(Panorama::Fov);
    const float aspect = material.GetFloat(Panorama::Aspect);
    const glm::vec4 rotation = material.GetVector(Panorama::ViewRotation);
    // glm's quaternion constructor takes w first, while the vector stores it last.
    const glm::quat view(rotation.w, rotation.x, rotation.y, rotation.z);
    const int columns = PanoramaCells(corners[0].position, corners[3].position);
    const int rows = PanoramaCells(corners[0].position, corners[1].position);
    const auto stride = static_cast<std::size_t>(columns + 1);
    std::vector<SDL_Vertex>& grid = _scratchVertices;
    grid.resize(stride * static_cast<std::size_t>(rows + 1));
    for (int row = 0; row <= rows; ++row) {
        for (int column = 0; column <= columns; ++column) {
            const glm::vec2 point{static_cast<float>(column) / static_cast<float>(columns),
                                  static_cast<float>(row) / static_cast<float>(rows)};
            SDL_Vertex& vertex =
                grid[static_cast<std::size_t>(row) * stride + static_cast<std::size_t>(column)];
            vertex = QuadPoint(corners, point.x, point.y);
            const glm::vec2 uv = Panorama::TexCoord(point, fov, aspect, view);
            vertex.tex_coord = SDL_FPoint{uv.x, uv.y};
        }
    }
    // Triangles go in one by one: one that spans the picture's seam (u
    // wrapping from 1 to 0) is cut there, so every part samples inside 0..1.
    std::vector<SDL_Vertex>& triangles = _scratchPanorama;
    triangles.clear();
    const auto addTriangle = [&triangles](SDL_Vertex a, SDL_Vertex b, SDL_Vertex c) {
        SDL_Vertex* corner[3] = {&a, &b, &c};
        const float low = std::min({a.tex_coord.x, b.tex_coord.x, c.tex_coord.x});
        const float high = std::max({a.tex_coord.x, b.tex_coord.x, c.tex_coord.x});
        // A cell covers little of the picture, so a span above half its width is taken as
        // wrapping: 0.9, 0.95 and 0.05 span 0.9. Raising the low ones by 1 gives 0.9, 0.95 and
        // 1.05, which interpolate the short way round.
        if (high - low <= 0.5F) {
            triangles.insert(triangles.end(), {a, b, c});
            return;
        }
        for (SDL_Vertex* vertex : corner) {
            if (vertex->tex_coord.x < 0.5F) {
                vertex->tex_coord.x += 1;
            }
        }
        const SDL_Vertex polygon[3] = {a, b, c};
        for (const bool below : {true, false}) {
            // A triangle cut by one line has at most four corners. When it only touches the seam,
            // a side may get fewer than three, and the loop below then adds nothing.
            SDL_Vertex part[4];
            const std::size_t count = ClipAtSeam(polygon, 3, below, part);
            for (std::size_t index = 1; index + 1 < count; ++index) {
                SDL_Vertex fan[3] = {part[0], part[index], part[index + 1]};
                if (!below) {
                    for (SDL_Vertex& vertex : fan) {
                        // Brings 1..1.05 back to 0..0.05; the max catches a u that rounding has
                        // left just under 1.
                        vertex.tex_coord.x = std::max(0.0F, vertex.tex_coord.x - 1);
                    }
                }
                triangles.insert(triangles.end(), {fan[0], fan[1], fan[2]});
            }
        }
    };
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const auto at = [&grid, stride](int r, int c) {
                return grid[static_cast<std::size_t>(r) * stride + static_cast<std::size_t>(c)];
            };
            addTriangle(at(row, column), at(row + 1, column), at(row + 1, column + 1));
            addTriangle(at(row, column), at(row + 1, column + 1), at(row, column + 1));
        }
    }
    std::vector<int>& indices = _scratchIndices;
    indices.resize(triangles.size());
    for (std::size_t index = 0; index < triangles.size(); ++index) {
        indices[index] = static_cast<int>(index);
    }
    Append(texture, serial, clip, triangles.data(), static_cast<int>(triangles.size()), indices.data(),
           static_cast<int>(indices.size()));
}

void CanvasRenderer::Append(SDL_Texture* texture, std::uint64_t serial, const SDL_Rect& clip,
                            const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount) {
    // Starts at the frame's current ends. Only the last batch may take it in: joining an earlier
    // one would paint this geometry under whatever came between.
    Batch next{texture, serial,
               clip,    static_cast<int>(_building.Vertices.size()),
               0,       static_cast<int>(_building.Indices.size()),
               0};
    if (_building.Batches.empty() || !_building.Batches.back().SameState(next)) {
        _building.Batches.push_back(next);
    }
    Batch& batch = _building.Batches.back();
    for (int index = 0; index < indexCount; ++index) {
        // Indices count from the batch's first vertex, as Draw passes `vertices +
        // batch.FirstVertex`: with 4 vertices already in the batch, 0, 1, 2 become 4, 5, 6.
        // VertexCount may therefore grow only after this loop.
        _building.Indices.push_back(batch.VertexCount + indices[index]);
    }
    _building.Vertices.insert(_building.Vertices.end(), vertices, vertices + vertexCount);
    batch.VertexCount += vertexCount;
    batch.IndexCount += indexCount;
}

void CanvasRenderer::AppendSolidRect(const SDL_Rect& clip, const SDL_Vertex* corners) {
    // Solid keeps these apart from untextured triangles with the same clip, since Draw reads such
    // a batch as groups of four corners and does not use its indices.
    Batch next{nullptr, 0,
               clip,    static_cast<int>(_building.Vertices.size()),
               0,       static_cast<int>(_building.Indices.size()),
               0,       true};
    if (_building.Batches.empty() || !_building.Batches.back().SameState(next)) {
        _building.Batches.push_back(next);
    }
    Batch& batch = _building.Batches.back();
    for (const int index : QuadIndices) {
        _building.Indices.push_back(batch.VertexCount + index);
    }
    _building.Vertices.insert(_building.Vertices.end(), corners, corners + 4);
    batch.VertexCount += 4;
    batch.IndexCount += 6;
}

void CanvasRenderer::AppendQuads(SDL_Texture* atlas, const SDL_Rect& clip, const GlyphQuad* quads,
                                 std::size_t count) {
    Batch next{atlas, 0,
               clip,  static_cast<int>(_building.Vertices.size()),
               0,     static_cast<int>(_building.Indices.size()),
               0};
    if (_building.Batches.empty() || !_building.Batches.back().SameState(next)) {
        _building.Batches.push_back(next);
    }
    Batch& batch = _building.Batches.back();
    for (std::size_t quad = 0; quad < count; ++quad) {
        for (const int index : QuadIndices) {
            // A quad takes four vertices, so the indices of quad 2 start at VertexCount + 8;
            // VertexCount has to stay put until all quads are in.
            _building.Indices.push_back(batch.VertexCount + static_cast<int>(quad) * 4 + index);
        }
        _building.Vertices.insert(_building.Vertices.end(), quads[quad].Vertices, quads[quad].Vertices + 4);
    }
    batch.VertexCount += static_cast<int>(count) * 4;
    batch.IndexCount += static_cast<int>(count) * 6;
}

CanvasRenderer::TextureEntry* CanvasRenderer::Upload(const TextureHandle& handle) {
    const std::shared_ptr<Texture2D> texture = handle.Lock();
    if (texture == nullptr || texture->IsDestroyed()) {
        return nullptr;
    }
    // Makes an empty entry for a texture not seen before. The paths below either fill in Native or
    // erase the entry, so one that stays has a native texture to destroy.
    TextureEntry& entry = _textures[texture.get()];
    entry.LastUsed = _frame;
    if (entry.Native != nullptr) {
        int width = 0;
        int height = 0;
        SDL_QueryTexture(entry.Native, nullptr, nullptr, &width, &height);
        // Another texture at a freed one's address, or a resized one, gets a new native texture.
        if (entry.Texture.lock() != texture || width != texture->Width() || height != texture->Height()) {
            SDL_DestroyTexture(entry.Native);
            entry.Native = nullptr;
        }
    }
    if (entry.Native == nullptr) {
        entry.Native = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                         texture->Width(), texture->Height());
        if (entry.Native == nullptr) {
            _textures.erase(texture.get());
            return nullptr;
        }
        SDL_SetTextureBlendMode(entry.Native, SDL_BLENDMODE_BLEND);
        entry.Texture = texture;
        // Set to the highest value so that the version check below uploads the pixels of a texture
        // just made.
        entry.Version = ~std::uint64_t{0};
    }
    SDL_SetTextureScaleMode(entry.Native, texture->GetFilterMode() == FilterMode::Point
                                              ? SDL_ScaleModeNearest
                                              : SDL_ScaleModeLinear);
    // Pixels go up only when the version has changed. The new serial then makes batches with this
    // texture unequal to those last presented, though pointer and vertices may be the same.
    if (entry.Version != texture->Version()) {
        // Rows go up bottom row first, so UV (0, 0) on the first pixel needs no flip.
        const auto pixels = texture->RenderPixels();
        SDL_UpdateTexture(entry.Native, nullptr, pixels.data(), texture->Width() * 4);
        entry.Version = texture->Version();
        entry.Serial = _nextSerial++;
    }
    return &entry;
}

void CanvasRenderer::Evict() {
    // One frame without use is enough to drop an entry. For layouts this also clears the addresses
    // of destroyed texts; a picture that comes back later is uploaded anew.
    std::erase_if(_layouts, [this](const auto& entry) { return entry.second.LastUsed != _frame; });
    for (auto entry = _textures.begin(); entry != _textures.end();) {
        if (entry->second.LastUsed != _frame) {
            SDL_DestroyTexture(entry->second.Native);
            entry = _textures.erase(entry);
        } else {
            ++entry;
        }
    }
}

void CanvasRenderer::Draw(const Frame& frame) {
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    SDL_RenderClear(_renderer);
    const SDL_Vertex* vertices = frame.Vertices.data();
    if (_snapToPixels) {
        // SDL's software rasteriser bounds each triangle by its truncated
        // extent, so a triangle whose top lies further into its pixel than
        // its bottom loses its last row: the seams between the triangles of
        // a rounded shape show as lines. On whole pixels the bounds are
        // exact and neighbours meet without a gap.
        _snapped.assign(frame.Vertices.begin(), frame.Vertices.end());
        // Only the copy is rounded: the frame keeps its exact positions, as the next one built is
        // compared with them.
        for (SDL_Vertex& vertex : _snapped) {
            vertex.position = SDL_FPoint{std::round(vertex.position.x), std::round(vertex.position.y)};
        }
        vertices = _snapped.data();
    }
    for (const Batch& batch : frame.Batches) {
        SDL_RenderSetClipRect(_renderer, &batch.Clip);
        if (batch.Solid) {
            // Upright rectangles of one colour, four corners each.
            for (int first = batch.FirstVertex; first < batch.FirstVertex + batch.VertexCount; first += 4) {
                // The corners are in no fixed order, so the rectangle comes from their bounds.
                // Solid batches are made only with `_snapToPixels` set, so these values are whole
                // already and the casts to int lose nothing.
                float left = vertices[first].position.x;
                float right = left;
                float top = vertices[first].position.y;
                float bottom = top;
                for (int corner = first + 1; corner < first + 4; ++corner) {
                    left = std::min(left, vertices[corner].position.x);
                    right = std::max(right, vertices[corner].position.x);
                    top = std::min(top, vertices[corner].position.y);
                    bottom = std::max(bottom, vertices[corner].position.y);
                }
                const SDL_Rect rect{static_cast<int>(left), static_cast<int>(top),
                                    static_cast<int>(right - left), static_cast<int>(bottom - top)};
                const SDL_Color color = vertices[first].color;
                // An opaque colour replaces what lies beneath, so it can be written without
                // reading the target.
                SDL_SetRenderDrawBlendMode(_renderer,
                                           color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(_renderer, color.r, color.g, color.b, color.a);
                SDL_RenderFillRect(_renderer, &rect);
            }
            SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
            continue;
        }
        SDL_RenderGeometry(_renderer, batch.Texture, vertices + batch.FirstVertex, batch.VertexCount,
                           &frame.Indices[static_cast<std::size_t>(batch.FirstIndex)], batch.IndexCount);
    }
    SDL_RenderSetClipRect(_renderer, nullptr);
}

} // namespace Platform
