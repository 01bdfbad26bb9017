#pragma once

// A stream of values: a cheap, copyable handle on a source (a subject, a
// reactive property, an operator over another stream). Main thread only.
//
// Subscribe returns a Disposable; the subscription lasts until that handle
// is disposed or destroyed, or the stream ends. Operators return new handles
// and keep their upstream alive:
//     model.ScanPressed().Where(...).Subscribe([this](Unit) { ... }).AddTo(_disposables);
// Task-based helpers live in FirstAsync.h and SubscribeAwait.h.

#include "Platform/Core/Exceptions.h"
#include "Platform/Reactive/Disposable.h"
#include "Platform/Reactive/Observer.h"
#include "Platform/Reactive/UnhandledErrorHandler.h"

#include <concepts>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace Platform {

// What every source implements. The observer handed in always has its three
// callbacks set.
template <class T> class ObservableSource {
public:
    virtual ~ObservableSource() = default;
    virtual Disposable Subscribe(Observer<T> observer) = 0;
};

template <class T> class Observable {
public:
    using ValueType = T;

    // An empty handle: subscribing to it raises NullReferenceException.
    Observable() = default;
    explicit Observable(std::shared_ptr<ObservableSource<T>> source) : _source(std::move(source)) {}

    // A stream whose every subscription calls `subscribe` with the observer
    // and ends with the Disposable it returns.
    static Observable Create(std::function<Disposable(Observer<T>)> subscribe) {
        return Observable(std::make_shared<FunctionSource>(std::move(subscribe)));
    }

    explicit operator bool() const { return _source != nullptr; }

    // Missing callbacks do nothing, except a missing error handler, whose
    // errors go to the unhandled-error handler. A throwing callback is
    // reported there too and the subscription stays.
    [[nodiscard]] Disposable Subscribe(Observer<T> observer) const {
        if (!_source) {
            throw NullReferenceException();
        }
        if (!observer.OnNext) {
            observer.OnNext = [](const T&) {};
        }
        if (!observer.OnError) {
            observer.OnError = [](std::exception_ptr error) { ReportUnhandledError(std::move(error)); };
        }
        if (!observer.OnCompleted) {
            observer.OnCompleted = [] {};
        }
        return _source->Subscribe(std::move(observer));
    }

    [[nodiscard]] Disposable Subscribe(std::function<void(const T&)> onNext,
                                       std::function<void(std::exception_ptr)> onError = {},
                                       std::function<void()> onCompleted = {}) const {
        return Subscribe(Observer<T>{std::move(onNext), std::move(onError), std::move(onCompleted)});
    }

    // Values for which `predicate` holds.
    template <std::predicate<const T&> Predicate> Observable Where(Predicate predicate) const {
        return Relay([predicate = std::move(predicate)](const std::shared_ptr<Observer<T>>& downstream) {
            return [downstream, predicate](const T& value) {
                if (predicate(value)) {
                    downstream->OnNext(value);
                }
            };
        });
    }

    // Each value mapped through `selector`.
    template <std::invocable<const T&> Selector> auto Select(Selector selector) const {
        using Result = std::decay_t<std::invoke_result_t<Selector&, const T&>>;
        auto source = Source();
        return Observable<Result>::Create(
            [source, selector = std::move(selector)](Observer<Result> downstream) {
                auto shared = std::make_shared<Observer<Result>>(std::move(downstream));
                return source->Subscribe(
                    Observer<T>{[shared, selector](const T& value) { shared->OnNext(selector(value)); },
                                [shared](std::exception_ptr error) { shared->OnError(std::move(error)); },
                                [shared] { shared->OnCompleted(); }});
            });
    }

    // Drops the first `count` values of each subscription.
    Observable Skip(std::size_t count) const {
        return Relay([count](const std::shared_ptr<Observer<T>>& downstream) {
            return [downstream, remaining = count](const T& value) mutable {
                if (remaining > 0) {
                    --remaining;
                    return;
                }
                downstream->OnNext(value);
            };
        });
    }

    // Drops a value equal (operator==) to the one before it.
    Observable DistinctUntilChanged() const requires std::equality_comparable<T> {
        return Relay([](const std::shared_ptr<Observer<T>>& downstream) {
            return [downstream, last = std::optional<T>()](const T& value) mutable {
                if (last && *last == value) {
                    return;
                }
                last = value;
                downstream->OnNext(value);
            };
        });
    }

protected:
    const std::shared_ptr<ObservableSource<T>>& Source() const {
        if (!_source) {
            throw NullReferenceException();
        }
        return _source;
    }

    std::shared_ptr<ObservableSource<T>> _source;

private:
    class FunctionSource final : public ObservableSource<T> {
    public:
        explicit FunctionSource(std::function<Disposable(Observer<T>)> subscribe)
            : _subscribe(std::move(subscribe)) {}
        Disposable Subscribe(Observer<T> observer) override { return _subscribe(std::move(observer)); }

    private:
        std::function<Disposable(Observer<T>)> _subscribe;
    };

    // An operator that keeps the type and forwards the end unchanged;
    // `makeOnNext(downstream)` builds one subscription's value callback.
    template <class MakeOnNext> Observable Relay(MakeOnNext makeOnNext) const {
        auto source = Source();
        return Create([source, makeOnNext = std::move(makeOnNext)](Observer<T> downstream) {
            auto shared = std::make_shared<Observer<T>>(std::move(downstream));
            return source->Subscribe(Observer<T>{
                makeOnNext(shared), [shared](std::exception_ptr error) { shared->OnError(std::move(error)); },
                [shared] { shared->OnCompleted(); }});
        });
    }
};

// Every value of every source as it comes. Ends when all sources have ended,
// or with the first error (the other sources are then left).
template <class T> Observable<T> Merge(std::vector<Observable<T>> sources) {
    for (const auto& source : sources) {
        if (!source) {
            throw ArgumentNullException("sources");
        }
    }
    return Observable<T>::Create([sources = std::move(sources)](Observer<T> downstream) {
        struct State {
            Observer<T> Downstream;
            std::size_t Running;
            bool Ended = false;
            std::vector<Disposable> Subscriptions;
        };
        auto state = std::make_shared<State>(State{std::move(downstream), sources.size(), false, {}});
        auto disposeAll = [](State& current) {
            auto subscriptions = std::move(current.Subscriptions);
            current.Subscriptions.clear();
            for (auto& subscription : subscriptions) {
                subscription.Dispose();
            }
        };
        if (sources.empty()) {
            state->Downstream.OnCompleted();
            return Disposable();
        }
        for (const auto& source : sources) {
            if (state->Ended) {
                break;
            }
            auto subscription = source.Subscribe(
                [state](const T& value) {
                    if (!state->Ended) {
                        state->Downstream.OnNext(value);
                    }
                },
                [state, disposeAll](std::exception_ptr error) {
                    if (state->Ended) {
                        return;
                    }
                    state->Ended = true;
                    disposeAll(*state);
                    state->Downstream.OnError(std::move(error));
                },
                [state] {
                    if (!state->Ended && --state->Running == 0) {
                        state->Ended = true;
                        state->Downstream.OnCompleted();
                    }
                });
            if (state->Ended) {
                subscription.Dispose();
            } else {
                state->Subscriptions.push_back(std::move(subscription));
            }
        }
        return Disposable([state, disposeAll] {
            state->Ended = true;
            disposeAll(*state);
        });
    });
}

template <class T, class... Rest>
requires(std::convertible_to<const Rest&, const Observable<T>&>&&...)
    Observable<T> Merge(const Observable<T>& first, const Rest&... rest) {
    return Merge(std::vector<Observable<T>>{first, static_cast<const Observable<T>&>(rest)...});
}

} // namespace Platform
