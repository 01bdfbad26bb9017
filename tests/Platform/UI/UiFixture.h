#pragma once

#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/UI/Canvas.h"
#include "Support/PlayerLoopFixture.h"

#include <glm/vec2.hpp>
#include <string>

namespace Testing {

// A scene with one overlay canvas on a 1080 × 2400 screen (scale 1), and
// helpers to add rectangles below it.
class UiFixture : public PlayerLoopFixture {
protected:
    UiFixture() {
        _canvasObject.AddComponent<Platform::RectTransform>();
        _canvas = &_canvasObject.AddComponent<Platform::Canvas>();
    }

    // A child rectangle with the given size, anchored and pivoted at its
    // parent's centre.
    Platform::GameObject& AddRect(Platform::GameObject& parent, const std::string& name, glm::vec2 size) {
        Platform::GameObject& child = parent.CreateChild(name);
        child.AddComponent<Platform::RectTransform>().SetSizeDelta(size);
        return child;
    }

    static Platform::RectTransform& RectOf(Platform::GameObject& object) {
        return static_cast<Platform::RectTransform&>(object.GetTransform());
    }

    // The rectangle of `child` in its parent's local space.
    static Platform::Rect PlacedRect(Platform::GameObject& child) {
        Platform::RectTransform& rect = RectOf(child);
        const Platform::Rect local = rect.GetRect();
        const glm::vec3 position = rect.LocalPosition();
        return {position.x + local.X, position.y + local.Y, local.Width, local.Height};
    }

    // `child`'s rectangle as (left, top) offsets from its parent's top-left
    // corner with its size, the way layout groups count.
    static Platform::Rect FromTopLeft(Platform::GameObject& child) {
        const Platform::Rect parent = RectOf(*child.Parent()).GetRect();
        const Platform::Rect placed = PlacedRect(child);
        return {placed.X - parent.X, parent.Max().y - placed.Max().y, placed.Width, placed.Height};
    }

    Platform::SceneManager _scenes{Loop()};
    Platform::Scene& _scene = _scenes.CreateScene("Main");
    Platform::GameObject& _canvasObject = _scene.CreateGameObject("Canvas");
    Platform::Canvas* _canvas = nullptr;
};

} // namespace Testing
