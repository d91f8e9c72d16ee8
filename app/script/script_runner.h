#pragma once
// Scripted input for the real window: one command per line, played into the running game.
//   wait SECONDS            let the game run (unscaled seconds, so a paused game still advances)
//   waitfor PATH            let the game run until the object at PATH is active (a popup shows)
//   waitstate STATE         let the game run until the level is in this state (Playing, Map...)
//   waitidle                let the game run until the board takes a swap (playing, nothing moving)
//                           (the three fail the script and quit the game after 30 s)
//   tap X Y                 press and release at window pixels
//   drag X1 Y1 X2 Y2        press, move over a few frames, release
//   click PATH              tap the UI element at this object path (its centre), or the
//                           scene object there where the main camera shows it (map markers)
//   swap COL ROW DIR        drag the board piece at COL ROW half a cell left/right/up/down
//   bestswap                make the swap that makes the most at once (tests that must win)
//   check PATH active|hidden  the object at PATH is showing, or hidden or missing; the script
//                           fails (and goes on) when it is not
//   key NAME                press and release a key (Escape is the back key)
//   screenshot FILE.png     save what is on screen
//   quit                    close the game
// Blank lines and lines starting with # are ignored.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {
class World;
}

namespace gemfall::app {

struct ScriptCommand {
    int line = 0;
    std::string verb;
    std::vector<std::string> args;
};

// Parses a script; on an error returns nullopt with `error` naming the line.
std::optional<std::vector<ScriptCommand>> ParseScript(const std::string& text, std::string& error);

class ScriptRunner {
public:
    using Screenshot = std::function<bool(const std::string& path)>;
    ScriptRunner(std::vector<ScriptCommand> commands, Screenshot screenshot);

    // Called before every frame; feeds input for this frame.
    void BeforeFrame(engine::World& world);
    bool finished() const { return next_ >= commands_.size() && pending_.empty() && !until_; }
    // False once a command failed (a click on a missing object, a screenshot that failed).
    bool ok() const { return ok_; }

private:
    using Step = std::function<void(engine::World&)>;
    void Run(const ScriptCommand& c, engine::World& world);
    void Tap(engine::Vec2 p);
    void WaitUntil(engine::World& world, const ScriptCommand& c);

    std::vector<ScriptCommand> commands_;
    Screenshot screenshot_;
    size_t next_ = 0;
    double waitUntil_ = -1;
    std::function<bool(engine::World&)> until_;  // waitfor / waitstate: the condition awaited
    double untilDeadline_ = 0;
    std::string untilWhat_;
    std::vector<Step> pending_;  // input for the coming frames, one step per frame
    bool ok_ = true;
};

}  // namespace gemfall::app
