#pragma once
// Puts an exact board on a started level: tests and scripted scenarios describe the pieces they
// need instead of hoping the fill deals them.
#include <string>
#include <vector>

namespace gemfall {

class LevelManager;

// Replaces every piece of the level with the pieces the rows describe, one row per board row and
// one whitespace-separated token per cell:
//   .          no piece
//   0-5        a plain piece of that colour
//   0h 0v 0p   a horizontal striped, vertical striped or package piece of that colour
//   B          a colour bomb
//   I1 I2      an ingredient of that kind
// The old pieces are removed outright (no score, no effects) and the new ones rest on their
// cells. Runs one frame, so that the new pieces have started before they get their colour and
// kind. Returns false, with `error` saying why, when a row or token is wrong or names a piece for a
// cell that cannot hold one; the board is then left as it was.
bool ReplaceBoard(LevelManager& level, const std::vector<std::string>& rows, std::string& error);

}  // namespace gemfall
