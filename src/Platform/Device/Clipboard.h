#pragma once

#include <functional>
#include <string>

namespace Platform {

// The system clipboard's text. Until the player plugs in the system's
// clipboard (SDL's), the text is kept in memory, which is what tests see.
//
// Main thread only.
class Clipboard {
public:
    // How the player reaches the system clipboard.
    struct Backend {
        std::function<std::string()> getText;
        std::function<void(const std::string& text)> setText;
    };

    static std::string Text();
    static void SetText(std::string text);

    // Replaces where the text goes; a backend missing either function puts
    // the in-memory clipboard back (with its text empty).
    static void SetBackend(Backend backend);
};

} // namespace Platform
