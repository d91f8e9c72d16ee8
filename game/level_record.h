#pragma once
// The level record: what a level file says about a level (goal, board size, limit, colours,
// stars, goal quantities and the cell table), and the parser that fills it from the file's text.
//
// A level file is a list of lines, classified by how they begin (case-sensitive, first match wins):
//   MODE n                 goal kind (Target)
//   SIZE cols/rows         board size; (re)creates the cell table with fresh EMPTY/NONE entries
//   LIMIT kind/amount      LIMIT kind and the number of moves or seconds
//   COLOR LIMIT n          number of piece colours in play
//   STARS s1/s2/s3         scores for one, two and three stars
//   COLLECT COUNT a/b      goal quantity per goal slot (at most two values)
//   COLLECT ITEMS a/b      goal colour (COLLECT level) or ingredient (INGREDIENT level) per slot
//   anything else          a grid row: blank-separated two-digit cell codes, block then obstacle
// assets/Levels/README.md describes the format for level designers.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/level_types.h"

namespace gemfall {

// Outcome of parsing a level text. On failure `line` is the 1-based line of the file (blank lines
// count) where the parse stopped and `message` says what is wrong there, for a level designer.
struct LevelParseResult {
    bool ok = true;
    int line = 0;
    std::string message;

    // "line N: message", or an empty string when the parse succeeded.
    std::string Describe() const;
};

// What the secondary readers (the map's level buttons and goal icon) take from a level file.
// A field is empty when the text holds no usable line for it; the reader then keeps what it had.
struct GoalAndLimitKind {
    std::optional<Target> target;    // the value of the last "MODE" line
    std::optional<LIMIT> limitType;  // the first number of the last "LIMIT" line
};

// The level record. The game controller inherits it; the record is rewritten by every level load
// and never saved. Fields keep the previous level's values until a line of the new file
// overwrites them (the goal slots are reset by the level preparation, see ResetGoalSlots).
struct LevelRecord {
    static constexpr int kGoalSlots = 2;

    LevelRecord() = default;
    LevelRecord(const LevelRecord&) = default;
    LevelRecord& operator=(const LevelRecord&) = default;
    virtual ~LevelRecord() = default;

    int currentLevel = 1;
    Target target = Target::SCORE;
    int maxCols = 9;
    int maxRows = 9;
    // Row-major: the cell at column c, row r is entry r * maxCols + c.
    std::vector<SquareBlocks> levelSquaresFile = std::vector<SquareBlocks>(81);
    LIMIT limitType = LIMIT::MOVES;
    int Limit = 30;
    int colorLimit = 0;
    int star1 = 0;
    int star2 = 0;
    int star3 = 0;
    std::array<int, kGoalSlots> ingrCountTarget{0, 0};
    std::array<CollectItems, kGoalSlots> collectItems{CollectItems::None, CollectItems::None};
    std::array<Ingredients, kGoalSlots> ingrTarget{Ingredients::None, Ingredients::None};
    bool levelLoaded = false;

    // Number of block layers to clear in a BLOCKS level. Writing a negative value stores 0.
    int TargetBlocks() const { return targetBlocks; }
    void SetTargetBlocks(int value) { targetBlocks = value < 0 ? 0 : value; }

    // Parses a whole level text into the record. Sets levelLoaded to false first and to true once
    // every line has been handled. On an error the parse stops at that line: the failing line
    // changes nothing, fields set by earlier lines keep their new values, later lines are not
    // read and levelLoaded stays false. Cell codes are stored as the digits read; board
    // construction interprets them.
    LevelParseResult ProcessGameDataFromString(std::string_view mapText);

    // The derived count done right after a successful load: 1 for every BLOCK entry and 2 for
    // every DOUBLEBLOCK entry of the maxCols x maxRows board; the obstacle digit never counts.
    void CountTargetBlocks();

    // What the level preparation does before each load: both goal slots to None/None/0 and
    // targetBlocks to 0.
    void ResetGoalSlots();

    // The secondary readers' view of a level text: only the "MODE" value and the first number of
    // the "LIMIT" line, read by the same splitting and value rules; every other line is ignored.
    // Reading stops at the first MODE or LIMIT line whose value is malformed (what was found
    // before it is kept), as the game's own reading would.
    static GoalAndLimitKind ReadGoalAndLimitKind(std::string_view text);

protected:
    // Called after every successful "SIZE" line, once maxCols, maxRows and levelSquaresFile are
    // set, so that the game controller can allocate its board array of maxCols x maxRows cells.
    virtual void OnSizeRead() {}

private:
    // Each returns the error message of a malformed line, or nothing when the line was applied.
    std::optional<std::string> ProcessLine(std::string_view line, int& gridRow, bool& sizeRead);
    std::optional<std::string> ProcessGridRow(std::string_view line, int gridRow, bool sizeRead);

    int targetBlocks = 0;
};

}  // namespace gemfall
