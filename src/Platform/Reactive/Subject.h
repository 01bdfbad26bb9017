#pragma once

// A stream fed by hand, without replay: only observers subscribed at the
// time of an OnNext receive it. Main thread only.
//
// The end (OnCompleted, OnError, Dispose or destruction) reaches every
// observer once; a later subscriber receives the end at once, and later
// values are ignored. Copying a Subject into an Observable gives the
// read-only side to hand out.

#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/ObserverList.h"
#include "Platform/Reactive/Unit.h"

#include <concepts>
#include <exception>
#include <memory>

namespace Platform {

template <class T>
class SubjectCore final : public ObservableSource<T>, public std::enable_shared_from_this<SubjectCore<T>> {
public:
    Disposable Subscribe(Observer<T> observer) override {
        if (_ended) {
            DeliverEnd(observer);
            return {};
        }
        return _observers.Add(std::shared_ptr<ObserverList<T>>(this->shared_from_this(), &_observers),
                              std::move(observer), [](Observer<T>&, const bool&) {});
    }

    void OnNext(const T& value) {
        if (!_ended) {
            _observers.OnNext(value);
        }
    }

    void OnError(std::exception_ptr error) {
        if (_ended) {
            return;
        }
        _ended = true;
        _error = error;
        _observers.OnError(error);
    }

    void OnCompleted() {
        if (_ended) {
            return;
        }
        _ended = true;
        _observers.OnCompleted();
    }

    bool IsEnded() const { return _ended; }
    bool HasObservers() const { return _observers.Count() > 0; }

    // The end as a late subscriber sees it.
    void DeliverEnd(Observer<T>& observer) const {
        try {
            if (_error) {
                ObserverList<T>::DeliverError(observer, _error);
            } else if (observer.OnCompleted) {
                observer.OnCompleted();
            }
        } catch (...) {
            ReportUnhandledError(std::current_exception());
        }
    }

private:
    ObserverList<T> _observers;
    std::exception_ptr _error;
    bool _ended = false;
};

template <class T> class Subject : public Observable<T> {
public:
    Subject() : Subject(std::make_shared<SubjectCore<T>>()) {}
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;
    ~Subject() { Dispose(); }

    void OnNext(const T& value) {
        // Held for the walk: an observer may destroy this subject.
        auto core = _core;
        core->OnNext(value);
    }
    void OnNext() requires std::same_as<T, Unit> { OnNext(Unit{}); }
    void OnError(std::exception_ptr error) {
        auto core = _core;
        core->OnError(std::move(error));
    }
    void OnCompleted() {
        auto core = _core;
        core->OnCompleted();
    }
    // Completes the observers (when not ended yet); later values are ignored.
    void Dispose() { OnCompleted(); }

    bool HasObservers() const { return _core->HasObservers(); }
    bool IsEnded() const { return _core->IsEnded(); }

private:
    explicit Subject(std::shared_ptr<SubjectCore<T>> core) : Observable<T>(core), _core(std::move(core)) {}

    std::shared_ptr<SubjectCore<T>> _core;
};

} // namespace Platform
