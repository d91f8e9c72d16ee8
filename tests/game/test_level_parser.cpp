// The level file parser: the edge cases of the format, one table row each.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/level_record.h"

namespace gemfall {
namespace {

// The 3 x 3 example level: a hole in the middle and a block layer in each corner.
constexpr const char* kExampleLevel =
    "MODE 0\n"
    "SIZE 3/3\n"
    "LIMIT 0/20\n"
    "COLOR LIMIT 4\n"
    "STARS 1000/2000/3000\n"
    "20 10 20\n"
    "10 00 10\n"
    "20 10 20\n";

// Puts a '\r' before each '\n', so a level written with plain line ends can be parsed again in its
// CRLF form. Text that already has CRLF ends would get a second '\r', so pass only LF text.
std::string WithCrLf(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// Takes the two digits of a cell code in file order: Cell(5, 3) is what the code "53" must store.
// The casts accept digits that name no enumerator, which the case storing "89" relies on.
SquareBlocks Cell(int block, int obstacle) {
    return {static_cast<SquareTypes>(block), static_cast<SquareTypes>(obstacle)};
}

const SquareBlocks kPlain{};  // EMPTY, NONE: what SIZE fills the table with

// Reads a level as the level preparation does: goal slots reset, parse, then the block count
// when the parse succeeded.
struct PreparedLevel {
    LevelRecord record;
    LevelParseResult result;
};

// The order matters. ResetGoalSlots also zeroes the block count, so running it after the parse
// would wipe the goals just read. Counting happens only after a successful parse, which leaves
// TargetBlocks() at 0 for a failed level; the table test checks that.
PreparedLevel Prepare(std::string_view text) {
    PreparedLevel level;
    level.record.ResetGoalSlots();
    level.result = level.record.ProcessGameDataFromString(text);
    if (level.result.ok) level.record.CountTargetBlocks();
    return level;
}

// One row of the table. The text goes through Prepare, and the expected outcome is either a load
// (errorLine 0) or an error at a 1-based line of the text. Blank lines count towards that number
// even where the parser drops them.
struct ParseCase {
    const char* name;
    std::string text;
    int errorLine;            // 0: the level loads
    const char* messagePart;  // a part of the error message (empty: not checked)
    // Runs for failed levels as well, so a row can also state which fields an aborted parse left
    // untouched or had already changed.
    std::function<void(const LevelRecord&)> check;
};

// Test names already say which case runs; keep gtest from dumping the case's bytes.
void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << c.name;
}

// For rows whose error line and message are the whole expectation.
void NoCheck(const LevelRecord&) {}

// The table lives in a function-local static, so it is built on the first call and the returned
// reference stays valid for the rest of the run.
const std::vector<ParseCase>& Cases() {
    static const std::vector<ParseCase> cases = {
        {"ExampleLevel", kExampleLevel, 0, "",
         [](const LevelRecord& r) {
             EXPECT_EQ(r.target, Target::SCORE);
             EXPECT_EQ(r.maxCols, 3);
             EXPECT_EQ(r.maxRows, 3);
             EXPECT_EQ(r.limitType, LIMIT::MOVES);
             EXPECT_EQ(r.Limit, 20);
             EXPECT_EQ(r.colorLimit, 4);
             EXPECT_EQ(r.star1, 1000);
             EXPECT_EQ(r.star2, 2000);
             EXPECT_EQ(r.star3, 3000);
             // Asserted before the indexing below, because a shorter table would be read out of
             // bounds. ASSERT leaves only this lambda, not the test that called it.
             ASSERT_EQ(r.levelSquaresFile.size(), 9u);
             // The table is stored row by row, so a cell is at row * maxCols + column. With 3
             // columns, index 4 is row 1, column 1 (the hole) and index 8 is the last corner.
             EXPECT_EQ(r.levelSquaresFile[0], Cell(2, 0));
             EXPECT_EQ(r.levelSquaresFile[4], Cell(0, 0));
             EXPECT_EQ(r.levelSquaresFile[8], Cell(2, 0));
             EXPECT_EQ(r.TargetBlocks(), 4);
         }},
        {"EmptyTextLoads", "", 0, "",
         [](const LevelRecord& r) {
             // Without a SIZE line the record keeps its default 9 x 9 board, hence 81 cells.
             EXPECT_EQ(r.maxCols, 9);
             EXPECT_EQ(r.levelSquaresFile.size(), 81u);
         }},
        // Line ends and blank lines.
        {"CrLfBlankLineIsAMalformedGridRow", "MODE 0\r\nSIZE 3/3\r\n\r\n10 10 10\r\n", 3,
         "carriage return", NoCheck},
        {"CrLfBlankLineBeforeSizeIsAlsoMalformed", "MODE 0\r\n\r\nSIZE 3/3\r\n", 2,
         "carriage return", NoCheck},
        {"LfBlankLinesAreDropped", "\n\nMODE 1\n\n\nSIZE 2/2\n\n20 20\n\n20 20\n\n", 0, "",
         [](const LevelRecord& r) {
             EXPECT_EQ(r.target, Target::COLLECT);
             // Had the blank lines counted as grid rows, the two "20 20" rows would not both have
             // fitted on this 2 x 2 board. All four cells count.
             EXPECT_EQ(r.TargetBlocks(), 4);
         }},
        {"LfBlankLinesStillCountForTheErrorLine", "MODE 0\n\n\nSIZE 3/3\n\n10 10 10\n\nLIMIT x\n",
         8, "\"LIMIT\"", NoCheck},
        {"LineOfBlanksIsAGridRowWithoutCells", "SIZE 2/2\n   \n20 20\n", 0, "",
         [](const LevelRecord& r) {
             // A line of blanks is not empty, so it uses up row 0 without writing a cell. "20 20"
             // therefore lands in row 1, which starts at index 2 on a board two cells wide.
             EXPECT_EQ(r.levelSquaresFile[0], kPlain);
             EXPECT_EQ(r.levelSquaresFile[2], Cell(2, 0));
         }},
        // Keywords and their blanks.
        {"SizeGivesWidthFirst", "SIZE 9/7\n", 0, "",
         [](const LevelRecord& r) {
             // The first number is the column count. A swap would still give 63 cells, so both
             // dimensions are checked separately.
             EXPECT_EQ(r.maxCols, 9);
             EXPECT_EQ(r.maxRows, 7);
             ASSERT_EQ(r.levelSquaresFile.size(), 63u);
             for (const auto& entry : r.levelSquaresFile) EXPECT_EQ(entry, kPlain);
         }},
        {"SizeWithoutBlankIsAGridRow", "MODE 0\nSIZE 3/3\nSIZE9/7\n", 3,
         "'S' is not a digit in cell code \"SIZE9/7\"",
         [](const LevelRecord& r) { EXPECT_EQ(r.maxRows, 3); }},
        {"SizeWithoutBlankBeforeAnySize", "SIZE9/7\n", 1, "before any \"SIZE\" line",
         [](const LevelRecord& r) { EXPECT_EQ(r.maxCols, 9); }},
        {"ColorLimitWithoutBlankIsAGridRow", "SIZE 3/3\nCOLOR LIMIT4\n", 2, "not a digit", NoCheck},
        {"CollectCountWithoutBlankIsAGridRow", "SIZE 3/3\nCOLLECT COUNT\n", 2, "not a digit",
         NoCheck},
        {"LowerCaseKeywordIsAGridRow", "SIZE 3/3\nmode 1\n", 2, "matches no keyword", NoCheck},
        {"ModeAndStarsNeedNoBlank", "MODE1\nSTARS500/900/1200\nLIMIT1/45\n", 0, "",
         [](const LevelRecord& r) {
             // MODE, STARS and LIMIT are recognised without a blank after them, unlike SIZE, COLOR
             // LIMIT and COLLECT COUNT, where a missing blank turns the line into a grid row.
             EXPECT_EQ(r.target, Target::COLLECT);
             EXPECT_EQ(r.star1, 500);
             EXPECT_EQ(r.star2, 900);
             EXPECT_EQ(r.star3, 1200);
             EXPECT_EQ(r.limitType, LIMIT::TIME);
             EXPECT_EQ(r.Limit, 45);
         }},
        {"EveryOccurrenceOfTheKeywordIsRemoved", "MODE 2 MODE\n", 0, "",
         [](const LevelRecord& r) { EXPECT_EQ(r.target, Target::INGREDIENT); }},
        // Numbers.
        {"SignedNumbersAndBlanksAroundThem",
         "MODE +1\nLIMIT -0 / +25\nSTARS -5/+10/ 20 \nCOLOR LIMIT  +6 \n", 0, "",
         [](const LevelRecord& r) {
             // A leading sign and blanks around each number are accepted. "-0" reads as 0 and so
             // selects MOVES, and " 20 " reads as 20.
             EXPECT_EQ(r.target, Target::COLLECT);
             EXPECT_EQ(r.limitType, LIMIT::MOVES);
             EXPECT_EQ(r.Limit, 25);
             EXPECT_EQ(r.star1, -5);
             EXPECT_EQ(r.star2, 10);
             EXPECT_EQ(r.star3, 20);
             EXPECT_EQ(r.colorLimit, 6);
         }},
        {"EmptyPiecesBetweenSlashesAreDropped", "LIMIT //1//60/\n", 0, "",
         [](const LevelRecord& r) {
             // Splitting "//1//60/" at the slashes and dropping the empty pieces leaves 1 and 60,
             // so the numbers are taken by their position among the non-empty pieces.
             EXPECT_EQ(r.limitType, LIMIT::TIME);
             EXPECT_EQ(r.Limit, 60);
         }},
        {"ExtraNumbersIgnoredForSizeLimitStars", "SIZE 4/5/6\nLIMIT 1/60/x\nSTARS 1/2/3/4\n", 0, "",
         [](const LevelRecord& r) {
             // Surplus pieces are not even read as numbers: the "x" in "LIMIT 1/60/x" causes no
             // error. The board is 4 x 5, so the table has 20 cells and the 6 has no effect.
             EXPECT_EQ(r.maxCols, 4);
             EXPECT_EQ(r.maxRows, 5);
             EXPECT_EQ(r.levelSquaresFile.size(), 20u);
             EXPECT_EQ(r.Limit, 60);
             EXPECT_EQ(r.star3, 3);
         }},
        {"LimitNeedsTwoNumbers", "MODE 0\nSIZE 3/3\nLIMIT 30\n", 3,
         "\"LIMIT\" needs two numbers separated by '/'", NoCheck},
        {"StarsNeedThreeNumbers", "STARS 100/200\n", 1, "\"STARS\" needs three numbers", NoCheck},
        {"ModeNeedsANumber", "MODE\n", 1, "\"MODE\" needs a number", NoCheck},
        {"ModeTakesOneNumber", "MODE 1/2\n", 1, "takes one number", NoCheck},
        {"DecimalIsNotAWholeNumber", "COLOR LIMIT 4.5\n", 1, "\"4.5\" is not a whole number",
         NoCheck},
        {"DoubleSignIsMalformed", "MODE ++1\n", 1, "not a whole number", NoCheck},
        {"SignWithoutDigitsIsMalformed", "MODE -\n", 1, "not a whole number", NoCheck},
        {"NumberTooLarge", "LIMIT 0/99999999999\n", 1, "too large", NoCheck},
        {"LargestNumberFits", "LIMIT 0/2147483647\nSTARS -2147483648/0/0\n", 0, "",
         [](const LevelRecord& r) {
             EXPECT_EQ(r.Limit, 2147483647);
             // Written as a subtraction because 2147483648 does not fit a 32-bit int, so the
             // smallest int cannot be spelled as a negated int literal.
             EXPECT_EQ(r.star1, -2147483647 - 1);
         }},
        {"NegativeSizeIsAnError", "SIZE -3/3\n", 1, "\"SIZE\"", NoCheck},
        {"HugeSizeIsAnError", "SIZE 100000/100000\n", 1, "too large", NoCheck},
        {"ValueOfAnUnknownGoalKindIsKept", "MODE 7\n", 0, "",
         [](const LevelRecord& r) { EXPECT_EQ(static_cast<int>(r.target), 7); }},
        // Goal slots.
        {"CollectItemsInACollectLevelAreColours", "MODE 1\nCOLLECT ITEMS 2/5\n", 0, "",
         [](const LevelRecord& r) {
             // The current goal kind decides where COLLECT ITEMS stores its numbers: under MODE 1
             // they go to collectItems and ingrTarget stays at None.
             EXPECT_EQ(r.collectItems[0], CollectItems::Item2);
             EXPECT_EQ(r.collectItems[1], CollectItems::Item5);
             EXPECT_EQ(r.ingrTarget[0], Ingredients::None);
         }},
        {"CollectItemsInAnIngredientLevelAreIngredients", "MODE 2\nCOLLECT ITEMS 1/2\n", 0, "",
         [](const LevelRecord& r) {
             // Under MODE 2 the same kind of line fills ingrTarget instead, and collectItems stays
             // at None.
             EXPECT_EQ(r.ingrTarget[0], Ingredients::Ingredient1);
             EXPECT_EQ(r.ingrTarget[1], Ingredients::Ingredient2);
             EXPECT_EQ(r.collectItems[0], CollectItems::None);
         }},
        {"CollectItemsIgnoredInAScoreLevel", "MODE 0\nCOLLECT ITEMS 1/2\n", 0, "",
         [](const LevelRecord& r) {
             EXPECT_EQ(r.collectItems[0], CollectItems::None);
             EXPECT_EQ(r.ingrTarget[0], Ingredients::None);
         }},
        {"CollectItemsIgnoredInABlocksLevel", "MODE 3\nCOLLECT ITEMS 1/2/3/x\n", 0, "",
         [](const LevelRecord& r) {
             // For this goal kind the values are not examined at all. "1/2/3/x" has too many
             // entries and one that is no number, yet the level loads.
             EXPECT_EQ(r.collectItems[1], CollectItems::None);
             EXPECT_EQ(r.ingrTarget[1], Ingredients::None);
         }},
        {"CollectItemsRoutedByTheModeReadSoFar", "COLLECT ITEMS 3\nMODE 1\n", 0, "",
         [](const LevelRecord& r) {
             // The items line is handled while target still has its default, SCORE, and is
             // ignored. The later MODE line does not go back to it, so a level file must put MODE
             // first.
             EXPECT_EQ(r.target, Target::COLLECT);
             EXPECT_EQ(r.collectItems[0], CollectItems::None);
         }},
        {"OneCollectValueFillsSlotZeroOnly", "MODE 2\nCOLLECT COUNT 3\nCOLLECT ITEMS 1\n", 0, "",
         [](const LevelRecord& r) {
             // Slot 1 is not written by a single value; it keeps the 0 and None that
             // ResetGoalSlots put there before the parse.
             EXPECT_EQ(r.ingrCountTarget[0], 3);
             EXPECT_EQ(r.ingrCountTarget[1], 0);
             EXPECT_EQ(r.ingrTarget[0], Ingredients::Ingredient1);
             EXPECT_EQ(r.ingrTarget[1], Ingredients::None);
         }},
        {"NoCollectCountMeansZeroQuantities", "MODE 1\nCOLLECT ITEMS 4/6\n", 0, "",
         [](const LevelRecord& r) {
             // The items line does not imply a quantity. Both counts stay at the 0 from the reset.
             EXPECT_EQ(r.ingrCountTarget[0], 0);
             EXPECT_EQ(r.ingrCountTarget[1], 0);
         }},
        {"ThreeCollectCountsAreAnError", "MODE 1\nCOLLECT COUNT 10/20/30\n", 2, "only 2 goal slots",
         [](const LevelRecord& r) { EXPECT_EQ(r.ingrCountTarget[0], 0); }},
        {"ThreeCollectItemsAreAnError", "MODE 1\nCOLLECT ITEMS 1/2/3\n", 2, "only 2 goal slots",
         [](const LevelRecord& r) { EXPECT_EQ(r.collectItems[0], CollectItems::None); }},
        // Failures stop the parse.
        {"ErrorStopsTheParseAndEarlierFieldsKeepTheirValues",
         "MODE 1\nLIMIT 1/45\nSTARS 1/x/3\nCOLOR LIMIT 5\n", 3, "\"x\" is not a whole number",
         [](const LevelRecord& r) {
             EXPECT_EQ(r.target, Target::COLLECT);
             EXPECT_EQ(r.limitType, LIMIT::TIME);
             EXPECT_EQ(r.Limit, 45);
             EXPECT_EQ(r.star1, 0);       // the failing line changes nothing
             EXPECT_EQ(r.colorLimit, 0);  // later lines are not read
         }},
        // Grid rows.
        {"GridRowWithoutSizeIsAnError", "MODE 0\n10 10\n", 2, "before any \"SIZE\" line", NoCheck},
        {"LongGridRowContinuesIntoTheNextRow", "SIZE 3/2\n10 20 20 50\n", 0, "",
         [](const LevelRecord& r) {
             // Cells are written on from the start of the row without stopping at its end. The
             // fourth code of a three-wide row goes to index 3, the first cell of row 1.
             EXPECT_EQ(r.levelSquaresFile[3], Cell(5, 0));
             EXPECT_EQ(r.levelSquaresFile[4], kPlain);
             // A block digit 2 counts once and a 5 counts twice: 20, 20 and 50 give 1 + 1 + 2 = 4.
             EXPECT_EQ(r.TargetBlocks(), 4);
         }},
        {"NextGridRowOverwritesTheOverflow", "SIZE 3/2\n10 10 10 50\n20 20\n", 0, "",
         [](const LevelRecord& r) { EXPECT_EQ(r.levelSquaresFile[3], Cell(2, 0)); }},
        {"ShortGridRowLeavesTheRestPlain", "SIZE 3/2\n20\n50 50 50\n", 0, "",
         [](const LevelRecord& r) {
             // Each grid row starts at its own row * maxCols, not where the previous row ended.
             // The one-cell first row leaves indices 1 and 2 plain, and the next row begins at
             // index 3.
             EXPECT_EQ(r.levelSquaresFile[0], Cell(2, 0));
             EXPECT_EQ(r.levelSquaresFile[1], kPlain);
             EXPECT_EQ(r.levelSquaresFile[2], kPlain);
             EXPECT_EQ(r.levelSquaresFile[3], Cell(5, 0));
         }},
        {"MissingGridRowsArePlain", "SIZE 3/3\n20 20 20\n", 0, "",
         [](const LevelRecord& r) {
             // Rows 1 and 2 are absent from the text, so indices 3 to 8 keep what the SIZE line
             // filled in. A level with too few rows is not an error.
             for (std::size_t i = 3; i < 9; ++i) EXPECT_EQ(r.levelSquaresFile[i], kPlain);
             EXPECT_EQ(r.TargetBlocks(), 3);
         }},
        {"TooManyGridRows", "SIZE 3/2\n10 10 10\n10 10 10\n10 10 10\n", 4,
         "grid row has 3 cells more than the 3x2 board holds", NoCheck},
        {"LastGridRowTooLong", "SIZE 3/2\n10 10 10\n10 10 10 10\n", 3,
         "grid row has 1 cell more than the 3x2 board holds",
         [](const LevelRecord& r) { EXPECT_EQ(r.levelSquaresFile[3], kPlain); }},
        {"TenthRowOfANineByNineBoard",
         "SIZE 9/9\n" +
             [] {
                 std::string rows;
                 for (int i = 0; i < 9; ++i) rows += "10 10 10 10 10 10 10 10 10\n";
                 return rows;
             }() +
             "10 10 10 10 10 10 10 10 10 10\n",
         11, "grid row has 10 cells more than the 9x9 board holds", NoCheck},
        {"GridRowOnAZeroSizedBoard", "SIZE 0/4\n10\n", 2, "more than the 0x4 board holds", NoCheck},
        {"OneCharacterCellCode", "SIZE 2/1\n1 10\n", 2, "\"1\" has only one character", NoCheck},
        {"NonDigitInCellCode", "SIZE 2/2\n10 1x\n", 2, "'x' is not a digit in cell code \"1x\"",
         [](const LevelRecord& r) { EXPECT_EQ(r.levelSquaresFile[0], kPlain); }},
        {"SignIsNotADigitInACellCode", "SIZE 2/1\n-1 10\n", 2, "'-' is not a digit", NoCheck},
        {"CarriageReturnAfterOneCharacter", "SIZE 2/1\r\n10 1\r\n", 2,
         "'\\r' is not a digit in cell code \"1\\r\"", NoCheck},
        {"CharactersAfterTheTwoDigitsAreIgnored", "SIZE 2/1\n10xyz 2345\n", 0, "",
         [](const LevelRecord& r) { EXPECT_EQ(r.levelSquaresFile[1], Cell(2, 3)); }},
        {"TabIsNotASeparator", "SIZE 2/1\n20\t50\n", 0, "",
         [](const LevelRecord& r) {
             // Only blanks separate cell codes, so "20\t50" is one code. Its first two characters
             // give 2 and 0, the rest is ignored, and the second cell is never written.
             EXPECT_EQ(r.levelSquaresFile[0], Cell(2, 0));
             EXPECT_EQ(r.levelSquaresFile[1], kPlain);
         }},
        {"DigitsAreStoredAsRead", "SIZE 4/1\n89 01 36 57\n", 0, "",
         [](const LevelRecord& r) {
             // Digits are stored without a check against the known enumerators, so 8 and 9 survive
             // as they are.
             EXPECT_EQ(r.levelSquaresFile[0], Cell(8, 9));
             EXPECT_EQ(r.levelSquaresFile[1], Cell(0, 1));
             EXPECT_EQ(r.levelSquaresFile[2], Cell(3, 6));
             EXPECT_EQ(r.levelSquaresFile[3], Cell(5, 7));
         }},
        {"KeywordLinesBetweenGridRowsDoNotAdvanceTheRow", "SIZE 2/2\n20 20\nCOLOR LIMIT 5\n50 50\n",
         0, "",
         [](const LevelRecord& r) {
             // Only grid rows advance the row counter. The COLOR LIMIT line between them does not,
             // so "50 50" is row 1 and starts at index 2.
             EXPECT_EQ(r.levelSquaresFile[2], Cell(5, 0));
             EXPECT_EQ(r.colorLimit, 5);
         }},
        {"SecondSizeLineStartsAFreshTable", "SIZE 2/2\n20 20\nSIZE 2/1\n", 0, "",
         [](const LevelRecord& r) {
             // The second SIZE replaces the table rather than resizing it: the 2 x 2 board becomes
             // 2 x 1, and the "20" read earlier at index 0 is gone.
             ASSERT_EQ(r.levelSquaresFile.size(), 2u);
             EXPECT_EQ(r.levelSquaresFile[0], kPlain);
         }},
        // The derived count.
        {"TargetBlocksCountsBlockDigitsOnly", "SIZE 5/2\n20 23 24 53 57\n10 00 16 17 10\n", 0, "",
         [](const LevelRecord& r) { EXPECT_EQ(r.TargetBlocks(), 7); }},
    };
    return cases;
}

class LevelParserTable : public testing::TestWithParam<ParseCase> {};

// Runs one table row through Prepare. EXPECT is used throughout so that one run reports each
// mismatch of a case. The row's own check comes last, for loaded and failed levels alike.
TEST_P(LevelParserTable, Parses) {
    const ParseCase& c = GetParam();
    const PreparedLevel level = Prepare(c.text);
    const bool shouldLoad = c.errorLine == 0;
    EXPECT_EQ(level.result.ok, shouldLoad) << level.result.Describe();
    // The flag in the record must agree with the returned result, since code holding only the
    // record can see nothing but the flag.
    EXPECT_EQ(level.record.levelLoaded, shouldLoad);
    if (shouldLoad) {
        EXPECT_EQ(level.result.Describe(), "");
    } else {
        EXPECT_EQ(level.result.line, c.errorLine) << level.result.Describe();
        // An empty messagePart is found in every string, which is how a row opts out of the
        // message check.
        EXPECT_NE(level.result.message.find(c.messagePart), std::string::npos)
            << level.result.message;
        EXPECT_EQ(level.result.Describe(),
                  "line " + std::to_string(c.errorLine) + ": " + level.result.message);
        EXPECT_EQ(level.record.TargetBlocks(), 0);
    }
    c.check(level.record);
}

// The row's name becomes part of the test name. gtest requires these suffixes to be unique within
// the suite and free of blanks and punctuation, so name new rows in the same run-together style.
INSTANTIATE_TEST_SUITE_P(EdgeCases, LevelParserTable, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<ParseCase>& info) {
                             return std::string(info.param.name);
                         });

// Compares field by field, so a failure names the field that differs. A field added to the record
// is not compared until it gets its own line here; currentLevel is not among those compared.
void ExpectSameRecord(const LevelRecord& a, const LevelRecord& b) {
    EXPECT_EQ(a.target, b.target);
    EXPECT_EQ(a.maxCols, b.maxCols);
    EXPECT_EQ(a.maxRows, b.maxRows);
    EXPECT_EQ(a.levelSquaresFile, b.levelSquaresFile);
    EXPECT_EQ(a.limitType, b.limitType);
    EXPECT_EQ(a.Limit, b.Limit);
    EXPECT_EQ(a.colorLimit, b.colorLimit);
    EXPECT_EQ(a.star1, b.star1);
    EXPECT_EQ(a.star2, b.star2);
    EXPECT_EQ(a.star3, b.star3);
    EXPECT_EQ(a.ingrCountTarget, b.ingrCountTarget);
    EXPECT_EQ(a.collectItems, b.collectItems);
    EXPECT_EQ(a.ingrTarget, b.ingrTarget);
    EXPECT_EQ(a.levelLoaded, b.levelLoaded);
    EXPECT_EQ(a.TargetBlocks(), b.TargetBlocks());
}

// Uses one line of each keyword plus a full and a short grid row, so a '\r' follows a number, a
// list and a cell code. In the last cell of a row it is the third character, after the two digits,
// and is ignored.
TEST(LevelParser, CrLfParsesLikeLf) {
    const std::string lf =
        "MODE 1\nSIZE 4/2\nLIMIT 1/90\nCOLOR LIMIT 6\nSTARS 1/2/3\nCOLLECT COUNT 7/8\n"
        "COLLECT ITEMS 3/6\n20 53 17 10\n00 24\n";
    const PreparedLevel fromLf = Prepare(lf);
    const PreparedLevel fromCrLf = Prepare(WithCrLf(lf));
    // Both parses must succeed first: two records that failed in the same way could also compare
    // equal and prove nothing.
    ASSERT_TRUE(fromLf.result.ok) << fromLf.result.Describe();
    ASSERT_TRUE(fromCrLf.result.ok) << fromCrLf.result.Describe();
    ExpectSameRecord(fromLf.record, fromCrLf.record);
    EXPECT_EQ(fromCrLf.record.levelSquaresFile[1], Cell(5, 3));
    // 20 counts 1, 53 counts 2 and 24 counts 1; the codes 17, 10 and 00 add nothing.
    EXPECT_EQ(fromCrLf.record.TargetBlocks(), 4);
}

// Other cases lean on these values: a level without a SIZE line is 9 x 9, and one without a MODE
// line is a SCORE level. Changing a default changes how incomplete level files load.
TEST(LevelParser, DefaultsOfAFreshRecord) {
    const LevelRecord r;
    EXPECT_EQ(r.currentLevel, 1);
    EXPECT_EQ(r.target, Target::SCORE);
    EXPECT_EQ(r.maxCols, 9);
    EXPECT_EQ(r.maxRows, 9);
    ASSERT_EQ(r.levelSquaresFile.size(), 81u);
    EXPECT_EQ(r.levelSquaresFile[80], kPlain);
    EXPECT_EQ(r.limitType, LIMIT::MOVES);
    EXPECT_EQ(r.Limit, 30);
    EXPECT_EQ(r.colorLimit, 0);
    EXPECT_EQ(r.star1 + r.star2 + r.star3, 0);
    EXPECT_EQ(r.ingrCountTarget, (std::array<int, 2>{0, 0}));
    EXPECT_EQ(r.collectItems[1], CollectItems::None);
    EXPECT_EQ(r.ingrTarget[1], Ingredients::None);
    EXPECT_FALSE(r.levelLoaded);
    EXPECT_EQ(r.TargetBlocks(), 0);
}

// The parser writes only the fields its lines name and does not reset the record first. Reusing
// one record therefore carries MODE and LIMIT over into a level that lacks them; only the goal
// slots are cleared, by the explicit reset between the parses.
TEST(LevelParser, FieldsMissingFromTheNextLevelKeepTheirValues) {
    LevelRecord r;
    ASSERT_TRUE(r.ProcessGameDataFromString("MODE 1\nLIMIT 1/90\nCOLLECT ITEMS 2/3\n").ok);
    r.ResetGoalSlots();
    const auto result = r.ProcessGameDataFromString("SIZE 2/2\n");
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(r.target, Target::COLLECT);
    EXPECT_EQ(r.limitType, LIMIT::TIME);
    EXPECT_EQ(r.Limit, 90);
    EXPECT_EQ(r.collectItems[0], CollectItems::None);  // the preparation reset the slots
}

// A record that has loaded once must not go on reporting success after a later parse fails, so the
// first parse here sets the flag that the second has to clear.
TEST(LevelParser, AFailedLoadClearsLevelLoaded) {
    LevelRecord r;
    ASSERT_TRUE(r.ProcessGameDataFromString(kExampleLevel).ok);
    ASSERT_TRUE(r.levelLoaded);
    EXPECT_FALSE(r.ProcessGameDataFromString("MODE x\n").ok);
    EXPECT_FALSE(r.levelLoaded);
}

TEST(LevelParser, TargetBlocksStoresZeroForNegatives) {
    LevelRecord r;
    r.SetTargetBlocks(5);
    EXPECT_EQ(r.TargetBlocks(), 5);
    r.SetTargetBlocks(-3);
    EXPECT_EQ(r.TargetBlocks(), 0);
}

TEST(LevelParser, ResetGoalSlotsClearsBothSlotsAndTheBlockCount) {
    LevelRecord r;
    // One parse fills both arrays: the first COLLECT ITEMS goes to collectItems under MODE 1, and
    // after MODE 2 the second goes to ingrTarget. Each slot thus has a value for the reset to
    // clear.
    ASSERT_TRUE(r.ProcessGameDataFromString("MODE 1\nCOLLECT COUNT 4/5\nCOLLECT ITEMS 1/2\n"
                                            "MODE 2\nCOLLECT ITEMS 2/1\n")
                    .ok);
    // Parsing alone does not count the blocks, so the count is set by hand to give the reset
    // something to clear.
    r.SetTargetBlocks(9);
    r.ResetGoalSlots();
    EXPECT_EQ(r.ingrCountTarget, (std::array<int, 2>{0, 0}));
    EXPECT_EQ(r.collectItems[0], CollectItems::None);
    EXPECT_EQ(r.collectItems[1], CollectItems::None);
    EXPECT_EQ(r.ingrTarget[0], Ingredients::None);
    EXPECT_EQ(r.ingrTarget[1], Ingredients::None);
    EXPECT_EQ(r.TargetBlocks(), 0);
}

// The game controller allocates its board from the hook.
struct BoardOwner : LevelRecord {
    // Collects the dimensions of each hook call in order, so the tests can check both how often
    // the hook ran and what it saw.
    std::vector<std::pair<int, int>> sizes;
    std::size_t tableSize = 0;

protected:
    // Reads the record instead of taking arguments, so it works only if the new dimensions and the
    // new table are in place before the call.
    void OnSizeRead() override {
        sizes.emplace_back(maxCols, maxRows);
        tableSize = levelSquaresFile.size();
    }
};

TEST(LevelParser, SizeHookRunsAfterEverySizeLine) {
    BoardOwner owner;
    ASSERT_TRUE(owner.ProcessGameDataFromString("SIZE 4/3\nSIZE 6/5\n").ok);
    ASSERT_EQ(owner.sizes.size(), 2u);
    EXPECT_EQ(owner.sizes[1], (std::pair{6, 5}));
    // The table already has 6 * 5 = 30 cells during the second call, so an override can size its
    // own board from it.
    EXPECT_EQ(owner.tableSize, 30u);
}

// A SIZE line with a single number fails before the hook is reached, so an owner does not allocate
// a board for dimensions that were never accepted.
TEST(LevelParser, SizeHookNotCalledForAMalformedSize) {
    BoardOwner owner;
    EXPECT_FALSE(owner.ProcessGameDataFromString("SIZE 4\n").ok);
    EXPECT_TRUE(owner.sizes.empty());
}

TEST(LevelParser, EnumNames) {
    EXPECT_STREQ(Name(ItemsTypes::VERTICAL_STRIPPED), "VERTICAL_STRIPPED");
    EXPECT_STREQ(Name(SquareTypes::SOLIDBLOCK), "SOLIDBLOCK");
    EXPECT_STREQ(Name(SquareTypes::NONE), "NONE");
    EXPECT_STREQ(Name(Target::INGREDIENT), "INGREDIENT");
    EXPECT_STREQ(Name(LIMIT::TIME), "TIME");
    // A value cast from a digit without an enumerator still gets a printable name.
    EXPECT_STREQ(Name(static_cast<SquareTypes>(9)), "UNKNOWN");
    // The numeric values are part of the file format, because digits and numbers from a level are
    // cast straight to these enums. Reordering the enumerators would change what existing levels
    // mean.
    EXPECT_EQ(static_cast<int>(SquareTypes::THRIVING), 7);
    EXPECT_EQ(static_cast<int>(ItemsTypes::INGREDIENT), 5);
    EXPECT_EQ(static_cast<int>(CollectItems::Item6), 6);
    EXPECT_EQ(static_cast<int>(Ingredients::Ingredient2), 2);
}

// The map's readers take only the goal kind and the limit kind.
TEST(GoalAndLimitKind, ReadsModeAndTheFirstLimitNumber) {
    // This reader passes over lines it does not need: "SIZE9/7 garbage" and the CRLF blank line
    // would each fail a full parse, but here they do not stop it.
    const auto kinds = LevelRecord::ReadGoalAndLimitKind(
        "MODE 2\r\nSIZE 3/3\r\nLIMIT 1/90\r\nSIZE9/7 garbage\r\n\r\n");
    EXPECT_EQ(kinds.target, Target::INGREDIENT);
    EXPECT_EQ(kinds.limitType, LIMIT::TIME);
}

TEST(GoalAndLimitKind, AbsentLinesGiveNothing) {
    // Both results are optional, so a caller can tell a missing line from a value of 0, which
    // would mean SCORE or MOVES.
    const auto kinds = LevelRecord::ReadGoalAndLimitKind("SIZE 3/3\n10 10 10\n");
    EXPECT_FALSE(kinds.target.has_value());
    EXPECT_FALSE(kinds.limitType.has_value());
}

TEST(GoalAndLimitKind, LimitNeedsOnlyItsFirstNumber) {
    // More lenient than the full parse, which rejects a LIMIT line with one number. The second
    // number is not looked at, so even "x" passes there.
    EXPECT_EQ(LevelRecord::ReadGoalAndLimitKind("LIMIT 1\n").limitType, LIMIT::TIME);
    EXPECT_EQ(LevelRecord::ReadGoalAndLimitKind("LIMIT1/x\n").limitType, LIMIT::TIME);
}

TEST(GoalAndLimitKind, MalformedValueStopsTheReading) {
    // Reading ends at the first bad value, with no error reported. The valid LIMIT after "MODE x"
    // is not reached, so both results stay empty.
    const auto stopsAtMode = LevelRecord::ReadGoalAndLimitKind("MODE x\nLIMIT 1/20\n");
    EXPECT_FALSE(stopsAtMode.target.has_value());
    EXPECT_FALSE(stopsAtMode.limitType.has_value());
    // What was read before the bad value is kept, while the valid "MODE 3" after it is not used to
    // make up for it.
    const auto keepsEarlier = LevelRecord::ReadGoalAndLimitKind("LIMIT 1/20\nMODE x\nMODE 3\n");
    EXPECT_EQ(keepsEarlier.limitType, LIMIT::TIME);
    EXPECT_FALSE(keepsEarlier.target.has_value());
}

TEST(GoalAndLimitKind, LaterLinesWin) {
    // The scan does not stop once it has both kinds. It reads to the end, and the last MODE (3)
    // and the last LIMIT (0) replace the earlier ones.
    const auto kinds = LevelRecord::ReadGoalAndLimitKind("MODE 1\nMODE 3\nLIMIT 1/5\nLIMIT 0/5\n");
    EXPECT_EQ(kinds.target, Target::BLOCKS);
    EXPECT_EQ(kinds.limitType, LIMIT::MOVES);
}

}  // namespace
}  // namespace gemfall
