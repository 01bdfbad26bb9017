// The companion program: parses the command line, then runs the player.
//
// Until the application's composition root offers its start function, the
// player shows an empty canvas (with an event system for input).

#include "Platform/Player/Player.h"
#include "Platform/Player/PlayerOptions.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/EventSystem.h"

#include <iostream>

namespace {

std::function<void()> StartEmptyCanvas(Platform::PlayerContext& context) {
    Platform::Scene& scene = context.Scenes.CreateScene("Application");
    Platform::GameObject& root = scene.CreateGameObject("Canvas");
    root.AddComponent<Platform::Canvas>();
    scene.CreateGameObject("EventSystem").AddComponent<Platform::EventSystem>();
    return {};
}

} // namespace

int main(int argc, char** argv) {
    const Platform::PlayerOptionsResult parsed = Platform::ParsePlayerOptions(argc, argv);
    if (!parsed.Options) {
        (parsed.ExitCode == 0 ? std::cout : std::cerr) << parsed.Message << '\n';
        return parsed.ExitCode;
    }
    Platform::Player player(*parsed.Options, COMPANION_ASSETS_DIR);
    return player.Run(StartEmptyCanvas).ExitCode;
}
