/*
 * Renders the demonstration windows headless and checks colours at chosen points of the
 * screenshots. Shoot does the work: it writes a script, starts a player, registers the view
 * builders, builds a scope with all the window installers, lets the test open its window and reads
 * the picture back after the script quits. Tests fill the models through that same scope, so what
 * they add is what the window shows. Points in the checks are canvas units from the top left, and
 * At turns them into pixels.
 */
#include "Common/AssetsProvider/AssetsProvider.h"
#include "Db/ChatParameters/Impl/ChatParameters.h"
#include "Db/ConfigurationLoader.h"
#include "Logger/EngineLogger.h"
#include "Platform/Async/Forget.h"
#include "Platform/Container/ContainerBuilder.h"
#include "Platform/Container/LifetimeScope.h"
#include "Platform/Player/Player.h"
#include "Platform/Player/PngFile.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Tween/TweenRunner.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/Theme.h"
#include "Stab/MusicWindow/IMusicModel.h"
#include "Stab/MusicWindow/MusicViewBuilder.h"
#include "Stab/MusicWindow/MusicWindowInstaller.h"
#include "Stab/StabChatWindow/IStabChat.h"
#include "Stab/StabChatWindow/StabChatViewBuilder.h"
#include "Stab/StabChatWindow/StabChatWindowInstaller.h"
#include "Stab/StabMainWindow/IStabMain.h"
#include "Stab/StabMainWindow/StabMainViewBuilder.h"
#include "Stab/StabMainWindow/StabMainWindowInstaller.h"
#include "Stab/TaskCreatorWindow/ITaskCreator.h"
#include "Stab/TaskCreatorWindow/StabTaskCreatorWindowInstaller.h"
#include "Stab/TaskCreatorWindow/TaskCreatorViewBuilder.h"
#include "Stab/TaskWindow/ITaskModel.h"
#include "Stab/TaskWindow/StabTaskViewBuilder.h"
#include "Stab/TaskWindow/StabTaskWindowInstaller.h"
#include "Support/MemoryPreferences.h"
#include "Support/TempDir.h"
#include "UI/Window/ContainerWindowExtensions.h"
#include "UI/Window/IWindowService.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>

namespace Companion {
namespace {

using namespace Platform;
namespace Colors = Theme::Colors;

// One factor, taken from the width, serves both axes, so the checks rely on the canvas being
// scaled evenly.
constexpr float PixelsPerUnit = static_cast<float>(HeadlessWidth) / CanvasWidth;

std::shared_ptr<TaskData> Task(std::string name, ETaskStatus status) {
    return std::make_shared<TaskData>(TaskData{std::move(name), status, 0, {}});
}

// One demonstration window opened through the window service of a scope
// holding every demonstration window, rendered headless.
class DemonstrationScreensTest : public ::testing::Test {
protected:
    // `open` opens the window (and fills its models) once the scope exists;
    // `script` runs before the screenshot.
    PixelImage Shoot(const std::string& name, const std::function<void(LifetimeScope&)>& open,
                     const std::string& script = {}) {
        // The name keys both files, so two shots in one test need different names. They share the
        // data directory and the preferences.
        const auto shotPath = _temp.Path() / (name + ".png");
        const auto scriptPath = _temp.Path() / (name + ".txt");
        // The stream is a temporary that closes at the end of this statement, so the script is
        // complete on disk before the player gets its path. The leading wait leaves the window
        // time to open before the test's own steps, and the final quit ends the run.
        std::ofstream(scriptPath) << "wait 1s\n"
                                  << script << "screenshot " << shotPath.string() << "\nquit\n";
        PlayerOptions options;
        options.Headless = true;
        options.DataDir = _temp.Path() / "data";
        options.Script = scriptPath;
        // Both live outside the setup lambda because the teardown it returns still uses them. The
        // runner is optional since it needs the player's loop, which is at hand only once Run
        // calls the setup.
        std::optional<TweenRunner> tweens;
        std::shared_ptr<LifetimeScope> scope;
        Player player(options, _temp.Path());
        const PlayerRunResult result = player.Run([&](PlayerContext& context) -> std::function<void()> {
            tweens.emplace(context.Loop);
            // The builders enter the catalogue before the scope exists, and so before any window
            // can be opened from it.
            StabMainViewBuilder::Register(context.Catalogue);
            StabTaskViewBuilder::Register(context.Catalogue);
            TaskCreatorViewBuilder::Register(context.Catalogue);
            StabChatViewBuilder::Register(context.Catalogue);
            MusicViewBuilder::Register(context.Catalogue);
            Scene& scene = context.Scenes.CreateScene("Demonstration");
            scene.CreateGameObject("EventSystem").AddComponent<EventSystem>();
            GameObject& canvas = scene.CreateGameObject("Canvas");
            canvas.AddComponent<Canvas>();

            ContainerBuilder builder;
            builder.RegisterInstance<ILogger>(std::make_shared<EngineLogger>());
            builder.RegisterInstance<IAssetsProvider>(std::make_shared<AssetsProvider>(context.Assets));
            // This object belongs to the fixture, so it outlives the scope and is the same one in
            // a second shot of the same test.
            builder.RegisterInstance<IPreferences>(_preferences);
            builder.RegisterInstance<IMusicConfig>(std::shared_ptr<IMusicConfig>(
                ConfigurationLoader({COMPANION_SHIPPED_CONFIG}).LoadAll().Music));
            builder.RegisterInstance<IChatParameters>(std::make_shared<ChatParameters>());
            // The installers are fixture members, so these pointers stay valid for the whole run.
            // All five are installed for each shot, whichever window it opens.
            for (Platform::IInstaller* installer :
                 std::initializer_list<Platform::IInstaller*>{&_main, &_tasks, &_creator, &_chat, &_music}) {
                installer->Install(builder);
            }
            ContainerWindowExtensions::RegisterWindowService(&builder, &canvas.GetTransform());
            scope = builder.Build();
            // The scope has to be built and stored first, because the test resolves its models and
            // the window service from it.
            open(*scope);
            // Capturing by reference works only for Shoot's own locals: the builder is gone once
            // the setup returns. The scope is disposed first, while the tween runner still exists
            // for anything that is being torn down.
            return [&] {
                scope->Dispose();
                tweens.reset();
            };
        });
        EXPECT_EQ(result.ExitCode, 0);
        // Set the variable to an existing directory to keep the pictures. copy_file creates no
        // directories and throws when it fails; overwriting lets a run be repeated into the same
        // place.
        if (const char* keep = std::getenv("COMPANION_KEEP_SCREENSHOTS")) {
            std::filesystem::copy_file(shotPath, std::filesystem::path(keep) / (name + ".png"),
                                       std::filesystem::copy_options::overwrite_existing);
        }
        return PngFile::Read(shotPath);
    }

    template <class TModel> static void Open(LifetimeScope& scope) {
        // Opening is not awaited; the wait at the head of the script gives it time to finish
        // before the picture is taken.
        Forget(scope.Resolve<IWindowService>()->OpenAsync<TModel>());
    }

    // The pixel at (x, y) canvas units from the top-left corner.
    static Color32 At(const PixelImage& shot, float x, float y) {
        // The casts drop the fraction, so a point falls on the pixel that contains it. The point
        // must lie inside the picture.
        return shot.At(static_cast<int>(x * PixelsPerUnit), static_cast<int>(y * PixelsPerUnit));
    }
    static void ExpectColor(const PixelImage& shot, const char* what, float x, float y, Color expected) {
        SCOPED_TRACE(what);
        const Color32 actual = At(shot, x, y);
        const Color32 wanted = Color32::FromColor(expected);
        // Each channel may be off by up to 6 either way, and alpha is not compared.
        EXPECT_NEAR(actual.R, wanted.R, 6);
        EXPECT_NEAR(actual.G, wanted.G, 6);
        EXPECT_NEAR(actual.B, wanted.B, 6);
    }
    // Some pixel of the area differs from `background` (a text is drawn).
    static bool HasInk(const PixelImage& shot, float x, float y, float width, float height,
                       Color background) {
        const Color32 plain = Color32::FromColor(background);
        // A step of 1 / PixelsPerUnit units is one pixel, so thin strokes are not stepped over.
        for (float row = y; row < y + height; row += 1 / PixelsPerUnit) {
            for (float column = x; column < x + width; column += 1 / PixelsPerUnit) {
                const Color32 pixel = At(shot, column, row);
                // The three channel differences are added up: 20 in each makes 60 and still counts
                // as background, while 61 in one channel alone is ink. Slight shade differences
                // therefore do not pass as text.
                if (std::abs(pixel.R - plain.R) + std::abs(pixel.G - plain.G) + std::abs(pixel.B - plain.B) >
                    60) {
                    return true;
                }
            }
        }
        return false;
    }

    Testing::TempDir _temp;
    std::shared_ptr<Testing::MemoryPreferences> _preferences = std::make_shared<Testing::MemoryPreferences>();
    StabMainWindowInstaller _main;
    StabTaskWindowInstaller _tasks;
    StabTaskCreatorWindowInstaller _creator;
    StabChatWindowInstaller _chat;
    MusicWindowInstaller _music;
};

void SeedTasks(LifetimeScope& scope) {
    auto tasks = scope.Resolve<ITaskModel>();
    // The first entry is already answered, so the first waiting task is the second one and not the
    // head of the list.
    tasks->AddTask(Task("Water the plants", ETaskStatus::Yes));
    tasks->AddTask(Task("Позвонить маме", ETaskStatus::Waiting));
    tasks->AddTask(Task("Book a table for Friday", ETaskStatus::No));
    tasks->AddTask(Task("Renew the gym pass", ETaskStatus::Waiting));
}

TEST_F(DemonstrationScreensTest, HomeShowsTheFirstWaitingTaskAndTheList) {
    const PixelImage shot = Shoot("home", [](LifetimeScope& scope) {
        SeedTasks(scope);
        auto home = scope.Resolve<IStabMain>();
        // The lambda object dies at the end of this statement while its coroutine may still be
        // suspended. It therefore captures nothing and takes the service and the model as
        // parameters, which are kept in the coroutine's own frame.
        Forget([](std::shared_ptr<IWindowService> service,
                  std::shared_ptr<IStabMain> model) -> Platform::Task<> {
            // Awaited so that FindPending runs only after opening has completed.
            co_await service->OpenAsync<IStabMain>();
            model->FindPending();
        }(scope.Resolve<IWindowService>(), home));
    });
    ExpectColor(shot, "background", 540, 60, Colors::Background);
    ExpectColor(shot, "the answer card", 80, 260, Colors::Surface);
    ExpectColor(shot, "the yes button", 200, 560, Colors::Accent);
    EXPECT_TRUE(HasInk(shot, 96, 330, 600, 60, Colors::Surface)) << "the task's name";
    ExpectColor(shot, "a task row", 80, 800, Colors::Surface);
}

TEST_F(DemonstrationScreensTest, HomeWithNothingWaitingHidesTheAnswers) {
    const PixelImage shot = Shoot("home-empty", [](LifetimeScope& scope) {
        Forget([](std::shared_ptr<IWindowService> service,
                  std::shared_ptr<IStabMain> model) -> Platform::Task<> {
            co_await service->OpenAsync<IStabMain>();
            model->FindPending();
        }(scope.Resolve<IWindowService>(), scope.Resolve<IStabMain>()));
    });
    // In the test with seeded tasks this same point has the accent colour of the yes button, so
    // the plain card colour here means the button is not drawn.
    ExpectColor(shot, "no yes button", 200, 560, Colors::Surface);
    EXPECT_TRUE(HasInk(shot, 96, 330, 600, 60, Colors::Surface)) << "the no-task text";
}

TEST_F(DemonstrationScreensTest, TaskListShowsEveryTaskAndTheAddButton) {
    const PixelImage shot = Shoot("tasks", [](LifetimeScope& scope) {
        SeedTasks(scope);
        Open<ITaskModel>(scope);
    });
    ExpectColor(shot, "the first row", 80, 250, Colors::Surface);
    ExpectColor(shot, "the add button", 540, 2108, Colors::Accent);
    // 1900 lies above the button at 2108 and below the four seeded rows, so the window's own
    // background must show through.
    ExpectColor(shot, "between the rows and the button", 540, 1900, Colors::Background);
}

TEST_F(DemonstrationScreensTest, TaskCreatorKeepsSaveDisabledUntilANameIsTyped) {
    const PixelImage shot = Shoot("task-creator", [](LifetimeScope& scope) { Open<ITaskCreator>(scope); });
    // A second run of the same window, with a name typed in. The script's y counts from the
    // bottom: 2034 is the input field that the check below finds at 366 from the top, the two
    // adding up to 2400.
    const PixelImage typed = Shoot(
        "task-creator-typed", [](LifetimeScope& scope) { Open<ITaskCreator>(scope); },
        "tap 540 2034\ntype Milk\nwait 0.5s\n");
    ExpectColor(typed, "the save button is enabled", 200, 522, Colors::Accent);
    ExpectColor(shot, "the input field", 80, 366, Colors::Surface);
    // Taken from the first shot, where nothing was typed. Only red is compared, and it must be
    // more than 40 below the accent's.
    const Color32 save = At(shot, 540, 522);
    const Color32 accent = Color32::FromColor(Colors::Accent);
    EXPECT_LT(save.R, accent.R - 40) << "the save button is dimmed";
}

TEST_F(DemonstrationScreensTest, ChatShowsTheUsersMessagesOnTheRight) {
    const PixelImage shot = Shoot("chat", [](LifetimeScope& scope) {
        auto chat = scope.Resolve<IStabChat>();
        // Both messages are sent before the window opens, so the view has to draw what the chat
        // already holds and not just later additions.
        chat->SendMessage("Hello! Is anyone there?");
        chat->SendMessage("Привет");
        Open<IStabChat>(scope);
    });
    ExpectColor(shot, "background on the left", 100, 300, Colors::Background);
    // The area spans 320 to 1032 across and 224 to 624 down, and ink anywhere in it is enough.
    EXPECT_TRUE(HasInk(shot, 320, 224, 712, 400, Colors::Background)) << "a bubble on the right";
}

TEST_F(DemonstrationScreensTest, MusicPlayerPlaysTheTappedTrack) {
    const PixelImage shot = Shoot(
        "music",
        [](LifetimeScope& scope) {
            Open<IMusicModel>(scope);
            // The open above is only started, so the list may be filled before or after the window
            // is ready.
            scope.Resolve<IMusicModel>()->Initialize();
        },
        "tap 540 1470\nwait 2s\n");
    ExpectColor(shot, "the player card", 80, 260, Colors::Surface);
    ExpectColor(shot, "the pause button", 540, 636, Colors::Accent);
    // The script taps at 1470 from the bottom, which is the first row at 930 from the top, and
    // then waits 2 s. That fills only about a sixth of the slider for a track of 12 s, so the
    // progress is sampled close to its start.
    ExpectColor(shot, "progress filled at the slider's start", 110, 480, Colors::Accent);
    ExpectColor(shot, "the first track row", 900, 930, Colors::Surface);
    EXPECT_TRUE(HasInk(shot, 96, 300, 888, 60, Colors::Surface)) << "the tapped track's name";
}

} // namespace
} // namespace Companion
