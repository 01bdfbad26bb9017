#pragma once

#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/Unit.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/Ref.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Text.h"

#include <string>

namespace Companion {

// One quick message: a button whose text is also the message sent.
class NavbarButton : public Platform::Component {
public:
    void Setup(Platform::Button* button, Platform::Text* message);
    Platform::Observable<Platform::Unit> OnButtonClicked() const;
    std::string Message() const;

private:
    Platform::Ref<Platform::Button> _button;
    Platform::Ref<Platform::Text> _message;
};

} // namespace Companion
