/*
 * Declares the layout and drawing types by name only, so headers that just hold pointers or
 * references to them need not include the full definitions.
 */
#pragma once

namespace Platform {

class Canvas;
class CanvasUpdateRegistry;
class Graphic;
class Image;
class RawImage;
class Text;
class Mask;
class RectMask2D;
class BaseMeshEffect;
class ILayoutElement;
class ILayoutController;
class ILayoutGroup;
class ILayoutSelfController;
class ILayoutIgnorer;
class ICanvasElement;
class LayoutRebuilder;
class LayoutGroup;
class HorizontalOrVerticalLayoutGroup;
class HorizontalLayoutGroup;
class VerticalLayoutGroup;
class LayoutElement;
class ContentSizeFitter;
class AspectRatioFitter;
struct RectOffset;

} // namespace Platform
