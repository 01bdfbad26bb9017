// The player's idle cost as the system sees it: a child process runs the
// player with a window (SDL's offscreen driver when there is no display)
// on an unchanging canvas of 300 images and 50 texts at 60 Hz; after a
// second to settle, the parent reads the child's user + system time over
// 10 seconds of wall time.

#include "Platform/Player/Player.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace Platform;

namespace {

constexpr double IdleSeconds = 10;
constexpr double SettleSeconds = 1;

GameObject& Place(GameObject& parent, float x, float y, float width, float height) {
    GameObject& child = parent.CreateChild();
    auto& rect = child.AddComponent<RectTransform>();
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({0, 0});
    rect.SetPivot({0, 0});
    rect.SetAnchoredPosition({x, y});
    rect.SetSizeDelta({width, height});
    return child;
}

std::function<void()> BuildIdleCanvas(PlayerContext& context) {
    Scene& scene = context.Scenes.CreateScene("Idle");
    GameObject& root = scene.CreateGameObject("Canvas");
    root.AddComponent<Canvas>();
    for (int index = 0; index < 300; ++index) {
        Image& image = Place(root, static_cast<float>(index % 15) * 72.0F,
                             static_cast<float>(index / 15) * 120.0F, 70, 110)
                           .AddComponent<Image>();
        image.SetColor(Color{(index % 7) / 7.0F, (index % 5) / 5.0F, (index % 3) / 3.0F, 1.0F});
    }
    for (int index = 0; index < 50; ++index) {
        Text& text =
            Place(root, 20, 40.0F + static_cast<float>(index) * 47.0F, 1040, 46).AddComponent<Text>();
        text.SetFontSize(36);
        text.SetText("Bonus " + std::to_string(index) + ": promo code VELTRANE-" +
                     std::to_string(index * 37));
    }
    return {};
}

// The child's user + system seconds from /proc, as `ps` or `top` read them.
double ChildCpuSeconds(pid_t child) {
    std::ifstream file("/proc/" + std::to_string(child) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Fields after the command's closing parenthesis; utime and stime are the 12th and 13th.
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    for (int index = 1; index <= 13 && fields >> field; ++index) {
        if (index >= 12) {
            ticks += std::stod(field);
        }
    }
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

void BM_IdleWindowCpu(benchmark::State& state) {
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    }
    for (auto _ : state) {
        const pid_t child = fork();
        if (child == 0) {
            PlayerOptions options;
            options.QuitAfterSeconds = SettleSeconds + IdleSeconds + 1;
            options.DataDir = "/tmp/companion-idle-bench";
            Player player(options, ".");
            _exit(player.Run(BuildIdleCanvas).ExitCode);
        }
        // Start-up (libraries, fonts, the first frame) is not idle time.
        std::this_thread::sleep_for(std::chrono::duration<double>(SettleSeconds));
        const double cpuBefore = ChildCpuSeconds(child);
        const auto start = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::duration<double>(IdleSeconds));
        const double cpu = ChildCpuSeconds(child) - cpuBefore;
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        int status = 0;
        rusage usage{};
        wait4(child, &status, 0, &usage);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the player failed");
            return;
        }
        const double total = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                             static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
        state.SetIterationTime(wall);
        state.counters["idle_cpu_percent"] = 100.0 * cpu / wall;
        state.counters["startup_cpu_seconds"] = total - cpu;
    }
}
BENCHMARK(BM_IdleWindowCpu)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace
