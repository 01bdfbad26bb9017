#pragma once

// Plays a Script into the player, one step before each frame. Waits count
// the frames and the seconds the player's clock reports, so a run on the
// fixed headless clock is repeatable. A tap presses in one frame and
// releases in the next; a drag presses, moves once a frame along the line
// and releases at its end. Commands that look for something (tap TARGET,
// wait-until, wait-idle) look once a frame until their timeout; one that
// fails, like expect-text finding no text, ends the script through Fail
// with the line's number. Main thread only.

#include "Platform/Player/Script.h"

#include <cstddef>
#include <filesystem>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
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

    // Where to tap the object `target` names (see Script.h), if one is there now.
    virtual std::optional<glm::vec2> FindTapTarget(std::string_view target) = 0;
    // True when a visible text contains `text`.
    virtual bool ShowsText(std::string_view text) = 0;
    // True when a log line written since the last line this answered true
    // for (since the start, the first time) contains `text`.
    virtual bool LogContains(std::string_view text) = 0;
    // True when no network exchange, image load or tween is running.
    virtual bool IsIdle() = 0;
    // The command on `line` failed; the run ends with an error.
    virtual void Fail(int line, const std::string& reason) = 0;
};

class ScriptRunner {
public:
    // `target` must outlive the runner.
    ScriptRunner(Script script, IScriptTarget& target);

    // Called before each frame with the seconds since the previous call (0
    // before the first frame); runs every command due now.
    void Advance(double elapsedSeconds);
    // True once every command has run (or `quit` did, or one failed).
    bool Finished() const { return _index >= _script.Commands().size(); }

    // Frames in a row wait-idle must see nothing running: work handed from
    // one thread to another shows as nothing running for an instant.
    static constexpr int IdleFrames = 3;

private:
    // Starts the command at _index; false when it takes more frames.
    bool Start();
    // Moves the running command on; false while it still runs.
    bool Continue(double elapsedSeconds);
    // Looks once for what a looking command waits for; true when found.
    bool Look(const ScriptCommand& command);
    // Ends the script with `reason` for the current command.
    void Fail(const std::string& reason);

    Script _script;
    IScriptTarget& _target;
    std::size_t _index = 0;
    bool _running = false;
    double _elapsed = 0;
    int _framesLeft = 0;
    // tap TARGET: where it pressed, once it found its object.
    std::optional<glm::vec2> _pressed;
    int _idleFrames = 0;
};

} // namespace Platform
