/*
 * Plays a script against its target, one step for each call of Advance. Advance first moves on the
 * command left running, then starts the ones after it until one needs more frames, so several
 * instant commands can run before the same frame. Start begins a command, Look polls for what it
 * waits for, and Continue carries it on and steps _index past it when it ends. Quitting and
 * failing set _index to the last command, so that the usual step to the next one ends the script.
 */
#include "Platform/Player/ScriptRunner.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace Platform {

namespace {

// Sums of frame deltas (1/60 each) fall short of whole seconds by rounding.
constexpr double TimeTolerance = 1e-9;

std::string SecondsText(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g s", seconds);
    return text;
}

// Why a looking command failed once its time ran out.
std::string TimeoutReason(const ScriptCommand& command) {
    switch (command.Kind) {
    case ScriptCommandKind::TapTarget:
        return "nothing to tap is named or shows '" + command.Text + "' (looked for " +
               SecondsText(command.Seconds) + ")";
    case ScriptCommandKind::WaitUntil:
        return "no log line or visible text contained '" + command.Text + "' within " +
               SecondsText(command.Seconds);
    default:
        return "still busy after " + SecondsText(command.Seconds);
    }
}

} // namespace

ScriptRunner::ScriptRunner(Script script, IScriptTarget& target)
    : _script(std::move(script)), _target(target) {}

// A command that ends leaves its surplus time behind: the next one starts from zero elapsed
// seconds. Clearing _running also keeps a call after the last command from reaching Continue,
// which would read past the end of the list.
void ScriptRunner::Advance(double elapsedSeconds) {
    if (_running && !Continue(elapsedSeconds)) {
        return;
    }
    _running = false;
    while (!Finished()) {
        if (!Start()) {
            _running = true;
            return;
        }
        ++_index;
    }
}

bool ScriptRunner::Start() {
    const ScriptCommand& command = _script.Commands()[_index];
    _elapsed = 0;
    _pressed.reset();
    _idleFrames = 0;
    switch (command.Kind) {
    case ScriptCommandKind::WaitSeconds:
        return command.Seconds <= TimeTolerance;
    case ScriptCommandKind::WaitFrames:
        // 'wait 2f' returns false here, counts down to 1 on the next Advance and to 0 on the one
        // after, where the following command starts.
        _framesLeft = command.Frames;
        return _framesLeft == 0;
    case ScriptCommandKind::Tap:
    case ScriptCommandKind::Drag:
        _target.PointerDown(command.From);
        return false;
    case ScriptCommandKind::TapTarget:
    case ScriptCommandKind::WaitUntil:
    case ScriptCommandKind::WaitIdle:
        if (Look(command)) {
            // A found tap target still has its release to come.
            return command.Kind != ScriptCommandKind::TapTarget;
        }
        if (command.Seconds <= TimeTolerance) {
            Fail(TimeoutReason(command));
            return true;
        }
        return false;
    case ScriptCommandKind::ExpectText:
        if (!_target.ShowsText(command.Text)) {
            Fail("no visible text contains '" + command.Text + "'");
        }
        return true;
    case ScriptCommandKind::Type:
        _target.TypeText(command.Text);
        return true;
    case ScriptCommandKind::Key:
        _target.PressKey(command.Key);
        return true;
    case ScriptCommandKind::Screenshot:
        _target.TakeScreenshot(command.File);
        return true;
    case ScriptCommandKind::Quit:
        _target.Quit();
        // With 5 commands and quit at index 1, _index becomes 4 here and 5 in Advance, which is
        // what Finished tests for.
        _index = _script.Commands().size() - 1;
        return true;
    }
    return true;
}

bool ScriptRunner::Look(const ScriptCommand& command) {
    switch (command.Kind) {
    case ScriptCommandKind::TapTarget:
        _pressed = _target.FindTapTarget(command.Text);
        if (_pressed) {
            _target.PointerDown(*_pressed);
        }
        return _pressed.has_value();
    case ScriptCommandKind::WaitUntil:
        // Both are asked, so a log line that came with the text is used up.
        return _target.LogContains(command.Text) | _target.ShowsText(command.Text);
    case ScriptCommandKind::WaitIdle:
        _idleFrames = _target.IsIdle() ? _idleFrames + 1 : 0;
        return _idleFrames >= IdleFrames;
    default:
        return true;
    }
}

// Reads the line number before moving _index. The caller must still step _index once, as Advance
// does after Start and Continue does at its end.
void ScriptRunner::Fail(const std::string& reason) {
    _target.Fail(_script.Commands()[_index].Line, reason);
    _index = _script.Commands().size() - 1;
}

bool ScriptRunner::Continue(double elapsedSeconds) {
    const ScriptCommand& command = _script.Commands()[_index];
    _elapsed += elapsedSeconds;
    switch (command.Kind) {
    case ScriptCommandKind::WaitSeconds:
        if (_elapsed + TimeTolerance < command.Seconds) {
            return false;
        }
        break;
    case ScriptCommandKind::WaitFrames:
        if (--_framesLeft > 0) {
            return false;
        }
        break;
    case ScriptCommandKind::Tap:
        _target.PointerUp(command.From);
        break;
    case ScriptCommandKind::TapTarget:
    case ScriptCommandKind::WaitUntil:
    case ScriptCommandKind::WaitIdle:
        // The press went out on an earlier call, so this one releases at the same point, before
        // the timeout is looked at: a target found at the last moment is still tapped.
        if (_pressed) {
            _target.PointerUp(*_pressed);
            break;
        }
        if (Look(command)) {
            if (command.Kind == ScriptCommandKind::TapTarget) {
                return false;
            }
            break;
        }
        if (_elapsed + TimeTolerance >= command.Seconds) {
            Fail(TimeoutReason(command));
            break;
        }
        return false;
    case ScriptCommandKind::Drag: {
        // Half a second into a 2 second drag from x 100 to x 300 gives progress 0.25 and x 150. A
        // duration of zero skips the division and goes straight to the end.
        const double progress = command.Seconds > TimeTolerance
                                    ? std::min(1.0, (_elapsed + TimeTolerance) / command.Seconds)
                                    : 1.0;
        const glm::vec2 point = command.From + (command.To - command.From) * static_cast<float>(progress);
        // The last move uses To itself, not the interpolated point, so rounding cannot leave it
        // off the end.
        _target.PointerMove(progress >= 1.0 ? command.To : point);
        if (progress < 1.0) {
            return false;
        }
        _target.PointerUp(command.To);
        break;
    }
    default:
        break;
    }
    ++_index;
    return true;
}

} // namespace Platform
