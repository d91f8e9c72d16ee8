/*
 * Plays a scripted board without a window and writes what happened as JSON lines. Parse turns the
 * whole text into a Scenario first, so a malformed file is refused before a game exists.
 * RunScenario then starts a headless game that traces to the same stream as the final line,
 * selects the scenario's level in place of level 1, lays out the exact board if there is one and
 * performs the actions in order. The level must be overridden before it is selected, and the board
 * is replaced only once the level is in play.
 */
#include "app/scenario/scenario.h"

#include <sstream>
#include <vector>

#include "app/scenes/headless_game.h"
#include "engine/headless/headless.h"
#include "engine/log.h"
#include "engine/parse.h"
#include "engine/prefs.h"
#include "engine/resources.h"
#include "engine/sprite.h"
#include "engine/trace.h"
#include "engine/world.h"
#include "game/ai.h"
#include "game/board_setup.h"
#include "game/item.h"
#include "game/level_manager.h"
#include "game/square.h"

namespace gemfall::app {

namespace {

using engine::ParseInt;

struct Action {
    int line;
    std::string verb;
    std::vector<std::string> args;
};

// Level, seed and board apply to the whole run wherever they stand in the file; the actions keep
// their order. The fixed default seed lets a scenario without a seed line repeat itself. hasBoard
// tells an empty board block, which still goes to ReplaceBoard, from no block at all.
struct Scenario {
    std::string level;
    uint64_t seed = 1;
    std::vector<std::string> board;
    bool hasBoard = false;
    std::vector<Action> actions;
};

std::string At(int line, const std::string& message) {
    return "line " + std::to_string(line) + ": " + message;
}

bool ParseSeconds(const std::string& s, double& out) {
    return engine::ParseDouble(s, out) && out >= 0;
}

// Reads line by line, with block saying whether a line is a command or raw text for the open
// block. It stops at the first error and leaves sc partly filled, so sc is usable only after true.
bool Parse(const std::string& text, Scenario& sc, std::string& error) {
    std::istringstream in(text);
    std::string raw;
    int n = 0;
    enum class Block { None, Level, Board } block = Block::None;
    int blockStart = 0;
    bool hasLevel = false;
    while (std::getline(in, raw)) {
        ++n;
        std::string line = raw;
        // getline leaves the carriage return of a Windows line ending in place; without this step
        // such an "end" would not close its block.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Level lines are kept as they are, including blank ones and those starting with #; only a
        // line that is exactly "end" closes the block. A second level block adds to the first.
        if (block == Block::Level) {
            if (line == "end")
                block = Block::None;
            else
                sc.level += line + "\n";
            continue;
        }
        if (block == Block::Board) {
            if (line == "end")
                block = Block::None;
            else if (line.find_first_not_of(" \t") != std::string::npos)
                sc.board.push_back(line);
            continue;
        }
        std::istringstream words(line);
        std::string verb;
        if (!(words >> verb) || verb[0] == '#') continue;
        std::vector<std::string> args;
        for (std::string a; words >> a;) args.push_back(a);
        // The count must match exactly, and a comment is recognised only at the start of a line:
        // "seed 7 # lucky" has three arguments and is refused.
        auto need = [&](size_t count) {
            if (args.size() == count) return true;
            error = At(n, "\"" + verb + "\" takes " + std::to_string(count) + " argument(s)");
            return false;
        };
        if (verb == "level") {
            if (!need(0)) return false;
            block = Block::Level;
            blockStart = n;
            hasLevel = true;
        } else if (verb == "board") {
            if (!need(0)) return false;
            block = Block::Board;
            blockStart = n;
            sc.hasBoard = true;
        } else if (verb == "seed") {
            long long v;
            if (!need(1)) return false;
            if (!ParseInt(args[0], v) || v < 0)
                return error = At(n, "seed wants a whole number"), false;
            sc.seed = static_cast<uint64_t>(v);
        } else if (verb == "swap") {
            long long c, r;
            if (!need(3)) return false;
            if (!ParseInt(args[0], c) || !ParseInt(args[1], r))
                return error = At(n, "swap wants COL ROW DIR"), false;
            // RunScenario relies on this check: it tests for left, right and up and takes anything
            // else as down.
            if (args[2] != "left" && args[2] != "right" && args[2] != "up" && args[2] != "down")
                return error = At(n, "direction must be left, right, up or down"), false;
            sc.actions.push_back({n, verb, args});
        } else if (verb == "wait") {
            double s;
            if (!need(1)) return false;
            if (!ParseSeconds(args[0], s)) return error = At(n, "wait wants seconds"), false;
            sc.actions.push_back({n, verb, args});
        } else if (verb == "settle") {
            if (!need(0)) return false;
            sc.actions.push_back({n, verb, args});
        } else if (verb == "tap") {
            long long c, r;
            if (!need(2)) return false;
            if (!ParseInt(args[0], c) || !ParseInt(args[1], r))
                return error = At(n, "tap wants COL ROW"), false;
            sc.actions.push_back({n, verb, args});
        } else if (verb == "limit") {
            long long v;
            if (!need(1)) return false;
            if (!ParseInt(args[0], v)) return error = At(n, "limit wants a whole number"), false;
            sc.actions.push_back({n, verb, args});
        } else if (verb == "expect-state") {
            GameState st;
            if (!need(1)) return false;
            // A misspelt state is caught here as a wrong file, status 2, so it cannot pass for a
            // failed expectation, status 1.
            if (!ParseGameState(args[0], st))
                return error = At(n, "no game state named \"" + args[0] + "\""), false;
            sc.actions.push_back({n, verb, args});
        } else {
            error = At(n, "unknown command \"" + verb + "\"");
            return false;
        }
    }
    if (block != Block::None) return error = At(blockStart, "block has no \"end\""), false;
    if (!hasLevel) return error = "the scenario has no level", false;
    return true;
}

// Writes one cell in the tokens of a board block: a horizontally striped piece of colour 3 gives
// "3h", a package of that colour "3p". A type with no case here is written as its colour alone.
std::string Token(const Item* p) {
    if (!p) return ".";
    switch (p->currentType) {
        case ItemsTypes::BOMB:
            return "B";
        case ItemsTypes::INGREDIENT:
            return "I" + std::to_string(p->color() - kIngredientColorBase);
        case ItemsTypes::HORIZONTAL_STRIPPED:
            return std::to_string(p->color()) + "h";
        case ItemsTypes::VERTICAL_STRIPPED:
            return std::to_string(p->color()) + "v";
        case ItemsTypes::PACKAGE:
            return std::to_string(p->color()) + "p";
        default:
            return std::to_string(p->color());
    }
}

// The move the hint search found, or null.
std::string TipJson() {
    AI* ai = AI::THIS();
    int col, row;
    engine::Vec2 dir;
    if (!ai || !ai->HintedMove(col, row, dir)) return "null";
    // Only the sign of dir counts, and x is tested before y. Positive y is down because row
    // numbers grow downwards, which matches the offsets RunScenario uses for a swap.
    const char* name = dir.x > 0 ? "right" : dir.x < 0 ? "left" : dir.y > 0 ? "down" : "up";
    return "{\"col\":" + std::to_string(col) + ",\"row\":" + std::to_string(row) + ",\"dir\":\"" +
           name + "\"}";
}

// Builds the closing JSON object by hand. board has one string per row, such as "0 1h . B", and
// cells one array of square types per row. A missing square still fills its place, as "." in the
// first and "NONE" in the second, so columns stay aligned.
void FinalLine(engine::World& w, LevelManager& lm, std::ostream& out) {
    std::string s = "{\"ev\":\"final\",\"board\":[";
    for (int r = 0; r < lm.maxRows; ++r) {
        std::string row;
        for (int c = 0; c < lm.maxCols; ++c) {
            Square* sq = lm.GetSquare(c, r);
            row += (c ? " " : "") + Token(sq ? sq->item.get() : nullptr);
        }
        if (r) s += ",";
        engine::Trace::AppendJsonString(s, row);
    }
    s += "],\"cells\":[";
    for (int r = 0; r < lm.maxRows; ++r) {
        s += r ? ",[" : "[";
        for (int c = 0; c < lm.maxCols; ++c) {
            Square* sq = lm.GetSquare(c, r);
            if (c) s += ",";
            engine::Trace::AppendJsonString(s, sq ? Name(sq->type) : "NONE");
        }
        s += "]";
    }
    s += "],\"Score\":" + std::to_string(LevelManager::Score()) +
         ",\"Limit\":" + std::to_string(lm.Limit) + ",\"moveID\":" + std::to_string(lm.moveID) +
         ",\"state\":\"" + Name(lm.gameStatus()) +
         "\",\"targetBlocks\":" + std::to_string(lm.TargetBlocks()) +
         ",\"stars\":" + std::to_string(lm.stars) + ",\"ingrCountTarget\":[" +
         std::to_string(lm.ingrCountTarget[0]) + "," + std::to_string(lm.ingrCountTarget[1]) +
         "],\"tip\":" + TipJson() + ",\"t\":";
    char t[32];
    std::snprintf(t, sizeof t, "%.4f", w.time().time);
    s += t;
    s += "}";
    out << s << "\n";
}

}  // namespace

ScenarioResult RunScenario(const std::string& text, std::ostream& out) {
    Scenario sc;
    ScenarioResult result;
    if (!Parse(text, sc, result.error)) {
        result.exitCode = 2;
        return result;
    }
    HeadlessGame game(sc.seed, [&out](const std::string& line) { out << line << "\n"; });
    engine::World& w = game.world();
    LevelManager& lm = game.level();
    w.resources().Override("Levels/1", sc.level);
    if (!game.SelectLevel(1)) {
        result.exitCode = 2;
        result.error = "level: " + lm.lastLoadResult().Describe();
        return result;
    }
    if (!game.WaitForPlay()) {
        result.exitCode = 2;
        result.error = "the level did not reach play";
        return result;
    }
    if (sc.hasBoard) {
        std::string error;
        if (!ReplaceBoard(lm, sc.board, error)) {
            result.exitCode = 2;
            result.error = "board: " + error;
            return result;
        }
    }

    for (const Action& a : sc.actions) {
        if (a.verb == "swap") {
            const int col = std::stoi(a.args[0]), row = std::stoi(a.args[1]);
            const engine::Vec2 dir = a.args[2] == "left"    ? engine::Vec2{-0.5f, 0}
                                     : a.args[2] == "right" ? engine::Vec2{0.5f, 0}
                                     : a.args[2] == "up"    ? engine::Vec2{0, -0.5f}
                                                            : engine::Vec2{0, 0.5f};
            const engine::Vec2 from = lm.CellScreenPoint(col, row);
            // The drag goes half a cell in the chosen direction: "swap 3 4 right" presses at the
            // point of (3, 4) and moves to that of (3.5, 4).
            const engine::Vec2 to = lm.CellScreenPoint(col + dir.x, row + dir.y);
            // A frame runs after each input so that the game meets press, drag and release one at
            // a time. The outcome is not awaited, so a settle has to follow if the next action
            // needs a board at rest.
            w.input().PressPointer(from);
            engine::StepFrames(w, 1);
            w.input().MovePointer(to);
            engine::StepFrames(w, 1);
            w.input().ReleasePointer(to);
            engine::StepFrames(w, 1);
        } else if (a.verb == "wait") {
            engine::RunFor(w, std::stod(a.args[0]));
        } else if (a.verb == "tap") {
            const engine::Vec2 p = lm.CellScreenPoint(std::stof(a.args[0]), std::stof(a.args[1]));
            w.input().PressPointer(p);
            engine::StepFrames(w, 1);
            w.input().ReleasePointer(p);
            engine::StepFrames(w, 1);
        } else if (a.verb == "limit") {
            lm.Limit = std::stoi(a.args[0]);
        } else if (a.verb == "expect-state") {
            if (Name(lm.gameStatus()) != a.args[0]) {
                // The final line is written on failure too, so the output shows the board that
                // missed the expectation.
                FinalLine(w, lm, out);
                result.exitCode = 1;
                result.error = At(a.line, std::string("expected state ") + a.args[0] +
                                              ", the game is in " + Name(lm.gameStatus()));
                return result;
            }
        } else if (a.verb == "settle") {
            // Bounds the wait at 120 seconds of game time: started at 3, it gives up at 123.
            // Giving up is not an error; the next action simply follows.
            const double end = w.time().time + 120;
            // One frame runs before the flags are looked at, so that a turn begun by the preceding
            // input has a chance to set them.
            engine::StepFrames(w, 1);
            while (w.time().time < end && lm.gameStatus() == GameState::Playing &&
                   (lm.turnRunning || lm.dragBlocked))
                engine::StepFrames(w, 1);
        }
    }
    FinalLine(w, lm, out);
    return result;
}

}  // namespace gemfall::app
