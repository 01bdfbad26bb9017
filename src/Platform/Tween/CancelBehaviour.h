#pragma once

namespace Platform {

// What cancelling an awaiting token does to the tween being awaited. In
// every case the awaiting task ends as cancelled.
enum class CancelBehaviour {
    None,     // the tween keeps running
    Cancel,   // the tween stops where it is
    Complete, // the tween jumps to its end value and ends
};

} // namespace Platform
