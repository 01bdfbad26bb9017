#pragma once

namespace Companion {

// The common base of the parameter assets (greetings screen, scan, glasses,
// chat); it adds nothing.
class ParametersAsset {
public:
    virtual ~ParametersAsset() = default;
};

} // namespace Companion
