#pragma once

// Scripted input for the player, one command a line, coordinates in canvas
// units (origin at the canvas's bottom-left corner, y up, 1080 × 2400):
//
//   wait 1.5s                  wait 30f
//   tap X Y                    drag X1 Y1 X2 Y2 SECONDS
//   tap TARGET                 type TEXT
//   key NAME                   screenshot FILE
//   wait-until TEXT [SECONDS]  wait-idle [SECONDS]
//   expect-text TEXT           quit
//
// `#` starts a comment (outside `type`'s text, where it is typed); blank
// lines are skipped. The TEXT of tap, wait-until and expect-text may be put
// in double quotes, to hold a '#', to start with a digit (tap) or to end in
// a number (wait-until, where an unquoted last word that is a number, with
// or without an `s`, is the timeout). Key names: backspace, delete, left,
// right, home, end, return (or enter), paste. A value type.

#include "Platform/UI/InputField.h"

#include <filesystem>
#include <glm/vec2.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

enum class ScriptCommandKind {
    WaitSeconds,
    WaitFrames,
    Tap,
    TapTarget,
    Drag,
    Type,
    Key,
    Screenshot,
    WaitUntil,
    WaitIdle,
    ExpectText,
    Quit
};

// How long tap TARGET looks for its object, and the default timeouts of
// wait-until and wait-idle.
inline constexpr double TapTargetSeconds = 5;
inline constexpr double DefaultWaitSeconds = 10;

struct ScriptCommand {
    ScriptCommandKind Kind = ScriptCommandKind::Quit;
    // 1-based line of the script.
    int Line = 0;
    // A wait's or drag's duration; the timeout of the commands that look for something.
    double Seconds = 0;
    int Frames = 0;
    glm::vec2 From{0.0f};
    glm::vec2 To{0.0f};
    // What type types, tap TARGET looks for and wait-until or expect-text expect.
    std::string Text;
    InputKey Key = InputKey::Return;
    std::filesystem::path File;
};

class Script {
public:
    // Throws FormatException "line N: <reason>" for the first bad line.
    static Script Parse(std::string_view text);
    // Reads and parses the file; throws IOException naming it when it
    // cannot be read, FormatException (prefixed with the file) for a bad line.
    static Script Load(const std::filesystem::path& path);

    const std::vector<ScriptCommand>& Commands() const { return _commands; }

private:
    std::vector<ScriptCommand> _commands;
};

} // namespace Platform
