/*
 * Each value goes into a bounded buffer and then to the live observers, through a core that the
 * public handle holds by shared pointer. Subscribing to a running stream registers the observer
 * together with a replay step; after the end, the buffer and the stored end go straight to the
 * observer and nothing is registered. The first error or completion is final, because it sets the
 * flag that turns later values and ends into no-ops.
 */
#pragma once

// A subject that keeps its last `bufferSize` values and replays them, oldest
// first, to every new subscriber before the live values (and the end, when
// it has ended). Main thread only.

#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/ObserverList.h"
#include "Platform/Reactive/Unit.h"

#include <concepts>
#include <cstddef>
#include <deque>
#include <exception>
#include <limits>
#include <memory>
#include <vector>

namespace Platform {

template <class T>
class ReplaySubjectCore final : public ObservableSource<T>,
                                public std::enable_shared_from_this<ReplaySubjectCore<T>> {
public:
    explicit ReplaySubjectCore(std::size_t bufferSize) : _bufferSize(bufferSize) {}

    Disposable Subscribe(Observer<T> observer) override {
        // A copy: values published while replaying must not move the buffer
        // under the walk.
        const std::vector<T> replay(_buffer.begin(), _buffer.end());
        if (_ended) {
            try {
                for (const auto& value : replay) {
                    observer.OnNext(value);
                }
                if (_error) {
                    ObserverList<T>::DeliverError(observer, _error);
                } else if (observer.OnCompleted) {
                    observer.OnCompleted();
                }
            } catch (...) {
                ReportUnhandledError(std::current_exception());
            }
            return {};
        }
        // The pointer addresses the list but shares ownership of the whole core, so holding it
        // keeps the core alive. The callback borrows the local replay copy and must not outlive
        // this call.
        return _observers.Add(std::shared_ptr<ObserverList<T>>(this->shared_from_this(), &_observers),
                              std::move(observer), [&replay](Observer<T>& added, const bool& removed) {
                                  for (const auto& value : replay) {
                                      // Read afresh through the reference before each value, so a
                                      // removal in mid-replay stops the rest.
                                      if (removed) {
                                          return;
                                      }
                                      try {
                                          added.OnNext(value);
                                      } catch (...) {
                                          ReportUnhandledError(std::current_exception());
                                      }
                                  }
                              });
    }

    void OnNext(const T& value) {
        if (_ended) {
            return;
        }
        // With size 3 and 1, 2, 3 held, a 4 drops the 1 and leaves 2, 3, 4. Size 0 must skip this:
        // the sizes would match at once and an empty deque would be popped.
        if (_bufferSize > 0) {
            if (_buffer.size() == _bufferSize) {
                _buffer.pop_front();
            }
            _buffer.push_back(value);
        }
        _observers.OnNext(value);
    }

    void OnError(std::exception_ptr error) {
        if (_ended) {
            return;
        }
        // Set before the observers run, so a value or end sent from inside their callbacks is
        // ignored.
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

private:
    ObserverList<T> _observers;
    std::deque<T> _buffer;
    std::size_t _bufferSize;
    // Still null once ended means that late subscribers get a completion.
    std::exception_ptr _error;
    bool _ended = false;
};

template <class T> class ReplaySubject : public Observable<T> {
public:
    // `bufferSize` 0 keeps nothing; the default keeps every value.
    explicit ReplaySubject(std::size_t bufferSize = std::numeric_limits<std::size_t>::max())
        : ReplaySubject(std::make_shared<ReplaySubjectCore<T>>(bufferSize)) {}
    // A copy would share the core, and destroying either one would end the stream for both.
    ReplaySubject(const ReplaySubject&) = delete;
    ReplaySubject& operator=(const ReplaySubject&) = delete;
    ~ReplaySubject() { Dispose(); }

    void OnNext(const T& value) {
        // The local copy keeps the core alive if an observer destroys this subject during
        // delivery.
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
    // Completes the observers; the buffer is still replayed to later ones.
    void Dispose() { OnCompleted(); }

private:
    // The base is initialised first, so it copies the pointer before the move empties it.
    explicit ReplaySubject(std::shared_ptr<ReplaySubjectCore<T>> core)
        : Observable<T>(core), _core(std::move(core)) {}

    std::shared_ptr<ReplaySubjectCore<T>> _core;
};

} // namespace Platform
