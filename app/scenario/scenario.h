#pragma once
// Scripted boards, run headless on virtual time: a level, a seed, an exact board and a list of
// actions, played through the real input path. The output is the trace of game events followed
// by one "final" line with the board and the counters. The file format:
//
//   # comment
//   level
//   <the lines of a level file>
//   end
//   seed 7
//   board
//   <one line per board row, one token per cell>
//   end
//   swap COL ROW left|right|up|down
//   tap COL ROW             a press and release on a piece (armed tools act on it)
//   limit N                 sets the moves or seconds left
//   expect-state NAME       stops with exit status 1 when the game is in another state
//   wait SECONDS
//   settle
//
// Board tokens: "." no piece; a colour digit 0-5; a colour digit followed by h (horizontal
// striped), v (vertical striped) or p (package); B colour bomb; I1, I2 ingredients.
#include <ostream>
#include <string>

namespace gemfall::app {

struct ScenarioResult {
    int exitCode = 0;   // 0 ran, 1 an expectation failed, 2 the file is wrong
    std::string error;  // "line N: message" for 1 and 2
};

ScenarioResult RunScenario(const std::string& text, std::ostream& out);

}  // namespace gemfall::app
