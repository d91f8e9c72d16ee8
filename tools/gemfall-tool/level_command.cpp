/*
 * Turns one level file into a JSON record and an exit status. RunLevelCommand checks the
 * arguments, ReadWholeFile fetches the bytes, and a FreshController parses them with the game's
 * own LevelRecord code. Report then collects the fields, with Cells and EnumArray for the nested
 * parts. The JSON is printed even when parsing stops early, so standard output shows how far the
 * reading got while standard error gives the reason.
 */
#include "tools/gemfall-tool/level_command.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "game/level_record.h"

namespace gemfall::tool {

namespace {

using Json = nlohmann::ordered_json;

// These values are also promised in the help text and the header, so all three have to change
// together. A file that cannot be read shares status 2 with usage errors.
constexpr int kExitLoaded = 0;
constexpr int kExitLevelError = 1;
constexpr int kExitUsage = 2;

// The level record as a fresh game controller holds it; remembers whether a "SIZE" line was read
// (only then does the cell table describe the file's board).
struct FreshController : LevelRecord {
    bool sizeRead = false;

protected:
    void OnSizeRead() override { sizeRead = true; }
};

// The file's bytes as they are, or the reason it cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path, std::string& problem) {
    std::error_code ec;
    // A folder is caught before opening, because on some platforms a stream opens on one and fails
    // only when read. The error_code form does not throw; a missing path gives false and is
    // reported by the open below.
    if (std::filesystem::is_directory(path, ec)) {
        problem = "it is a folder";
        return std::nullopt;
    }
    // Binary mode keeps line endings as they are in the file, so the parser gets the same bytes on
    // every platform.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        problem = std::strerror(errno);
        return std::nullopt;
    }
    // The extra parentheses around the first iterator are needed: without them the line would
    // declare a function named text.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        problem = "reading failed";
        return std::nullopt;
    }
    return text;
}

// A template, because the goal arrays hold different enum types. The values are written as
// integers, which are the codes that the help text explains.
template <typename Enum, std::size_t N>
Json EnumArray(const std::array<Enum, N>& values) {
    Json array = Json::array();
    for (const auto value : values) array.push_back(static_cast<int>(value));
    return array;
}

Json Cells(const FreshController& level) {
    // Becomes JSON null, which a reader can tell apart from a board with no rows.
    if (!level.sizeRead) return nullptr;
    Json rows = Json::array();
    for (int row = 0; row < level.maxRows; ++row) {
        Json cols = Json::array();
        for (int col = 0; col < level.maxCols; ++col) {
            // Cells are stored row by row: with 5 columns, row 2 and column 3 is entry 2 * 5 + 3 =
            // 13. The cast comes before the multiplication, so the whole index is computed as
            // size_t.
            const auto& entry =
                level.levelSquaresFile[static_cast<std::size_t>(row) * level.maxCols + col];
            // The braced pair becomes a nested two-number array. The JSON library would read such
            // a pair as key and value only when adding to an object with a string first.
            cols.push_back({static_cast<int>(entry.block), static_cast<int>(entry.obstacle)});
        }
        rows.push_back(std::move(cols));
    }
    return rows;
}

// The ordered JSON type keeps keys in the order they are assigned, so the order of these lines is
// the order of the output and matches the list in the help.
Json Report(const FreshController& level, const LevelParseResult& result) {
    Json report;
    report["levelLoaded"] = level.levelLoaded;
    // Both branches are wrapped in Json because the conditional operator needs one common type.
    report["error"] = result.ok ? Json(nullptr) : Json(result.Describe());
    report["target"] = static_cast<int>(level.target);
    report["maxCols"] = level.maxCols;
    report["maxRows"] = level.maxRows;
    report["limitType"] = static_cast<int>(level.limitType);
    report["Limit"] = level.Limit;
    report["colorLimit"] = level.colorLimit;
    report["star1"] = level.star1;
    report["star2"] = level.star2;
    report["star3"] = level.star3;
    report["ingrCountTarget"] = level.ingrCountTarget;
    report["collectItems"] = EnumArray(level.collectItems);
    report["ingrTarget"] = EnumArray(level.ingrTarget);
    report["targetBlocks"] = level.TargetBlocks();
    report["cells"] = Cells(level);
    return report;
}

int UsageError(std::string_view problem) {
    std::cerr << "gemfall-tool level: " << problem << "\n"
              << "usage: gemfall-tool level FILE (see gemfall-tool level --help)\n";
    return kExitUsage;
}

}  // namespace

void PrintLevelHelp(std::ostream& out) {
    out << R"(usage: gemfall-tool level FILE

Reads one level file (such as assets/Levels/12) the way the game reads it when a level is
prepared, and prints the level record on standard output as one JSON object:

  levelLoaded      true when every line of the file was read
  error            null, or "line N: what is wrong" where the reading stopped
  target           goal kind: 0 score, 1 collect, 2 ingredient, 3 blocks
  maxCols maxRows  board size in cells
  limitType Limit  0 for moves or 1 for seconds, and how many
  colorLimit       number of piece colours
  star1 star2 star3            scores for one, two and three stars
  ingrCountTarget  goal quantity per goal slot
  collectItems     colour per goal slot (1..6, 0 for none) of a collect level
  ingrTarget       ingredient per goal slot (1 or 2, 0 for none) of an ingredient level
  targetBlocks     block layers to clear (1 per 2x cell, 2 per 5x cell); 0 when reading failed
  cells            null when no SIZE line was read, else one array per board row holding one
                   [block, obstacle] pair of digits per column

Fields that the file does not set keep the game's starting values. When the reading fails, the
fields set by the lines before the error are shown as they were read.

Exit status: 0 when the level loads, 1 when the file has an error (also reported on standard
error as "FILE: line N: message"), 2 for a usage error or a file that cannot be read.
)";
}

int RunLevelCommand(std::span<const std::string_view> args) {
    std::optional<std::string> file;
    // Help is looked for in a pass of its own, so "FILE --wrong --help" prints the help instead of
    // complaining about --wrong.
    for (const auto arg : args) {
        if (arg == "--help" || arg == "-h") {
            PrintLevelHelp(std::cout);
            return kExitLoaded;
        }
    }
    for (const auto arg : args) {
        // A lone "-" is too short to count as an option and is taken as a file name.
        if (arg.size() > 1 && arg.front() == '-') {
            return UsageError("unknown option " + std::string(arg));
        }
        if (file) return UsageError("expects one FILE, got more");
        file = std::string(arg);
    }
    if (!file) return UsageError("missing FILE");

    std::string problem;
    const auto text = ReadWholeFile(*file, problem);
    if (!text) {
        std::cerr << "gemfall-tool level: cannot read " << *file << ": " << problem << "\n";
        return kExitUsage;
    }

    FreshController level;
    // Has to come before the parse, which fills the goal slots; a reset afterwards would wipe what
    // the file set.
    level.ResetGoalSlots();
    const LevelParseResult result = level.ProcessGameDataFromString(*text);
    // The count is made only from a completely read board, not from one that is half filled.
    if (result.ok) level.CountTargetBlocks();

    // An indent of -1 puts the object on one line. The replace handler swaps bytes that are not
    // valid UTF-8 for a replacement character; the default handler would throw, for example if an
    // error message quoted such bytes.
    std::cout << Report(level, result).dump(-1, ' ', false, Json::error_handler_t::replace) << "\n";
    if (!result.ok) {
        std::cerr << *file << ": " << result.Describe() << "\n";
        return kExitLevelError;
    }
    return kExitLoaded;
}

}  // namespace gemfall::tool
