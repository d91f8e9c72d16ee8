// `gemfall-tool level`, run as a level designer runs it: on every shipped level, on broken files
// and on a missing file.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include "support/scratch_dir.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// What one run of the tool left behind. exitCode keeps -1 when the shell itself did not exit
// normally, a value that none of the expected statuses 0, 1 and 2 can equal.
struct ToolRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// `text` quoted for the shell, after an unquoted `prefix` (such as a redirection).
std::string ShellQuoted(const std::string& text, std::string_view prefix = {}) {
    // The prefix stays outside the quotes because the shell must still read it as an operator:
    // prefix 2> and text /tmp/e.txt give the word 2>'/tmp/e.txt'.
    std::string quoted(prefix);
    quoted += '\'';
    for (char c : text) {
        if (c == '\'') {
            // Nothing can be escaped inside single quotes, so the quoted stretch is closed, an
            // escaped quote is added and a new stretch opens: it's becomes 'it'\''s'.
            quoted += "'\\''";
        } else {
            quoted += c;
        }
    }
    return quoted + "'";
}

std::string ReadFile(const fs::path& path) {
    // Binary mode leaves line ends alone, so exact comparisons see the bytes the tool wrote. A
    // file that cannot be opened reads as an empty string, with no error.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A folder of this test process alone (CTest runs the tests of this file in parallel
// processes), removed when the process ends.
using gemfall::testing::ScratchDir;

// Builds one shell command from the quoted tool path and arguments, sends both output streams to
// files and reads those back. It asserts nothing itself, so the tests can use it for runs that are
// meant to fail.
ToolRun RunTool(const std::vector<std::string>& args) {
    // The counter gives each run in this process its own pair of files, stdout-1.txt, stdout-2.txt
    // and so on, so a run cannot pick up text left by an earlier one.
    static int runs = 0;
    const std::string runId = std::to_string(++runs);
    const fs::path outFile = ScratchDir() / ("stdout-" + runId + ".txt");
    const fs::path errFile = ScratchDir() / ("stderr-" + runId + ".txt");
    std::vector<std::string> words = {ShellQuoted(GEMFALL_TOOL)};
    for (const auto& arg : args) words.push_back(ShellQuoted(arg));
    words.push_back(ShellQuoted(outFile.string(), ">"));
    words.push_back(ShellQuoted(errFile.string(), "2>"));
    // A tool that tried to read standard input meets end of file at once, so the test cannot hang
    // waiting for a terminal.
    words.push_back("</dev/null");
    std::string command;
    for (const auto& word : words) command.append(word).append(1, ' ');
    const int status = std::system(command.c_str());
    ToolRun run;
    // std::system returns a wait status and not the exit code, so the code has to be taken out
    // with WEXITSTATUS, which has a meaning only when WIFEXITED holds.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = ReadFile(outFile);
    run.err = ReadFile(errFile);
    return run;
}

fs::path WriteScratchLevel(const std::string& name, const std::string& text) {
    const fs::path path = ScratchDir() / name;
    // The stream is a temporary: it is flushed and closed at the end of this statement, before a
    // caller hands the path to the tool. Binary mode keeps \r\n and bytes such as \xff as the test
    // spelled them.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

fs::path TestLevel(const std::string& name) {
    return fs::path(GEMFALL_TEST_DATA) / "levels" / name;
}

// The shipped level files: the files of assets/Levels named by a number alone.
std::vector<int> ShippedLevelNumbers() {
    std::vector<int> numbers;
    for (const auto& entry : fs::directory_iterator(fs::path(GEMFALL_ASSETS_DIR) / "Levels")) {
        const std::string name = entry.path().filename().string();
        // Names like 7 and 12 pass, 7.bak does not. The check for an empty name is needed because
        // all_of is true on an empty range and stoi would then throw.
        if (!name.empty() && std::all_of(name.begin(), name.end(), ::isdigit)) {
            numbers.push_back(std::stoi(name));
        }
    }
    // A directory is listed in no particular order. Sorting as integers puts 10 after 9, which the
    // numbering test needs since it compares by position.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

fs::path ShippedLevel(int number) {
    return fs::path(GEMFALL_ASSETS_DIR) / "Levels" / std::to_string(number);
}

// Checks for exactly two integers; key only labels a failure. A failed ASSERT leaves this helper
// alone, and the caller goes on with its next check.
void ExpectIntPair(const json& value, const char* key) {
    ASSERT_TRUE(value.is_array()) << key;
    ASSERT_EQ(value.size(), 2u) << key;
    EXPECT_TRUE(value[0].is_number_integer()) << key;
    EXPECT_TRUE(value[1].is_number_integer()) << key;
}

// Every field of the report is there, in order, with its type; cells match the board size.
void ExpectReportShape(const json& report) {
    ASSERT_TRUE(report.is_object());
    static const std::vector<std::string> kKeys = {
        "levelLoaded",  "error",      "target",       "maxCols", "maxRows", "limitType",
        "Limit",        "colorLimit", "star1",        "star2",   "star3",   "ingrCountTarget",
        "collectItems", "ingrTarget", "targetBlocks", "cells"};
    // The right number of keys, with every expected one present, leaves no room for an extra key.
    // json sorts its keys, so the order cannot be seen here and KeyOrder checks it on the printed
    // text.
    ASSERT_EQ(report.size(), kKeys.size());
    for (const auto& key : kKeys) ASSERT_TRUE(report.contains(key)) << key;
    EXPECT_TRUE(report["levelLoaded"].is_boolean());
    EXPECT_TRUE(report["error"].is_null() || report["error"].is_string());
    for (const char* key : {"target", "maxCols", "maxRows", "limitType", "Limit", "colorLimit",
                            "star1", "star2", "star3", "targetBlocks"}) {
        EXPECT_TRUE(report[key].is_number_integer()) << key;
    }
    ExpectIntPair(report["ingrCountTarget"], "ingrCountTarget");
    ExpectIntPair(report["collectItems"], "collectItems");
    ExpectIntPair(report["ingrTarget"], "ingrTarget");
    const json& cells = report["cells"];
    // cells is null when loading stopped before the board had a size, so there is nothing to
    // measure.
    if (cells.is_null()) return;
    ASSERT_TRUE(cells.is_array());
    // Rows are the outer arrays: a board of 9 columns and 7 rows gives 7 arrays of 9 pairs.
    ASSERT_EQ(cells.size(), report["maxRows"].get<std::size_t>());
    for (const json& row : cells) {
        ASSERT_TRUE(row.is_array());
        ASSERT_EQ(row.size(), report["maxCols"].get<std::size_t>());
        for (const json& cell : row) ExpectIntPair(cell, "cell");
    }
}

// The keys in the order the tool prints them.
std::vector<std::string> KeyOrder(const std::string& text) {
    std::vector<std::string> keys;
    // ordered_json keeps the keys in the order of the text, where plain json would sort them and
    // hide a change of order.
    const auto report = nlohmann::ordered_json::parse(text);
    for (const auto& item : report.items()) keys.push_back(item.key());
    return keys;
}

// Asks for at least twelve levels without a gap, so a thirteenth may be added as long as its file
// is named 13.
TEST(LevelTool, TwelveLevelsShipNumberedFromOne) {
    const std::vector<int> numbers = ShippedLevelNumbers();
    ASSERT_GE(numbers.size(), 12u);
    for (std::size_t i = 0; i < numbers.size(); ++i) EXPECT_EQ(numbers[i], int(i) + 1);
}

TEST(LevelTool, EveryShippedLevelLoads) {
    for (const int number : ShippedLevelNumbers()) {
        // Adds the level number to each failure in this pass of the loop, including those from
        // ExpectReportShape, whose messages name only a key.
        SCOPED_TRACE("level " + std::to_string(number));
        const ToolRun run = RunTool({"level", ShippedLevel(number).string()});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err, "");
        const json report = json::parse(run.out);
        ExpectReportShape(report);
        EXPECT_TRUE(report["levelLoaded"].get<bool>());
        EXPECT_TRUE(report["error"].is_null());
        EXPECT_FALSE(report["cells"].is_null());
    }
}

TEST(LevelTool, ShippedLevelsAreSensible) {
    for (const int number : ShippedLevelNumbers()) {
        SCOPED_TRACE("level " + std::to_string(number));
        const json r = json::parse(RunTool({"level", ShippedLevel(number).string()}).out);
        EXPECT_GE(r["maxCols"].get<int>(), 6);
        EXPECT_LE(r["maxCols"].get<int>(), 9);
        EXPECT_GE(r["maxRows"].get<int>(), 6);
        EXPECT_LE(r["maxRows"].get<int>(), 9);
        EXPECT_GE(r["colorLimit"].get<int>(), 4);
        EXPECT_LE(r["colorLimit"].get<int>(), 6);
        EXPECT_GT(r["Limit"].get<int>(), 0);
        EXPECT_GT(r["star1"].get<int>(), 0);
        EXPECT_LT(r["star1"].get<int>(), r["star2"].get<int>());
        EXPECT_LT(r["star2"].get<int>(), r["star3"].get<int>());
        const int target = r["target"].get<int>();
        const json& counts = r["ingrCountTarget"];
        if (target == 1) {  // COLLECT
            const json& items = r["collectItems"];
            EXPECT_GE(items[0].get<int>(), 1);
            EXPECT_LE(items[0].get<int>(), 6);
            EXPECT_LE(items[1].get<int>(), 6);
            EXPECT_GT(counts[0].get<int>(), 0);
            // The second item and its count are both zero or both non-zero: items 2/0 go with
            // counts 10/0, while 2/0 with 10/5 fails.
            EXPECT_EQ(items[1].get<int>() == 0, counts[1].get<int>() == 0);
        }
        if (target == 2) {  // INGREDIENT
            const json& ingredients = r["ingrTarget"];
            EXPECT_EQ(ingredients[0].get<int>(), 1);
            EXPECT_TRUE(ingredients[1].get<int>() == 0 || ingredients[1].get<int>() == 2);
            EXPECT_GT(counts[0].get<int>(), 0);
            EXPECT_EQ(ingredients[1].get<int>() == 0, counts[1].get<int>() == 0);
        }
        if (target == 3) {  // BLOCKS
            EXPECT_GT(r["targetBlocks"].get<int>(), 0);
        }
        // Only the digits that mean something on the board, and no obstacle on a hole.
        for (const json& row : r["cells"]) {
            for (const json& cell : row) {
                // The pair holds the two digits of a cell code, so code 53 arrives as block 5 and
                // obstacle 3.
                const int block = cell[0].get<int>();
                const int obstacle = cell[1].get<int>();
                EXPECT_TRUE(block == 0 || block == 1 || block == 2 || block == 5) << block;
                EXPECT_TRUE(obstacle == 0 || obstacle == 3 || obstacle == 4 || obstacle == 6 ||
                            obstacle == 7)
                    << obstacle;
                if (block == 0) {
                    EXPECT_EQ(obstacle, 0);
                }
            }
        }
    }
}

// The sets are compared exactly, so a code that no shipped level uses fails here just as an
// unknown one does. Reworking a single level can therefore break this test while the checks made
// level by level still pass.
TEST(LevelTool, ShippedLevelsTogetherUseEveryGoalLimitAndCellCode) {
    std::set<int> targets;
    std::set<int> limits;
    std::set<int> blocks;
    std::set<int> obstacles;
    for (const int number : ShippedLevelNumbers()) {
        const json r = json::parse(RunTool({"level", ShippedLevel(number).string()}).out);
        targets.insert(r["target"].get<int>());
        limits.insert(r["limitType"].get<int>());
        for (const json& row : r["cells"]) {
            for (const json& cell : row) {
                blocks.insert(cell[0].get<int>());
                // Holes are skipped, so the obstacle digit 0 has to come from a real cell.
                if (cell[0].get<int>() != 0) obstacles.insert(cell[1].get<int>());
            }
        }
    }
    EXPECT_EQ(targets, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(limits, (std::set<int>{0, 1}));
    EXPECT_EQ(blocks, (std::set<int>{0, 1, 2, 5}));
    EXPECT_EQ(obstacles, (std::set<int>{0, 3, 4, 6, 7}));
}

TEST(LevelTool, FirstLevelIsASimpleScoreLevelWithMoves) {
    const json r = json::parse(RunTool({"level", ShippedLevel(1).string()}).out);
    EXPECT_EQ(r["target"], 0);
    EXPECT_EQ(r["limitType"], 0);
    for (const json& row : r["cells"]) {
        for (const json& cell : row) EXPECT_EQ(cell, json::array({1, 0}));
    }
}

TEST(LevelTool, KeysComeInTheDocumentedOrder) {
    const ToolRun run = RunTool({"level", ShippedLevel(1).string()});
    const std::vector<std::string> expected = {
        "levelLoaded",  "error",      "target",       "maxCols", "maxRows", "limitType",
        "Limit",        "colorLimit", "star1",        "star2",   "star3",   "ingrCountTarget",
        "collectItems", "ingrTarget", "targetBlocks", "cells"};
    EXPECT_EQ(KeyOrder(run.out), expected);
}

TEST(LevelTool, PrintsTheRecordOfACrLfFile) {
    const fs::path file =
        WriteScratchLevel("crlf_blocks",
                          "MODE 3\r\nSIZE 3/3\r\nLIMIT 0/20\r\nCOLOR LIMIT 4\r\n"
                          "STARS 1000/2000/3000\r\n20 10 20\r\n10 00 10\r\n20 10 53\r\n");
    const ToolRun run = RunTool({"level", file.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const json r = json::parse(run.out);
    ExpectReportShape(r);
    EXPECT_EQ(r["target"], 3);
    EXPECT_EQ(r["Limit"], 20);
    // The three cells coded 20 count one each and the 53 counts two, as a double block has two
    // layers to clear: 3 + 2 = 5.
    EXPECT_EQ(r["targetBlocks"], 5);
    EXPECT_EQ(r["cells"][1][1], json::array({0, 0}));
    EXPECT_EQ(r["cells"][2][2], json::array({5, 3}));
}

TEST(LevelTool, BrokenCellCodeAfterSize) {
    const fs::path file = TestLevel("bad_cell_code");
    const ToolRun run = RunTool({"level", file.string()});
    EXPECT_EQ(run.exitCode, 1);
    const json r = json::parse(run.out);
    ExpectReportShape(r);
    EXPECT_FALSE(r["levelLoaded"].get<bool>());
    EXPECT_EQ(r["error"], "line 9: 'x' is not a digit in cell code \"1x\"");
    EXPECT_EQ(run.err, file.string() + ": line 9: 'x' is not a digit in cell code \"1x\"\n");
    // Lines before the error were read; the block count is not made for a failed load.
    EXPECT_EQ(r["target"], 1);
    EXPECT_EQ(r["ingrCountTarget"], json::array({10, 5}));
    EXPECT_EQ(r["collectItems"], json::array({2, 5}));
    EXPECT_EQ(r["targetBlocks"], 0);
    ASSERT_TRUE(r["cells"].is_array());
    EXPECT_EQ(r["cells"][0][1], json::array({2, 0}));
    EXPECT_EQ(r["cells"][1][1], json::array({1, 0}));
}

TEST(LevelTool, ErrorBeforeSizeHasNoCells) {
    const fs::path file = TestLevel("stars_before_size");
    const ToolRun run = RunTool({"level", file.string()});
    EXPECT_EQ(run.exitCode, 1);
    const json r = json::parse(run.out);
    ExpectReportShape(r);
    EXPECT_FALSE(r["levelLoaded"].get<bool>());
    ASSERT_TRUE(r["error"].is_string());
    // rfind with start position 0 can match only at the very beginning, so this is a prefix test
    // that leaves the rest of the message free to change.
    EXPECT_EQ(r["error"].get<std::string>().rfind("line 3: \"STARS\"", 0), 0u) << r["error"];
    EXPECT_TRUE(r["cells"].is_null());
    EXPECT_EQ(r["Limit"], 20);
    // A column count is reported although there is no board, so a reader of the report must go by
    // cells being null and not by the sizes.
    EXPECT_EQ(r["maxCols"], 9);
}

TEST(LevelTool, BlankLineInACrLfFileFails) {
    const fs::path file = WriteScratchLevel("crlf_blank_line",
                                            "MODE 3\r\nSIZE 3/3\r\nLIMIT 0/20\r\n\r\n20 10 20\r\n");
    const ToolRun run = RunTool({"level", file.string()});
    EXPECT_EQ(run.exitCode, 1);
    const json r = json::parse(run.out);
    ASSERT_TRUE(r["error"].is_string());
    EXPECT_EQ(r["error"].get<std::string>().rfind("line 4: ", 0), 0u) << r["error"];
    EXPECT_EQ(r["cells"].size(), 3u);
    EXPECT_EQ(r["targetBlocks"], 0);
}

TEST(LevelTool, MessageWithUnprintableBytesIsStillJson) {
    const fs::path file = WriteScratchLevel("bad_bytes", "SIZE 2/2\n1\xff 10\n");
    const ToolRun run = RunTool({"level", file.string()});
    EXPECT_EQ(run.exitCode, 1);
    // The byte 0xFF occurs in no valid UTF-8 text and json::parse throws on it, so getting past
    // this line already shows that the tool did not copy the raw byte into its report.
    const json r = json::parse(run.out);
    EXPECT_EQ(r["error"].get<std::string>().rfind("line 2: ", 0), 0u);
}

TEST(LevelTool, MissingFileIsAUsageError) {
    const ToolRun run = RunTool({"level", (ScratchDir() / "no-such-level").string()});
    // Status 1 goes with a level that was read and found broken, and still prints a report. Status
    // 2 goes with a command that could not be carried out, and leaves standard output empty.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("no-such-level"), std::string::npos) << run.err;
}

TEST(LevelTool, UsageErrors) {
    EXPECT_EQ(RunTool({}).exitCode, 2);
    EXPECT_EQ(RunTool({"level"}).exitCode, 2);
    EXPECT_EQ(RunTool({"level", "a", "b"}).exitCode, 2);
    // The path is a good level, so the refusal comes from the extra word before it.
    EXPECT_EQ(RunTool({"level", "--pretty", ShippedLevel(1).string()}).exitCode, 2);
    EXPECT_EQ(RunTool({"no-such-command"}).exitCode, 2);
}

TEST(LevelTool, HelpIsOnStandardOutput) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--help"}, {"help"}, {"help", "level"}, {"level", "--help"}}) {
        const ToolRun run = RunTool(args);
        EXPECT_EQ(run.exitCode, 0) << args[0];
        EXPECT_NE(run.out.find("level"), std::string::npos) << args[0];
    }
    EXPECT_NE(RunTool({"level", "--help"}).out.find("Exit status"), std::string::npos);
}

}  // namespace
