#pragma once

// A value that publishes its changes (see ReadOnlyReactiveProperty for what
// subscribers see). Owned by one object, usually a window model, which hands
// out the read-only side. Main thread only.

#include "Platform/Reactive/ReadOnlyReactiveProperty.h"

#include <memory>

namespace Platform {

template <class T> class ReactiveProperty : public ReadOnlyReactiveProperty<T> {
public:
    explicit ReactiveProperty(T value = T(), ReactivePropertyMode mode = ReactivePropertyMode::Distinct)
        : ReadOnlyReactiveProperty<T>(std::make_shared<ReactivePropertyCore<T>>(std::move(value), mode)) {}
    ReactiveProperty(const ReactiveProperty&) = delete;
    ReactiveProperty& operator=(const ReactiveProperty&) = delete;
    ~ReactiveProperty() { Dispose(); }

    // Stores `value` and publishes it (see ReactivePropertyMode). After
    // Dispose the value is still stored but nobody is told.
    void SetValue(T value) {
        // Held for the walk: an observer may destroy this property.
        auto core = this->_core;
        core->SetValue(std::move(value));
    }

    // Completes every subscriber; later subscribers are completed at once.
    void Dispose() {
        auto core = this->_core;
        core->Dispose();
    }

    // The read-only side, as a copyable handle.
    ReadOnlyReactiveProperty<T> AsReadOnly() const { return *this; }
};

} // namespace Platform
