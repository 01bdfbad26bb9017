#pragma once

// Plays a Script into the player, one step before each frame. Waits count
// the frames and the seconds the player's clock reports, so a run on the
// fixed headless clock is repeatable. A tap presses in one frame and
// releases in the next; a drag presses, moves once a frame along the line
// and releases at its end. Main thread only.

#include "Platform/Player/Script.h"

#include <cstddef>
#include <filesystem>
#include <glm/vec2.hpp>
#include <string_view>

namespace Platform {

// What a script drives; points are in canvas units.
class IScriptTarget {
public:
    virtual ~IScriptTarget() = default;
    virtual void PointerDown(glm::vec2 canvasPoint) = 0;
    virtual void PointerMove(glm::vec2 canvasPoint) = 0;
    virtual void PointerUp(glm::vec2 canvasPoint) = 0;
    virtual void TypeText(std::string_view text) = 0;
    virtual void PressKey(InputKey key) = 0;
    virtual void TakeScreenshot(const std::filesystem::path& file) = 0;
    virtual void Quit() = 0;
};

class ScriptRunner {
public:
    // `target` must outlive the runner.
    ScriptRunner(Script script, IScriptTarget& target);

    // Called before each frame with the seconds since the previous call (0
    // before the first frame); runs every command due now.
    void Advance(double elapsedSeconds);
    // True once every command has run (or `quit` did).
    bool Finished() const { return _index >= _script.Commands().size(); }

private:
    // Starts the command at _index; false when it takes more frames.
    bool Start();
    // Moves the running command on; false while it still runs.
    bool Continue(double elapsedSeconds);

    Script _script;
    IScriptTarget& _target;
    std::size_t _index = 0;
    bool _running = false;
    double _elapsed = 0;
    int _framesLeft = 0;
};

} // namespace Platform
