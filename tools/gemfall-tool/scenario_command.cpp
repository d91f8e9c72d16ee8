/*
 * Runs one scenario file and hands back its result as the exit status. The file is read whole into
 * memory, the engine's log is quietened, and RunScenario writes the trace directly to standard
 * output. Complaints go to standard error, so the trace can be piped into another program.
 * Everything about the script's syntax is left to RunScenario.
 */
#include "tools/gemfall-tool/scenario_command.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "app/scenario/scenario.h"
#include "engine/log.h"

namespace gemfall::tool {

namespace {
constexpr const char* kHelp = R"(usage: gemfall-tool scenario FILE

Runs a scripted board headless on virtual time and prints the trace of game events (one JSON
object per line), then one last line {"ev":"final", "board", "cells", "Score", "Limit",
"moveID", "state", "targetBlocks", "stars", "ingrCountTarget", "tip"}; "tip" is the
move the hint search found ({"col","row","dir"}) or null.

The file:
  # comment
  level
  <the lines of a level file>
  end
  seed 7
  board
  <one line per board row, one token per cell>
  end
  swap COL ROW left|right|up|down     a press, a drag of half a cell, a release
  tap COL ROW                         a press and release on a piece
  limit N                             set the moves or seconds left
  expect-state NAME                   stop with exit status 1 unless the game is in state NAME
  wait SECONDS                        let the game run
  settle                              run until the turn is over (at most 120 s)

Board tokens: . no piece; 0-5 a colour; a colour followed by h, v or p (horizontal striped,
vertical striped, package); B colour bomb; I1, I2 ingredients. The level starts as in play, then
the board replaces every piece exactly.

Exit status: 0 ran, 1 an expectation failed, 2 usage error or a bad file.
)";
}  // namespace

int RunScenarioCommand(std::span<const std::string_view> args) {
    // Recognised only as the sole argument: "FILE --help" falls through to the usage error below.
    if (args.size() == 1 && args[0] == "--help") {
        std::cout << kHelp;
        return 0;
    }
    if (args.size() != 1) {
        std::cerr << "usage: gemfall-tool scenario FILE (see --help)\n";
        return 2;
    }
    const std::string path(args[0]);
    // Opened as binary so that line endings reach the scenario parser unchanged.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << "gemfall-tool: cannot read " << path << "\n";
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    // Must come before the run, since it affects only what is logged afterwards.
    engine::log::SetQuiet(true);
    const app::ScenarioResult r = app::RunScenario(text.str(), std::cout);
    // The script's path is put in front of the message, because the result carries only the error
    // itself. The status is passed on unchanged.
    if (r.exitCode != 0) std::cerr << path << ": " << r.error << "\n";
    return r.exitCode;
}

}  // namespace gemfall::tool
