#include "Platform/Reactive/CompositeDisposable.h"

namespace Platform {

void CompositeDisposable::Add(Disposable disposable) {
    if (_disposed) {
        disposable.Dispose();
        return;
    }
    _disposables.push_back(std::move(disposable));
}

void CompositeDisposable::Dispose() {
    if (_disposed) {
        return;
    }
    _disposed = true;
    // Moved out first: a dispose action may add to this bag (and is disposed
    // at once) without touching the vector being walked.
    auto disposables = std::move(_disposables);
    _disposables.clear();
    for (auto& disposable : disposables) {
        disposable.Dispose();
    }
}

} // namespace Platform
