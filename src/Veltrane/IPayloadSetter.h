#pragma once

namespace Companion::Veltrane {

// Receives the payload of the transition that starts the state.
template <class TPayload> class IPayloadSetter {
public:
    virtual ~IPayloadSetter() = default;
    virtual void SetPayload(TPayload payload) = 0;
};

} // namespace Companion::Veltrane
