/*
 * Collects rebuild requests in one per-thread queue and runs them as a batch. Both registration
 * paths end in Enqueue, which drops duplicates and hooks PerformUpdate into the current loop's
 * PreRender phase. PerformUpdate takes the queue, drops dead entries, sorts the rest shallowest
 * first and walks them once per phase, then once more for LayoutComplete. The Rebuilding flag
 * stays set throughout, so Enqueue refuses new entries and a nested PerformUpdate returns at once.
 */
#include "Platform/UI/CanvasUpdateRegistry.h"

#include "Platform/Async/PlayerLoop.h"
#include "Platform/Log/Debug.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/UI/LayoutRebuilder.h"

#include <algorithm>
#include <exception>
#include <vector>

namespace Platform {

namespace Detail {
void RebuildLayoutRoot(RectTransform& root);
} // namespace Detail

namespace {

// Either a registered element or a layout root queued by LayoutRebuilder.
struct QueuedRebuild {
    ICanvasElement* Element = nullptr;
    RectTransform* Root = nullptr;
    std::shared_ptr<const ObjectLifetime> Lifetime;

    // Must be checked before Element or Root is dereferenced, as the queue holds plain pointers
    // that do not keep their targets alive.
    bool Alive() const { return Lifetime != nullptr && Lifetime->Alive; }
    RectTransform& Rectangle() const { return Root != nullptr ? *Root : Element->GetRectTransform(); }
};

struct RegistryState {
    std::vector<QueuedRebuild> Queue;
    bool Rebuilding = false;
    // The PreRender handler of the loop we are bound to; the weak marker
    // expires with the handler when that loop goes away.
    PlayerLoop* Loop = nullptr;
    std::weak_ptr<int> HandlerAlive;
    PhaseSubscription Subscription;
};

RegistryState& State() {
    thread_local RegistryState state;
    return state;
}

void BindToCurrentLoop(RegistryState& state) {
    // Without a loop the entry waits in the queue for a direct PerformUpdate, or for a later
    // registration that finds a loop to bind to.
    if (!PlayerLoop::HasCurrent()) {
        return;
    }
    PlayerLoop& loop = PlayerLoop::Current();
    // The address alone is not enough: a new loop could be created where a destroyed one stood.
    if (state.Loop == &loop && !state.HandlerAlive.expired()) {
        return;
    }
    auto marker = std::make_shared<int>(0);
    state.HandlerAlive = marker;
    state.Loop = &loop;
    state.Subscription = loop.AddPhaseHandler(PlayerLoopPhase::PreRender, [marker] {
        (void)marker;
        CanvasUpdateRegistry::PerformUpdate();
    });
}

bool Enqueue(QueuedRebuild entry) {
    RegistryState& state = State();
    if (state.Rebuilding) {
        return false;
    }
    for (const QueuedRebuild& queued : state.Queue) {
        // Dead entries are ignored, since a new element may reuse the address of a destroyed one
        // and still needs queuing.
        if (queued.Alive() && queued.Element == entry.Element && queued.Root == entry.Root) {
            return false;
        }
    }
    BindToCurrentLoop(state);
    state.Queue.push_back(std::move(entry));
    return true;
}

// Counts ancestors: 0 for an object without a parent, 2 for its grandchild.
std::size_t Depth(const RectTransform& rect) {
    std::size_t depth = 0;
    for (const GameObject* object = rect.GetGameObject().Parent(); object != nullptr;
         object = object->Parent()) {
        ++depth;
    }
    return depth;
}

template <class Action> void ForEachAlive(const std::vector<QueuedRebuild>& queue, Action&& action) {
    for (const QueuedRebuild& entry : queue) {
        // Checked again for each entry in each pass, because an earlier callback may have
        // destroyed a later entry's object.
        if (!entry.Alive()) {
            continue;
        }
        // One failing entry is logged and the others still run.
        try {
            action(entry);
        } catch (const std::exception& exception) {
            Debug::LogException(exception);
        }
    }
}

} // namespace

bool CanvasUpdateRegistry::Register(ICanvasElement& element, std::shared_ptr<const ObjectLifetime> lifetime) {
    return Enqueue({&element, nullptr, std::move(lifetime)});
}

bool CanvasUpdateRegistry::RegisterLayoutRoot(RectTransform& root) {
    return Enqueue({nullptr, &root, root.Lifetime()});
}

void CanvasUpdateRegistry::UnregisterCanvasElementForRebuild(ICanvasElement& element) {
    auto& queue = State().Queue;
    // During a rebuild the queue has been taken; the element is then
    // skipped through its lifetime if it goes away.
    std::erase_if(queue, [&](const QueuedRebuild& entry) { return entry.Element == &element; });
}

bool CanvasUpdateRegistry::IsRebuildingLayout() {
    return State().Rebuilding;
}

void CanvasUpdateRegistry::PerformUpdate() {
    RegistryState& state = State();
    if (state.Rebuilding || state.Queue.empty()) {
        return;
    }
    std::vector<QueuedRebuild> queue = std::move(state.Queue);
    state.Queue.clear();
    // Dead entries have to go before the sort, because Rectangle() dereferences the stored
    // pointer.
    std::erase_if(queue, [](const QueuedRebuild& entry) { return !entry.Alive(); });

    // Clears the flag on every way out, even when an exception escapes; otherwise all later
    // registrations would be refused.
    struct RebuildingScope {
        RegistryState& State;
        explicit RebuildingScope(RegistryState& state) : State(state) { State.Rebuilding = true; }
        ~RebuildingScope() { State.Rebuilding = false; }
    } scope(state);

    std::vector<std::pair<std::size_t, QueuedRebuild>> sorted;
    sorted.reserve(queue.size());
    for (QueuedRebuild& entry : queue) {
        sorted.emplace_back(Depth(entry.Rectangle()), std::move(entry));
    }
    // Shallower entries run first, and entries of equal depth keep their registration order.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& left, const auto& right) { return left.first < right.first; });
    queue.clear();
    for (auto& [depth, entry] : sorted) {
        queue.push_back(std::move(entry));
    }

    for (const CanvasUpdate phase :
         {CanvasUpdate::Prelayout, CanvasUpdate::Layout, CanvasUpdate::PostLayout}) {
        ForEachAlive(queue, [phase](const QueuedRebuild& entry) {
            // A layout root does its whole rebuild in the Layout phase and takes no part in the
            // other two.
            if (entry.Root != nullptr) {
                if (phase == CanvasUpdate::Layout) {
                    Detail::RebuildLayoutRoot(*entry.Root);
                }
            } else {
                entry.Element->Rebuild(phase);
            }
        });
    }
    ForEachAlive(queue, [](const QueuedRebuild& entry) {
        if (entry.Element != nullptr) {
            entry.Element->LayoutComplete();
        }
    });
}

} // namespace Platform
