#pragma once

// Opens a link in the desktop's browser: starts `xdg-open` with the link as
// its one argument (an argument vector through posix_spawnp, never a
// shell). Only absolute http and https links are opened. Any thread.

#include <string>
#include <string_view>

namespace Platform {

class SystemBrowser {
public:
    SystemBrowser() = delete;

    // True for an absolute "http://" or "https://" link with a host (the
    // scheme compared without case) and without control characters.
    static bool IsOpenable(std::string_view url);

    // Starts the opener for `url`; false when the link is refused or the
    // program cannot be started. The started process is reaped in the
    // background; its outcome is not waited for.
    static bool Open(const std::string& url);

    // Replaces the program started (default "xdg-open", searched in PATH);
    // tests point it at a harmless one. An empty name restores the default.
    static void SetOpenerProgram(std::string program);
    static std::string OpenerProgram();
};

} // namespace Platform
