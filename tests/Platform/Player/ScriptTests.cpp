#include "Platform/Core/Exceptions.h"
#include "Platform/Player/Script.h"
#include "Platform/Player/ScriptRunner.h"
#include "Support/TempDir.h"

#include <fmt/format.h>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Platform;

namespace {

struct ErrorCase {
    std::string Script;
    std::string Message;
};

TEST(ScriptTest, BadLinesAreRefusedNamingTheirLineNumber) {
    const ErrorCase cases[] = {
        {"tapp 1 2", "line 1: unknown command 'tapp'"},
        {"wait 1f\n\n# comment\ntap 1", "line 4: expected 'tap X Y'"},
        {"tap 1 two", "line 1: 'two' is not a number"},
        {"wait 1.5", "line 1: '1.5' is not a wait such as 1.5s or 30f"},
        {"wait -2s", "line 1: '-2s' is not a wait such as 1.5s or 30f"},
        {"wait 2.5f", "line 1: '2.5f' is not a wait such as 1.5s or 30f"},
        {"wait nans", "line 1: 'nans' is not a wait such as 1.5s or 30f"},
        {"drag 1 2 3 4", "line 1: expected 'drag X1 Y1 X2 Y2 SECONDS'"},
        {"drag 1 2 3 4 -1", "line 1: the drag's duration must not be negative"},
        {"key escape", "line 1: unknown key 'escape'"},
        {"type", "line 1: expected 'type TEXT'"},
        {"screenshot # no file", "line 1: expected 'screenshot FILE'"},
        {"quit now", "line 1: expected 'quit'"},
        {"wait 1f\r\nbogus\r\n", "line 2: unknown command 'bogus'"},
    };
    for (const ErrorCase& test : cases) {
        SCOPED_TRACE(test.Script);
        try {
            Script::Parse(test.Script);
            ADD_FAILURE() << "accepted";
        } catch (const FormatException& error) {
            EXPECT_EQ(std::string(error.what()), test.Message);
        }
    }
}

TEST(ScriptTest, LoadNamesTheFileAndTheLine) {
    Testing::TempDir temp;
    const auto path = temp.Path() / "run.txt";
    std::ofstream(path) << "wait 1f\nfly 1 2\n";
    try {
        Script::Load(path);
        ADD_FAILURE() << "accepted";
    } catch (const FormatException& error) {
        EXPECT_EQ(std::string(error.what()), path.string() + ": line 2: unknown command 'fly'");
    }
    EXPECT_THROW(Script::Load(temp.Path() / "missing.txt"), IOException);
    EXPECT_THROW(Script::Load(temp.Path()), IOException);
}

// Writes each command it receives with the frame it came in.
class Recorder : public IScriptTarget {
public:
    int Frame = 0;
    std::vector<std::string> Journal;
    bool QuitCalled = false;

    void PointerDown(glm::vec2 point) override { Write(fmt::format("down {} {}", point.x, point.y)); }
    void PointerMove(glm::vec2 point) override { Write(fmt::format("move {} {}", point.x, point.y)); }
    void PointerUp(glm::vec2 point) override { Write(fmt::format("up {} {}", point.x, point.y)); }
    void TypeText(std::string_view text) override { Write("type " + std::string(text)); }
    void PressKey(InputKey key) override { Write(fmt::format("key {}", static_cast<int>(key))); }
    void TakeScreenshot(const std::filesystem::path& file) override { Write("shot " + file.string()); }
    void Quit() override {
        QuitCalled = true;
        Write("quit");
    }

private:
    void Write(const std::string& entry) { Journal.push_back(fmt::format("{}: {}", Frame, entry)); }
};

struct TimingCase {
    const char* Name;
    std::string Script;
    std::vector<std::string> Expected;
};

TEST(ScriptRunnerTest, CommandsRunOnTheFramesTheirWaitsAndGesturesTake) {
    const TimingCase cases[] = {
        {"frames and seconds at 60 Hz",
         "wait 3f\ntype a\nwait 0.5s\ntype b\nwait 0s\nwait 0f\ntype c",
         {"3: type a", "33: type b", "33: type c"}},
        {"tap releases on the next frame",
         "tap 10 20\ntap 30 40",
         {"0: down 10 20", "1: up 10 20", "1: down 30 40", "2: up 30 40"}},
        {"drag moves each frame and ends on its point",
         "drag 0 0 60 0 0.05\nkey return",
         {"0: down 0 0", "1: move 20 0", "2: move 40 0", "3: move 60 0", "3: up 60 0", "3: key 6"}},
        {"quit ends the script", "type # hash\nquit\ntype never", {"0: type # hash", "0: quit"}},
        {"comments and blank lines", "# only\n\n   \nscreenshot a b.png # named", {"0: shot a b.png"}},
    };
    for (const TimingCase& test : cases) {
        SCOPED_TRACE(test.Name);
        Recorder recorder;
        ScriptRunner runner(Script::Parse(test.Script), recorder);
        for (; recorder.Frame < 200 && !runner.Finished(); ++recorder.Frame) {
            runner.Advance(recorder.Frame == 0 ? 0.0 : 1.0 / 60);
        }
        EXPECT_TRUE(runner.Finished());
        EXPECT_EQ(recorder.Journal, test.Expected);
    }
}

} // namespace
