#pragma once

// The demonstration states wait for the first of a window's button and a
// tap on another tab of the demonstration dock. The other waits end with
// the first, so nothing of a later visit is taken by a wait left behind.
// Main thread only.

#include "Dock/IDock.h"
#include "Platform/Async/CancellationToken.h"
#include "Platform/Async/Task.h"
#include "Platform/Async/WhenAny.h"
#include "Platform/Reactive/FirstAsync.h"
#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/Unit.h"

#include <optional>
#include <vector>

namespace Companion::StabWaits {

// What ended the wait: the index of a button stream, or a tab.
struct Outcome {
    int Button = -1;
    std::optional<EDockCategory> Tab;
};

// The first press of `buttons` (an end counts as a press) or the first tap
// of a tab other than `ownTab` (None: no tab wait).
inline Platform::Task<Outcome> FirstOfAsync(std::vector<Platform::Observable<Platform::Unit>> buttons,
                                            const IDock* dock, EDockCategory ownTab,
                                            Platform::CancellationToken token) {
    auto source = Platform::CancellationTokenSource::CreateLinkedTokenSource({token});
    std::vector<Platform::Task<std::optional<int>>> waits;
    waits.reserve(buttons.size() + 1);
    for (const auto& button : buttons) {
        waits.push_back(Platform::FirstOrEndAsync(button.Select([](const Platform::Unit&) { return -1; }),
                                                  source.Token()));
    }
    if (dock != nullptr) {
        waits.push_back(Platform::FirstOrEndAsync(
            dock->NextWindow()
                .Where([ownTab](EDockCategory category) { return category != ownTab; })
                .Select([](EDockCategory category) { return static_cast<int>(category); }),
            source.Token()));
    }
    std::exception_ptr failure;
    Outcome outcome;
    try {
        Platform::Task<std::pair<int, std::optional<int>>> first = Platform::WhenAny(std::move(waits));
        const auto [index, value] = co_await first;
        if (static_cast<std::size_t>(index) < buttons.size()) {
            outcome.Button = index;
        } else if (value) {
            outcome.Tab = static_cast<EDockCategory>(*value);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    source.Cancel();
    source.Dispose();
    if (failure) {
        std::rethrow_exception(failure);
    }
    co_return outcome;
}

} // namespace Companion::StabWaits
