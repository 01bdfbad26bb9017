// The companion program: parses the command line, then runs the player
// with the application.

#include "Platform/Player/Player.h"
#include "Platform/Player/PlayerOptions.h"
#include "Scopes/RunApplication.h"

#include <iostream>
#include <malloc.h>

int main(int argc, char** argv) {
    // Pictures, their textures and download buffers (hundreds of kilobytes
    // each) go back to the system when freed. glibc would otherwise raise
    // its mapping threshold after the first one is freed and serve the rest
    // from heaps that keep tens of megabytes resident after a scrolled feed.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    const Platform::PlayerOptionsResult parsed = Platform::ParsePlayerOptions(argc, argv);
    if (!parsed.Options) {
        (parsed.ExitCode == 0 ? std::cout : std::cerr) << parsed.Message << '\n';
        return parsed.ExitCode;
    }
    Platform::Player player(*parsed.Options, COMPANION_ASSETS_DIR);
    return player.Run(Companion::RunApplication).ExitCode;
}
