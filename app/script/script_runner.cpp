/*
 * Reads a text script into commands and plays them into the running game as pointer and key input.
 * ParseScript checks the whole text first, so a faulty line is reported before anything is played.
 * On each frame BeforeFrame delivers one queued input step, or else honours a running wait, or
 * else runs further commands. Gestures queue their steps in pending_, waits set waitUntil_ or
 * until_, and the rest act at once. Failures are logged and remembered in ok_; of these only a
 * wait that times out ends the script early.
 */
#include "app/script/script_runner.h"

#include <sstream>

#include <algorithm>

#include "app/sim/move_finder.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/parse.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "game/game_state.h"
#include "game/level_manager.h"
#include "game/square.h"

namespace gemfall::app {

using engine::Vec2;

namespace {
struct Verb {
    const char* name;
    size_t args;
};
// The argument counts are exact and words are split at white space, so a path with a space in it
// counts as two arguments.
constexpr Verb kVerbs[] = {{"wait", 1},     {"waitfor", 1}, {"waitstate", 1}, {"waitidle", 0},
                           {"tap", 2},      {"drag", 4},    {"click", 1},     {"swap", 3},
                           {"bestswap", 0}, {"check", 2},   {"key", 1},       {"screenshot", 1},
                           {"quit", 0}};

// How long the waits for the game (waitfor, waitstate, waitidle; unscaled seconds) last before
// the script fails.
constexpr double kWaitLimit = 30;

bool IsNumber(const std::string& s) {
    double ignored;
    return engine::ParseDouble(s, ignored);
}

// Commands whose every argument is a number. swap is not among them, as its third is a direction;
// ParseScript checks it separately.
bool NumericVerb(const std::string& verb) {
    return verb == "wait" || verb == "tap" || verb == "drag";
}

// Where a click on the object at `path` lands: the centre of a UI element, or for an object of
// the scene (a marker of the level map) the point where the main camera shows it.
bool ClickPoint(engine::World& world, const std::string& path, Vec2& at) {
    engine::GameObject* o = world.Find(path);
    if (!o || !o->activeInHierarchy()) return false;
    if (auto* rect = o->GetComponent<engine::UIRect>()) {
        const engine::Rect r = rect->ScreenRect();
        at = {r.x + r.w / 2, r.y + r.h / 2};
    } else if (engine::Camera* cam = engine::MainCamera(world)) {
        at = cam->WorldToScreenPoint(o->position());
    } else {
        return false;
    }
    // The right and bottom edges are outside: in a window 800 wide, x may run from 0 to just under
    // 800. An object off screen makes click fail instead of pressing outside the window.
    return at.x >= 0 && at.y >= 0 && at.x < static_cast<float>(world.screenWidth) &&
           at.y < static_cast<float>(world.screenHeight);
}
}  // namespace

// Stops at the first fault and then returns no commands at all. An empty text gives an empty list,
// which is not an error.
std::optional<std::vector<ScriptCommand>> ParseScript(const std::string& text, std::string& error) {
    std::vector<ScriptCommand> out;
    std::istringstream in(text);
    std::string line;
    // Blank and comment lines are counted too, so the number in a message matches the script's own
    // lines.
    for (int n = 1; std::getline(in, line); ++n) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream words(line);
        ScriptCommand c;
        c.line = n;
        // A failed read means a blank line; otherwise verb has at least one character, so verb[0]
        // exists. Spaces before the # are allowed.
        if (!(words >> c.verb) || c.verb[0] == '#') continue;
        for (std::string a; words >> a;) c.args.push_back(a);
        const Verb* verb = nullptr;
        for (const Verb& v : kVerbs)
            if (c.verb == v.name) verb = &v;
        if (!verb) {
            error = "line " + std::to_string(n) + ": unknown command \"" + c.verb + "\"";
            return std::nullopt;
        }
        // Must come before the checks below, which index args without looking at its size.
        if (c.args.size() != verb->args) {
            error = "line " + std::to_string(n) + ": \"" + c.verb + "\" takes " +
                    std::to_string(verb->args) + " argument(s)";
            return std::nullopt;
        }
        if (c.verb == "swap" && (!IsNumber(c.args[0]) || !IsNumber(c.args[1]) ||
                                 (c.args[2] != "left" && c.args[2] != "right" &&
                                  c.args[2] != "up" && c.args[2] != "down"))) {
            error = "line " + std::to_string(n) + ": swap wants COL ROW left|right|up|down";
            return std::nullopt;
        }
        if (c.verb == "check" && c.args[1] != "active" && c.args[1] != "hidden") {
            error = "line " + std::to_string(n) + ": check wants PATH active|hidden";
            return std::nullopt;
        }
        GameState ignored;
        if (c.verb == "waitstate" && !ParseGameState(c.args[0], ignored)) {
            error = "line " + std::to_string(n) + ": unknown game state \"" + c.args[0] + "\"";
            return std::nullopt;
        }
        if (c.verb == "key" && engine::KeyFromName(c.args[0]) == engine::Key::Unknown) {
            error = "line " + std::to_string(n) + ": unknown key \"" + c.args[0] + "\"";
            return std::nullopt;
        }
        if (NumericVerb(c.verb))
            for (auto& a : c.args)
                if (!IsNumber(a)) {
                    error = "line " + std::to_string(n) + ": \"" + a + "\" is not a number";
                    return std::nullopt;
                }
        out.push_back(std::move(c));
    }
    return out;
}

ScriptRunner::ScriptRunner(std::vector<ScriptCommand> commands, Screenshot screenshot)
    : commands_(std::move(commands)), screenshot_(std::move(screenshot)) {}

// Press and release are separate steps, so the pointer stays down from one frame to the next.
void ScriptRunner::Tap(Vec2 p) {
    pending_.push_back([p](engine::World& w) { w.input().PressPointer(p); });
    pending_.push_back([p](engine::World& w) { w.input().ReleasePointer(p); });
}

void ScriptRunner::BeforeFrame(engine::World& world) {
    // Queued input goes first and uses up the frame, so a gesture is delivered whole before the
    // next command is looked at.
    if (!pending_.empty()) {
        Step step = std::move(pending_.front());
        pending_.erase(pending_.begin());
        step(world);
        return;
    }
    if (world.time().unscaledTime < waitUntil_) return;
    if (until_) {
        // The condition is tested before the deadline, so one that comes true on a late frame
        // still counts.
        if (!until_(world)) {
            if (world.time().unscaledTime < untilDeadline_) return;
            engine::log::Error(untilWhat_ + " did not happen within " +
                               std::to_string(static_cast<int>(kWaitLimit)) + " s; quitting");
            ok_ = false;
            next_ = commands_.size();  // the rest of the script assumes what did not happen
            world.RequestQuit();
        }
        // Reached on success and on timeout alike; without it finished() would stay false after a
        // timeout.
        until_ = nullptr;
    }
    // Several commands can run in one frame, such as one check after another; the loop stops once
    // a command queues input or starts a wait.
    while (next_ < commands_.size() && pending_.empty() && !until_ &&
           world.time().unscaledTime >= waitUntil_)
        Run(commands_[next_++], world);
    // Delivers the first step of the new input in this same frame. The nested call finds pending_
    // filled and returns right after that step, so it goes only one level deep.
    if (!pending_.empty()) BeforeFrame(world);
}

void ScriptRunner::WaitUntil(engine::World& world, const ScriptCommand& c) {
    // waitidle has no arguments, so args[0] would be out of range for it.
    const std::string what = c.args.empty() ? std::string() : c.args[0];
    if (c.verb == "waitfor") {
        // The object is looked up again on every test, so it may be created while the script
        // waits.
        until_ = [what](engine::World& w) {
            engine::GameObject* o = w.Find(what);
            return o && o->activeInHierarchy();
        };
        untilWhat_ = "script line " + std::to_string(c.line) + ": \"" + what + "\" showing";
    } else if (c.verb == "waitidle") {
        until_ = [](engine::World&) {
            LevelManager* lm = LevelManager::THIS();
            // The same three conditions MoveDriver requires before it starts a swap.
            return lm && lm->gameStatus() == GameState::Playing && !lm->dragBlocked &&
                   !lm->turnRunning;
        };
        untilWhat_ = "script line " + std::to_string(c.line) + ": a board ready for a swap";
    } else {
        GameState state = GameState::Map;
        ParseGameState(what, state);
        until_ = [state](engine::World&) {
            LevelManager* lm = LevelManager::THIS();
            return lm && lm->gameStatus() == state;
        };
        untilWhat_ = "script line " + std::to_string(c.line) + ": the state " + what;
    }
    // Measured in unscaled time, so a paused game still reaches the deadline.
    untilDeadline_ = world.time().unscaledTime + kWaitLimit;
}

void ScriptRunner::Run(const ScriptCommand& c, engine::World& world) {
    auto num = [&](size_t i) { return static_cast<float>(std::stod(c.args[i])); };
    const std::string where = "script line " + std::to_string(c.line) + ": ";
    if (c.verb == "wait") {
        // The loop in BeforeFrame stops on this until the time is reached; with wait 0 it already
        // is, and the next command runs in the same frame.
        waitUntil_ = world.time().unscaledTime + num(0);
    } else if (c.verb == "waitfor" || c.verb == "waitstate" || c.verb == "waitidle") {
        WaitUntil(world, c);
    } else if (c.verb == "tap") {
        Tap({num(0), num(1)});
    } else if (c.verb == "drag") {
        const Vec2 a{num(0), num(1)}, b{num(2), num(3)};
        constexpr int kSteps = 8;
        pending_.push_back([a](engine::World& w) { w.input().PressPointer(a); });
        for (int i = 1; i <= kSteps; ++i) {
            // Evenly spaced points that end on b: from 0 to 80 the moves are at 10, 20 and so on
            // up to 80. With press and release the drag takes ten frames.
            const Vec2 p = a + (b - a) * (static_cast<float>(i) / kSteps);
            pending_.push_back([p](engine::World& w) { w.input().MovePointer(p); });
        }
        pending_.push_back([b](engine::World& w) { w.input().ReleasePointer(b); });
    } else if (c.verb == "click") {
        Vec2 at;
        if (!ClickPoint(world, c.args[0], at)) {
            engine::log::Error(where + "no active object \"" + c.args[0] + "\" on screen");
            ok_ = false;
            return;
        }
        Tap(at);
    } else if (c.verb == "swap") {
        LevelManager* lm = LevelManager::THIS();
        engine::Camera* cam = engine::MainCamera(world);
        if (!lm || !cam || !lm->GameField ||
            !lm->GetSquare(std::stoi(c.args[0]), std::stoi(c.args[1]))) {
            engine::log::Error(where + "no board cell " + c.args[0] + "," + c.args[1]);
            ok_ = false;
            return;
        }
        const std::string& d = c.args[2];
        // Half a cell in the given direction; rows grow downwards, so up is negative.
        const Vec2 dir = d == "left"    ? Vec2{-0.5f, 0}
                         : d == "right" ? Vec2{0.5f, 0}
                         : d == "up"    ? Vec2{0, -0.5f}
                                        : Vec2{0, 0.5f};
        const float col = std::stof(c.args[0]), row = std::stof(c.args[1]);
        const Vec2 from = lm->CellScreenPoint(col, row),
                   to = lm->CellScreenPoint(col + dir.x, row + dir.y);
        pending_.push_back([from](engine::World& w) { w.input().PressPointer(from); });
        pending_.push_back([to](engine::World& w) { w.input().MovePointer(to); });
        pending_.push_back([to](engine::World& w) { w.input().ReleasePointer(to); });
    } else if (c.verb == "bestswap") {
        LevelManager* lm = LevelManager::THIS();
        const auto moves = lm ? LegalMoves(*lm) : std::vector<CandidateMove>{};
        if (moves.empty()) {
            engine::log::Error(where + "no legal swap on the board");
            ok_ = false;
            return;
        }
        // max_element keeps the first of equal values, so ties go to the earliest move in the
        // list.
        const CandidateMove& best = *std::max_element(
            moves.begin(), moves.end(),
            [](const CandidateMove& a, const CandidateMove& b) { return a.Value() < b.Value(); });
        // Any direction other than "right" is taken as down. These two reach every pair of
        // neighbours, as a move left or up is the same swap seen from the other cell.
        const Vec2 dir = best.dir == "right" ? Vec2{0.5f, 0} : Vec2{0, 0.5f};
        const Vec2 from =
            lm->CellScreenPoint(static_cast<float>(best.col), static_cast<float>(best.row));
        const Vec2 to = lm->CellScreenPoint(best.col + dir.x, best.row + dir.y);
        pending_.push_back([from](engine::World& w) { w.input().PressPointer(from); });
        pending_.push_back([to](engine::World& w) { w.input().MovePointer(to); });
        pending_.push_back([to](engine::World& w) { w.input().ReleasePointer(to); });
    } else if (c.verb == "check") {
        engine::GameObject* o = world.Find(c.args[0]);
        // A missing object counts as not active, so "check PATH hidden" passes for it; the message
        // below still tells hidden and missing apart.
        const bool active = o && o->activeInHierarchy();
        if (active != (c.args[1] == "active")) {
            engine::log::Error(where + "\"" + c.args[0] + "\" is " +
                               (o ? (active ? "active" : "hidden") : "missing") + ", not " +
                               c.args[1]);
            ok_ = false;
        }
    } else if (c.verb == "key") {
        const engine::Key k = engine::KeyFromName(c.args[0]);
        pending_.push_back([k](engine::World& w) { w.input().PressKey(k); });
        pending_.push_back([k](engine::World& w) { w.input().ReleaseKey(k); });
    } else if (c.verb == "screenshot") {
        if (!screenshot_ || !screenshot_(c.args[0])) {
            engine::log::Error(where + "could not save " + c.args[0]);
            ok_ = false;
        }
    } else if (c.verb == "quit") {
        world.RequestQuit();
    }
}

}  // namespace gemfall::app
