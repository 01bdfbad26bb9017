#pragma once

// A bag of handles disposed together, in the order they were added. Main
// thread only.

#include "Platform/Reactive/Disposable.h"

#include <cstddef>
#include <vector>

namespace Platform {

class CompositeDisposable final : public IDisposable {
public:
    CompositeDisposable() = default;
    CompositeDisposable(const CompositeDisposable&) = delete;
    CompositeDisposable& operator=(const CompositeDisposable&) = delete;
    ~CompositeDisposable() override { Dispose(); }

    // Takes ownership; after Dispose the handle is disposed at once instead.
    void Add(Disposable disposable);
    // Disposes every handle held; later Adds dispose immediately.
    void Dispose() override;

    bool IsDisposed() const { return _disposed; }
    std::size_t Count() const { return _disposables.size(); }

private:
    std::vector<Disposable> _disposables;
    bool _disposed = false;
};

} // namespace Platform
