/*
 * Declares the scene types by name, enough for pointers and references to them.
 */
#pragma once

namespace Platform {

class Object;
template <class T> class Ref;
class Component;
class GameObject;
class Transform;
class RectTransform;
class CanvasGroup;
class Scene;
class SceneManager;
struct Rect;

} // namespace Platform
