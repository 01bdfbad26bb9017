#pragma once

// The reading side of a reactive property: its current value and the stream
// of its values. A subscriber receives the current value at once, then every
// published value; when the property is disposed, subscribers are completed.
// A copyable handle that shares the property's state. Main thread only.

#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/ObserverList.h"

#include <concepts>
#include <deque>
#include <exception>
#include <memory>

namespace Platform {

enum class ReactivePropertyMode {
    // Setting a value equal (operator==) to the current one publishes nothing.
    Distinct,
    // Every set publishes, equal or not.
    ForceNotify,
};

template <class T>
class ReactivePropertyCore final : public ObservableSource<T>,
                                   public std::enable_shared_from_this<ReactivePropertyCore<T>> {
public:
    ReactivePropertyCore(T value, ReactivePropertyMode mode) : _value(std::move(value)), _mode(mode) {}

    Disposable Subscribe(Observer<T> observer) override {
        if (_disposed) {
            try {
                observer.OnCompleted();
            } catch (...) {
                ReportUnhandledError(std::current_exception());
            }
            return {};
        }
        return _observers.Add(std::shared_ptr<ObserverList<T>>(this->shared_from_this(), &_observers),
                              std::move(observer), [this](Observer<T>& added, const bool&) {
                                  const T current = _value;
                                  added.OnNext(current);
                              });
    }

    const T& Value() const { return _value; }

    void SetValue(T value) {
        // Types without operator== cannot be compared, so every set publishes.
        if constexpr (std::equality_comparable<T>) {
            if (_mode == ReactivePropertyMode::Distinct && _value == value) {
                return;
            }
        }
        _value = std::move(value);
        if (_disposed) {
            return;
        }
        // A set made by an observer waits until every observer has seen the
        // value being published, so all of them see the values in the order
        // they were set and end on the current one.
        _pending.push_back(_value);
        if (_publishing) {
            return;
        }
        _publishing = true;
        struct Reset {
            bool& Publishing;
            ~Reset() { Publishing = false; }
        } reset{_publishing};
        while (!_pending.empty()) {
            const T published = std::move(_pending.front());
            _pending.pop_front();
            _observers.OnNext(published);
        }
    }

    void Dispose() {
        if (_disposed) {
            return;
        }
        _disposed = true;
        _observers.OnCompleted();
    }

    bool IsDisposed() const { return _disposed; }
    bool HasObservers() const { return _observers.Count() > 0; }

private:
    ObserverList<T> _observers;
    T _value;
    std::deque<T> _pending;
    ReactivePropertyMode _mode;
    bool _publishing = false;
    bool _disposed = false;
};

template <class T> class ReadOnlyReactiveProperty : public Observable<T> {
public:
    const T& Value() const { return _core->Value(); }
    bool IsDisposed() const { return _core->IsDisposed(); }
    // True while someone is subscribed.
    bool HasObservers() const { return _core->HasObservers(); }

protected:
    explicit ReadOnlyReactiveProperty(std::shared_ptr<ReactivePropertyCore<T>> core)
        : Observable<T>(core), _core(std::move(core)) {}

    std::shared_ptr<ReactivePropertyCore<T>> _core;
};

} // namespace Platform
