/*
 * Checks the script language in two halves: parsing text into commands, and running those commands
 * frame by frame against a fake screen. Parsing cases compare the exact error message, or the
 * command's kind, text and timeout. For running, Recorder takes the place of the app: ScriptRunner
 * asks it what is visible, logged or idle and sends it input, which it writes to a journal with
 * the current frame. The test loop, not the runner, moves the frame number on after each Advance,
 * so an entry such as "3: type a" fixes both order and timing.
 */
#include "Platform/Core/Exceptions.h"
#include "Platform/Player/Script.h"
#include "Platform/Player/ScriptRunner.h"
#include "Support/TempDir.h"

#include <algorithm>
#include <fmt/format.h>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>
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
        {"tap", "line 1: expected 'tap X Y' or 'tap TARGET'"},
        {"tap # nothing", "line 1: expected 'tap X Y' or 'tap TARGET'"},
        {"tap \"\"", "line 1: expected 'tap TARGET'"},
        {"wait-until", "line 1: expected 'wait-until TEXT [SECONDS]'"},
        {"wait-until \"Welcome", "line 1: the text's closing quote is missing"},
        {"wait-until \"Welcome\" soon", "line 1: 'soon' is not a number of seconds"},
        {"wait-until \"Welcome\" 1 2", "line 1: expected 'wait-until TEXT [SECONDS]'"},
        {"wait-idle soon", "line 1: 'soon' is not a number of seconds"},
        {"wait-idle -1", "line 1: '-1' is not a number of seconds"},
        {"wait-idle 1 2", "line 1: expected 'wait-idle [SECONDS]'"},
        {"expect-text   # nothing", "line 1: expected 'expect-text TEXT'"},
        {"expect-text \"Hi\" 2", "line 1: expected 'expect-text TEXT'"},
    };
    for (const ErrorCase& test : cases) {
        SCOPED_TRACE(test.Script);
        try {
            Script::Parse(test.Script);
            // Reached only when Parse accepts the line. ADD_FAILURE does not leave the test, so
            // the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const FormatException& error) {
            EXPECT_EQ(std::string(error.what()), test.Message);
        }
    }
}

struct TextCase {
    const char* Line;
    ScriptCommandKind Kind;
    std::string Text;
    double Seconds;
};

TEST(ScriptTest, TextCommandsTakeTheirTextAndTimeout) {
    // An unquoted trailing number is the timeout of wait-until, so 'Loading 2.5' waits 2.5 s, but
    // a lone '42' stays the text. Quotes keep numbers and '#' in the text and make "12 34" a
    // target instead of a point. expect-text takes no timeout, so its trailing 2 belongs to the
    // text and Seconds is 0. 'TAP' shows that case does not matter in the command word.
    const TextCase cases[] = {
        {"tap Sign in  # the button", ScriptCommandKind::TapTarget, "Sign in", TapTargetSeconds},
        {"TAP \"#1 item\"", ScriptCommandKind::TapTarget, "#1 item", TapTargetSeconds},
        {"tap \"12 34\"", ScriptCommandKind::TapTarget, "12 34", TapTargetSeconds},
        {"tap Window/Start", ScriptCommandKind::TapTarget, "Window/Start", TapTargetSeconds},
        {"wait-until First screen: Loading", ScriptCommandKind::WaitUntil, "First screen: Loading",
         DefaultWaitSeconds},
        {"wait-until First screen: Loading 2.5", ScriptCommandKind::WaitUntil, "First screen: Loading", 2.5},
        {"wait-until Step 3s", ScriptCommandKind::WaitUntil, "Step", 3},
        {"wait-until 42", ScriptCommandKind::WaitUntil, "42", DefaultWaitSeconds},
        {"wait-until \"Step 2\"", ScriptCommandKind::WaitUntil, "Step 2", DefaultWaitSeconds},
        {"wait-until \"Step 2\" 0.5 # short", ScriptCommandKind::WaitUntil, "Step 2", 0.5},
        {"wait-idle", ScriptCommandKind::WaitIdle, "", DefaultWaitSeconds},
        {"wait-idle 4s", ScriptCommandKind::WaitIdle, "", 4},
        {"expect-text Hello, world 2", ScriptCommandKind::ExpectText, "Hello, world 2", 0},
    };
    for (const TextCase& test : cases) {
        SCOPED_TRACE(test.Line);
        const Script script = Script::Parse(test.Line);
        ASSERT_EQ(script.Commands().size(), 1U);
        const ScriptCommand& command = script.Commands().front();
        EXPECT_EQ(command.Kind, test.Kind);
        EXPECT_EQ(command.Text, test.Text);
        EXPECT_DOUBLE_EQ(command.Seconds, test.Seconds);
    }
    // A first word that is a number keeps the tap at a point.
    EXPECT_EQ(Script::Parse("tap 10 20").Commands().front().Kind, ScriptCommandKind::Tap);
}

TEST(ScriptTest, LoadNamesTheFileAndTheLine) {
    Testing::TempDir temp;
    const auto path = temp.Path() / "run.txt";
    // The temporary stream closes at the end of the statement, so the text is written before Load
    // opens the file.
    std::ofstream(path) << "wait 1f\nfly 1 2\n";
    try {
        Script::Load(path);
        ADD_FAILURE() << "accepted";
    } catch (const FormatException& error) {
        EXPECT_EQ(std::string(error.what()), path.string() + ": line 2: unknown command 'fly'");
    }
    EXPECT_THROW(Script::Load(temp.Path() / "missing.txt"), IOException);
    // A directory must give the same exception as a missing file instead of passing as an empty
    // script.
    EXPECT_THROW(Script::Load(temp.Path()), IOException);
}

// Writes each command it receives with the frame it came in. What the
// screen shows, the log holds and the idle state come from the tables of
// the frames they start in.
class Recorder : public IScriptTarget {
public:
    // Set by the loop that drives the runner; the lookups compare with it and journal entries
    // start with it.
    int Frame = 0;
    std::vector<std::string> Journal;
    bool QuitCalled = false;
    // Text -> first frame a visible text holds it.
    std::map<std::string, int> TextsFrom;
    // Target -> first frame an object it names can be tapped.
    std::map<std::string, int> TargetsFrom;
    // Frame -> the log line written in it.
    std::map<int, std::string> LogLines;
    int IdleFrom = 0;
    std::vector<int> BusyFrames;

    // Needs the exact name, and gives one fixed point for a hit, so a found target shows in the
    // journal as 'down 5 6'. A target whose frame has not come yet is reported like one that is
    // not in the table.
    std::optional<glm::vec2> FindTapTarget(std::string_view target) override {
        const auto found = TargetsFrom.find(std::string(target));
        if (found == TargetsFrom.end() || Frame < found->second) {
            return std::nullopt;
        }
        return glm::vec2(5, 6);
    }
    bool ShowsText(std::string_view text) override {
        for (const auto& [shown, from] : TextsFrom) {
            if (Frame >= from && shown.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    // A log line can satisfy one wait only: a hit stores its frame in _logRead, and lines up to
    // that frame are skipped afterwards. With 'Ready' logged in frames 3 and 50, the first wait
    // ends in 3 and the next has to wait for 50. The map is sorted by frame, so the loop can stop
    // at the first line still to come.
    bool LogContains(std::string_view text) override {
        for (auto line = LogLines.begin(); line != LogLines.end() && line->first <= Frame; ++line) {
            if (line->first > _logRead && line->second.find(text) != std::string::npos) {
                _logRead = line->first;
                return true;
            }
        }
        return false;
    }
    bool IsIdle() override {
        return Frame >= IdleFrom &&
               std::find(BusyFrames.begin(), BusyFrames.end(), Frame) == BusyFrames.end();
    }
    // Only notes the failure. Ending the script is up to the runner, and the cases check that
    // later commands stay out of the journal.
    void Fail(int line, const std::string& reason) override {
        Write(fmt::format("fail {}: {}", line, reason));
    }

    void PointerDown(glm::vec2 point) override { Write(fmt::format("down {} {}", point.x, point.y)); }
    void PointerMove(glm::vec2 point) override { Write(fmt::format("move {} {}", point.x, point.y)); }
    void PointerUp(glm::vec2 point) override { Write(fmt::format("up {} {}", point.x, point.y)); }
    void TypeText(std::string_view text) override { Write("type " + std::string(text)); }
    // Writes the key's enum number, so the expected 'key 6' depends on the values of InputKey.
    void PressKey(InputKey key) override { Write(fmt::format("key {}", static_cast<int>(key))); }
    void TakeScreenshot(const std::filesystem::path& file) override { Write("shot " + file.string()); }
    void Quit() override {
        QuitCalled = true;
        Write("quit");
    }

private:
    void Write(const std::string& entry) { Journal.push_back(fmt::format("{}: {}", Frame, entry)); }
    // Starts below 0 so that a line logged in frame 0 still counts.
    int _logRead = -1;
};

// Runs `script` into `recorder` at 60 Hz until it ends (at most a minute).
void Play(const std::string& script, Recorder& recorder) {
    // The first Advance gets no elapsed time, so frame 0 is the script's start and frame n lies n
    // / 60 s after it. The limit of 3600 frames turns a script that does not end into a failed
    // check instead of a hang.
    ScriptRunner runner(Script::Parse(script), recorder);
    for (; recorder.Frame < 3600 && !runner.Finished(); ++recorder.Frame) {
        runner.Advance(recorder.Frame == 0 ? 0.0 : 1.0 / 60);
    }
    EXPECT_TRUE(runner.Finished());
}

struct TimingCase {
    const char* Name;
    std::string Script;
    std::vector<std::string> Expected;
};

TEST(ScriptRunnerTest, CommandsRunOnTheFramesTheirWaitsAndGesturesTake) {
    // 'wait 3f' and then 0.5 s give frames 3 and 3 + 30 = 33, and zero waits take no frame. The
    // second tap's press shares frame 1 with the first release. A drag of 0.05 s takes three
    // frames, so 60 units go in steps of 20, and the release and the next command share the last
    // one. 'type' keeps '#' as text, while 'screenshot' takes it as a comment.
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

struct LookingCase {
    const char* Name;
    std::string Script;
    // Fills the recorder's tables before the script starts; entries for later frames take effect
    // when Frame reaches them.
    std::function<void(Recorder&)> Arrange;
    std::vector<std::string> Expected;
};

TEST(ScriptRunnerTest, LookingCommandsWaitForWhatTheyLookForAndFailNamingTheLineAtTheirTimeout) {
    // Timeouts count from the frame a command starts in: one frame of waiting and 5 s of looking
    // fail in frame 1 + 300 = 301. The second 'Ready' wait starts in frame 3 and could last until
    // 63, so the line in frame 50 is in time. For wait-idle, frames 5 and 6 are idle but the busy
    // frame 7 restarts the count, so 8, 9 and 10 are the three in a row.
    const LookingCase cases[] = {
        {"tap target there at once",
         "tap Start\ntype x",
         [](Recorder& r) { r.TargetsFrom["Start"] = 0; },
         {"0: down 5 6", "1: up 5 6", "1: type x"}},
        {"tap target appears later",
         "tap Start",
         [](Recorder& r) { r.TargetsFrom["Start"] = 40; },
         {"40: down 5 6", "41: up 5 6"}},
        {"tap target never appears: failed after 5 s, later lines never run",
         "wait 1f\ntap Start\ntype x",
         [](Recorder&) {},
         {"301: fail 2: nothing to tap is named or shows 'Start' (looked for 5 s)"}},
        {"wait-until a log line",
         "wait-until Signed in\ntype x",
         [](Recorder& r) { r.LogLines[12] = "Log: Signed in as a user"; },
         {"12: type x"}},
        {"wait-until a visible text",
         "wait-until Welcome 2\ntype x",
         [](Recorder& r) { r.TextsFrom["Welcome back"] = 30; },
         {"30: type x"}},
        {"each wait-until needs a line of its own",
         "wait-until Ready\ntype a\nwait-until Ready 1\ntype b",
         [](Recorder& r) {
             r.LogLines[3] = "Log: Ready";
             r.LogLines[50] = "Log: Ready again";
         },
         {"3: type a", "50: type b"}},
        {"wait-until times out",
         "type a\nwait-until Welcome 0.5\ntype b",
         [](Recorder& r) { r.TextsFrom["Goodbye"] = 0; },
         {"0: type a", "30: fail 2: no log line or visible text contained 'Welcome' within 0.5 s"}},
        {"wait-until with no time looks once",
         "wait-until Welcome 0",
         [](Recorder&) {},
         {"0: fail 1: no log line or visible text contained 'Welcome' within 0 s"}},
        {"wait-idle takes three idle frames in a row",
         "wait-idle\ntype x",
         [](Recorder& r) {
             r.IdleFrom = 5;
             r.BusyFrames = {7};
         },
         {"10: type x"}},
        {"wait-idle times out",
         "wait-idle 1",
         [](Recorder& r) { r.IdleFrom = 1000; },
         {"60: fail 1: still busy after 1 s"}},
        {"expect-text finds the text",
         "expect-text Welcome\ntype x",
         [](Recorder& r) { r.TextsFrom["Welcome back"] = 0; },
         {"0: type x"}},
        {"expect-text does not wait",
         "wait 2f\nexpect-text Welcome\ntype x",
         [](Recorder& r) { r.TextsFrom["Welcome back"] = 3; },
         {"2: fail 2: no visible text contains 'Welcome'"}},
    };
    for (const LookingCase& test : cases) {
        SCOPED_TRACE(test.Name);
        Recorder recorder;
        test.Arrange(recorder);
        Play(test.Script, recorder);
        EXPECT_EQ(recorder.Journal, test.Expected);
    }
}

} // namespace
