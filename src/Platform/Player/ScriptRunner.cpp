#include "Platform/Player/ScriptRunner.h"

#include <algorithm>
#include <utility>

namespace Platform {

namespace {
// Sums of frame deltas (1/60 each) fall short of whole seconds by rounding.
constexpr double TimeTolerance = 1e-9;
} // namespace

ScriptRunner::ScriptRunner(Script script, IScriptTarget& target)
    : _script(std::move(script)), _target(target) {}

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
    switch (command.Kind) {
    case ScriptCommandKind::WaitSeconds:
        return command.Seconds <= TimeTolerance;
    case ScriptCommandKind::WaitFrames:
        _framesLeft = command.Frames;
        return _framesLeft == 0;
    case ScriptCommandKind::Tap:
    case ScriptCommandKind::Drag:
        _target.PointerDown(command.From);
        return false;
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
        _index = _script.Commands().size() - 1;
        return true;
    }
    return true;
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
    case ScriptCommandKind::Drag: {
        const double progress = command.Seconds > TimeTolerance
                                    ? std::min(1.0, (_elapsed + TimeTolerance) / command.Seconds)
                                    : 1.0;
        const glm::vec2 point = command.From + (command.To - command.From) * static_cast<float>(progress);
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
