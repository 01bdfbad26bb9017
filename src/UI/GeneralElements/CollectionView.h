#pragma once

// A list of views made from one template under one container. The
// template is a view on a builder-made object (see Instantiate). Main
// thread only.

#include "Platform/Scene/Component.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Instantiate.h"
#include "Platform/Scene/Ref.h"

#include <vector>

namespace Companion {

template <class T> class CollectionView : public Platform::Component {
public:
    const std::vector<Platform::Ref<T>>& Views() const { return _views; }

    // A new view from the template, last under the container; null when
    // either is missing.
    T* CreateView() {
        Platform::GameObject* container = _container.Get();
        const T* original = _template.Get();
        if (container == nullptr || original == nullptr) {
            return nullptr;
        }
        T* view = Platform::Instantiate(original->GetGameObject(), *container).template GetComponent<T>();
        if (view == nullptr) {
            return nullptr;
        }
        _views.emplace_back(view);
        OnViewCreated(*view);
        return view;
    }

    // Takes an existing view into the list as it is.
    void AddView(T& view) { _views.emplace_back(view); }

    // Destroys every view's object and empties the list.
    void Clear() {
        for (const Platform::Ref<T>& view : _views) {
            if (T* alive = view.Get()) {
                Platform::Destroy(alive->GetGameObject());
            }
        }
        _views.clear();
    }

    // Authoring, before the object wakes.
    void SetContainer(Platform::GameObject* container) { _container = container; }
    void SetTemplate(T* view) { _template = view; }

protected:
    virtual void OnViewCreated(T& view) { (void)view; }
    bool ReceivesFrameCalls() const override { return false; }

private:
    Platform::Ref<Platform::GameObject> _container;
    Platform::Ref<T> _template;
    std::vector<Platform::Ref<T>> _views;
};

} // namespace Companion
