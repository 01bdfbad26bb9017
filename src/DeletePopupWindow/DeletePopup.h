/*
 * Turns the popup's two commands into two event streams: Delete and Close each push one event to
 * whoever subscribed. The model deletes nothing itself, so the actual work belongs to the
 * subscribers.
 */
#pragma once

#include "DeletePopupWindow/IDeletePopup.h"
#include "Platform/Core/IDisposable.h"
#include "Platform/Reactive/Subject.h"

namespace Companion {

// One for the scene. Main thread only.
class DeletePopup final : public IDeletePopup, public Platform::IDisposable {
public:
    Platform::Observable<Platform::Unit> OnDeletePressed() const override { return _deleteSubject; }
    Platform::Observable<Platform::Unit> OnClosePressed() const override { return _closeSubject; }
    void Delete() override { _deleteSubject.OnNext(); }
    void Close() override { _closeSubject.OnNext(); }

    // Ends both streams for the whole scene, not for one opening of the popup.
    void Dispose() override {
        _deleteSubject.Dispose();
        _closeSubject.Dispose();
    }

private:
    Platform::Subject<Platform::Unit> _deleteSubject;
    Platform::Subject<Platform::Unit> _closeSubject;
};

} // namespace Companion
