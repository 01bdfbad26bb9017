// The companion program: parses the command line, then runs the player
// with the application.

#include "Platform/Player/Player.h"
#include "Platform/Player/PlayerOptions.h"
#include "Scopes/RunApplication.h"

#include <iostream>

int main(int argc, char** argv) {
    const Platform::PlayerOptionsResult parsed = Platform::ParsePlayerOptions(argc, argv);
    if (!parsed.Options) {
        (parsed.ExitCode == 0 ? std::cout : std::cerr) << parsed.Message << '\n';
        return parsed.ExitCode;
    }
    Platform::Player player(*parsed.Options, COMPANION_ASSETS_DIR);
    return player.Run(Companion::RunApplication).ExitCode;
}
