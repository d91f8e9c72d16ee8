// The board rules played end to end: a level, an exact board, swaps through the real input path
// and the turn loop, and the trace of what happened. One table per topic: the combinations of two
// special pieces, the shapes that leave special pieces, refused swaps, falling, and obstacles.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/scenario_run.h"
#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using gemfall::testing::MakeScenario;
using gemfall::testing::RunScenarioText;
using gemfall::testing::ScenarioOutput;
using nlohmann::json;

// A score level that never ends during a test: 20 moves, stars out of reach.
constexpr const char* kScoreLevel =
    "MODE 0\nLIMIT 0/20\nCOLOR LIMIT 5\nSTARS 100000/200000/300000\n";
// Two ingredients of the first kind to bring down. A new piece becomes an ingredient one time
// in as many as there are moves left, so the long limit keeps new ones away.
constexpr const char* kIngredientLevel =
    "MODE 2\nLIMIT 0/900\nCOLOR LIMIT 5\nSTARS 10/20/30\nCOLLECT COUNT 2\nCOLLECT ITEMS 1\n";

// Cuts at any run of whitespace, so extra spaces in a drawn row do no harm. An empty row gives an
// empty list.
std::vector<std::string> Split(const std::string& row) {
    std::istringstream in(row);
    std::vector<std::string> out;
    for (std::string t; in >> t;) out.push_back(t);
    return out;
}

// Puts exactly one space between tokens. A row passed through Split and then Join gets one fixed
// spelling, which lets pictures be compared as plain strings.
std::string Join(const std::vector<std::string>& tokens) {
    std::string out;
    for (const auto& t : tokens) out += (out.empty() ? "" : " ") + t;
    return out;
}

// A board drawn as a picture, one string per row and one token per cell:
//   -          a background piece: colours 2-4 along the diagonals, which never line up on
//              their own (each board below is drawn so that its turn has no chain reaction)
//   U  S  T    an undestroyable, solid or thriving block (no piece)
//   _          a hole
//   piece@cc   a piece on a cell with level code cc ("-@50": background piece on a double block)
//   any other  a piece token of the board format (".", 0-4, 0h 0v 0p, B, I1 I2) on a plain cell
// Most boards carry a lid, a top row of undestroyable blocks: nothing new drops in, so every
// outcome of a turn follows from the board alone.
struct Scene {
    std::string level;
    std::vector<std::string> board;
};

// Cell (0,0) gives 2, (1,0) and (0,1) give 3, (2,0) gives 4 and (3,0) gives 2 again, so direct
// neighbours always differ. Colours 0 and 1 never come out, so a test can draw its lines in them
// without the background joining in.
std::string Background(int col, int row) {
    return std::to_string(2 + (col + row) % 3);
}

// Turns one picture into the two inputs of a scenario: the level text with a two-digit code per
// cell, and the board rows with a piece token per cell. The size is read from the picture, the
// columns from its first row, so the headers carry no SIZE line.
Scene Build(const std::vector<std::string>& picture, const std::string& header = kScoreLevel) {
    const int rows = static_cast<int>(picture.size());
    const int cols = static_cast<int>(Split(picture.at(0)).size());
    Scene s;
    s.level = header + "SIZE " + std::to_string(cols) + "/" + std::to_string(rows) + "\n";
    for (int r = 0; r < rows; ++r) {
        std::vector<std::string> codes, pieces;
        const std::vector<std::string> tokens = Split(picture[r]);
        for (int c = 0; c < cols; ++c) {
            // at throws when a row is shorter than the first one, so a badly drawn picture stops
            // the test instead of reading past the end. Without an @ the cell keeps the plain code
            // 10.
            std::string piece = tokens.at(c), code = "10";
            // Takes the two halves apart: -@50 becomes piece - with code 50, and .@24 becomes no
            // piece with code 24.
            if (const size_t at = piece.find('@'); at != std::string::npos) {
                code = piece.substr(at + 1);
                piece = piece.substr(0, at);
            }
            static const std::map<std::string, std::string> kBlocks = {
                {"U", "16"}, {"S", "14"}, {"T", "17"}, {"_", "00"}};
            // These letters name a kind of cell and not a piece, so the code comes from the table
            // and the piece becomes none.
            if (auto it = kBlocks.find(piece); it != kBlocks.end()) {
                code = it->second;
                piece = ".";
            }
            // Done after the @ part is cut off, so that -@50 gets a background colour as well: at
            // (2,6) it is 2 + (2 + 6) % 3 = 4.
            if (piece == "-") piece = Background(c, r);
            codes.push_back(code);
            pieces.push_back(piece);
        }
        s.level += Join(codes) + "\n";
        s.board.push_back(Join(pieces));
    }
    return s;
}

struct Cell {
    int col;
    int row;
    // Compares column, then row, which is what lets Destroyed use a Cell as a map key.
    auto operator<=>(const Cell&) const = default;
};

// What a scenario did, from the moment play began.
struct Played {
    ScenarioOutput out;
    std::vector<json> events;
    // The board's size, copied from the scene, because the picture helpers walk every cell,
    // including those without an event.
    int cols = 0;
    int rows = 0;

    std::vector<json> Named(const std::string& ev) const {
        std::vector<json> found;
        for (const json& e : events)
            if (e["ev"] == ev) found.push_back(e);
        return found;
    }
    // One verdict for each swap event, in order. A swap that never began leaves no event, so an
    // empty list means something other than a list holding one false.
    std::vector<bool> Swaps() const {
        std::vector<bool> accepted;
        for (const json& e : Named("swap")) accepted.push_back(e["accepted"]);
        return accepted;
    }
    // Reads the board as it stood at the end of the run. Both indices count from 0, with row 0 at
    // the top.
    std::string TokenAt(int col, int row) const {
        return Split(out.final["board"][row].get<std::string>()).at(col);
    }
    std::vector<std::string> Board() const {
        std::vector<std::string> rowsOut;
        for (const json& r : out.final["board"]) rowsOut.push_back(r);
        return rowsOut;
    }
    // Counts the cells whose whole token equals one of those given. Asking for 0 does not count
    // 0h, and asking for 0h and 0v together counts stripes of either direction.
    int Count(const std::vector<std::string>& tokens) const {
        int n = 0;
        for (const std::string& row : Board())
            for (const std::string& t : Split(row))
                n += std::count(tokens.begin(), tokens.end(), t) > 0;
        return n;
    }
    int Final(const char* key) const { return out.final[key].get<int>(); }
    // The destroyed pieces as a picture: per cell the kind each destroyed piece had when its
    // destroy sequence began (x plain, h v striped, p package, B colour bomb, I ingredient), one
    // letter per destruction, "." for none.
    std::vector<std::string> Destroyed() const {
        static const std::map<std::string, std::string> kLetter = {{"NONE", "x"},
                                                                   {"HORIZONTAL_STRIPPED", "h"},
                                                                   {"VERTICAL_STRIPPED", "v"},
                                                                   {"PACKAGE", "p"},
                                                                   {"BOMB", "B"},
                                                                   {"INGREDIENT", "I"}};
        // Letters are appended, so two destructions on the same cell read as two letters, such as
        // xx, and do not match an expected single x.
        std::map<Cell, std::string> letters;
        for (const json& e : Named("destroy"))
            letters[{e["col"], e["row"]}] += kLetter.at(e["type"].get<std::string>());
        return Picture([&](Cell c) {
            auto it = letters.find(c);
            return it == letters.end() ? std::string(".") : it->second;
        });
    }
    // The cells' kinds as a picture: . EMPTY, _ NONE, b BLOCK, W wire, S solid,
    // U undestroyable, T thriving.
    std::vector<std::string> Cells() const {
        static const std::map<std::string, std::string> kLetter = {
            {"EMPTY", "."},      {"NONE", "_"},          {"BLOCK", "b"},   {"WIREBLOCK", "W"},
            {"SOLIDBLOCK", "S"}, {"UNDESTROYABLE", "U"}, {"THRIVING", "T"}};
        return Picture([&](Cell c) {
            // The final line stores its cells by row and then column, the reverse of the order in
            // which a Cell names them.
            return kLetter.at(out.final["cells"][c.row][c.col].get<std::string>());
        });
    }

    // Calls letter once for each cell, row by row from the top, and joins every row with single
    // spaces. That is the form Expected produces too, so the two can be compared directly.
    template <class F>
    std::vector<std::string> Picture(F letter) const {
        std::vector<std::string> picture;
        for (int r = 0; r < rows; ++r) {
            std::vector<std::string> tokens;
            for (int c = 0; c < cols; ++c) tokens.push_back(letter(Cell{c, r}));
            picture.push_back(Join(tokens));
        }
        return picture;
    }
};

// Runs the scene to the end of its actions and returns the result even when the run failed, so a
// caller has to assert out.exitCode before it reads the final line.
Played Play(const Scene& scene, const std::vector<std::string>& actions, int seed = 1) {
    Played p;
    p.out = RunScenarioText(MakeScenario(scene.level, scene.board, actions, seed));
    p.rows = static_cast<int>(scene.board.size());
    p.cols = static_cast<int>(Split(scene.board.at(0)).size());
    bool playing = false;
    for (const json& e : p.out.events) {
        // The event is copied before the flag changes, so the Playing event itself is left out.
        // The flag never goes back, so what follows a later change of state is kept as well.
        if (playing) p.events.push_back(e);
        playing |= e["ev"] == "state" && e["state"] == "Playing";
    }
    return p;
}

// An expected picture with the spacing normalised and missing rows filled with ".".
std::vector<std::string> Expected(const std::vector<std::string>& picture, const Played& p) {
    std::vector<std::string> out;
    // A picture may stop after its last interesting row: on a board of seven rows, four given rows
    // are followed by three rows of dots, and an empty picture stands for a board without any
    // mark.
    for (int r = 0; r < p.rows; ++r)
        out.push_back(r < static_cast<int>(picture.size())
                          ? Join(Split(picture[r]))
                          : Join(std::vector<std::string>(static_cast<size_t>(p.cols), ".")));
    return out;
}

// A trace event at a cell with a kind: "kind", "destroy" (the piece's kind) or "layer" (the
// cell's new kind).
struct CellEvent {
    int col;
    int row;
    std::string type;
    bool operator==(const CellEvent&) const = default;
};

// Lets a failed comparison print an event as (2,3 PACKAGE) instead of a dump of its bytes.
std::ostream& operator<<(std::ostream& os, const CellEvent& k) {
    return os << "(" << k.col << "," << k.row << " " << k.type << ")";
}

// Keeps the order of the trace, so comparing whole lists also checks which event came first.
std::vector<CellEvent> CellEvents(const Played& p, const char* ev) {
    std::vector<CellEvent> out;
    for (const json& e : p.Named(ev)) out.push_back({e["col"], e["row"], e["type"]});
    return out;
}

// A final token at a cell; "*" stands for any piece.
struct TokenAt {
    int col;
    int row;
    std::string token;
};

void ExpectTokens(const Played& p, const std::vector<TokenAt>& tokens, const std::string& name) {
    for (const TokenAt& t : tokens) {
        const std::string got = p.TokenAt(t.col, t.row);
        // "*" is for cells whose piece cannot be foreseen, such as one that slid in from a
        // neighbouring column. The test then asks only that the cell is not empty.
        if (t.token == "*")
            EXPECT_NE(got, ".") << name << ": cell " << t.col << "," << t.row << " is empty";
        else
            EXPECT_EQ(got, t.token) << name << ": cell " << t.col << "," << t.row;
    }
}

// The rows of a 7-wide board under its lid.
std::vector<std::string> WithLid(std::vector<std::string> rows) {
    // The lid becomes row 0, so the first string passed in is row 1 in swap commands and expected
    // cells.
    rows.insert(rows.begin(), "U U U U U U U");
    return rows;
}

}  // namespace

// --- Combinations of two swapped pieces -------------------------------------------------------

struct TokenCount {
    // The tokens are counted together: 0h and 0v with a count of 4 means four striped pieces of
    // either direction.
    std::vector<std::string> tokens;
    int count;
};

struct ComboCase {
    const char* name;
    std::vector<std::string> picture;
    const char* swap;
    bool accepted;
    std::vector<std::string> destroyed;  // every destruction of the turn
    std::vector<TokenCount> counts = {};
    // Left unset where a case makes no claim about the score.
    std::optional<int> score = {};
};

// Each case swaps the middle pair and compares the whole picture of destructions, so a piece
// destroyed outside the expected area fails as surely as one that was missed.
TEST(Scenarios, SwappedSpecialPiecesFireTheirCombination) {
    // Colour 0 pieces scattered over the board; the pair to swap sits at (3,3) and (4,3).
    auto board = [](const char* left, const char* right) {
        return WithLid({"- 0 - - - - -", "- - - - - - -",
                        std::string("- - - ") + left + " " + right + " - -", "- - - - - - -",
                        "0 - - - - - -", "- - - - - 0 -"});
    };
    // After the swap the plain piece stands at (3,3) and the bomb at (4,3), hence B on the right
    // whichever of the two was dragged. With the three scattered pieces that makes four of colour
    // 0, and four times 10 is the expected score of 40, with nothing for the bomb.
    const std::vector<std::string> colourZero = {". . . . . . .", ". x . . . . .", ". . . . . . .",
                                                 ". . . x B . .", ". . . . . . .", "x . . . . . .",
                                                 ". . . . . x ."};
    // Here the pieces of colour 0 change their kind and stay on the board, so only the bomb is
    // destroyed. The expected count of 4 is the three scattered pieces plus the special one from
    // the swap.
    const std::vector<std::string> bombOnly = {". . . . . . .", ". . . . . . .", ". . . . . . .",
                                               ". . . . B . ."};
    // A letter shows the kind a piece had when it was destroyed. With two striped pieces the one
    // at (3,3) reads x and column 3 is spared, so only the dragged piece's lines fire. With a
    // striped piece and a package, the alternating h and v are the 3x3 after its change, and the
    // full rows and columns around it are their lines. For two bombs the 49 empty tokens are 42
    // swept cells plus the 7 of the lid.
    const ComboCase cases[] = {
        {"colour bomb dragged onto a plain piece clears the colour, the bomb unscored",
         board("B", "0"),
         "swap 3 3 right",
         true,
         colourZero,
         {{{"0"}, 0}},
         40},
        {"plain piece dragged onto a colour bomb does the same",
         board("B", "0"),
         "swap 4 3 left",
         true,
         colourZero,
         {{{"0"}, 0}},
         40},
        {"colour bomb and striped piece: the colour turns striped and nothing fires",
         board("B", "0h"),
         "swap 3 3 right",
         true,
         bombOnly,
         {{{"0h", "0v"}, 4}, {{"0"}, 0}},
         0},
        {"colour bomb and package: the colour turns into packages",
         board("B", "0p"),
         "swap 3 3 right",
         true,
         bombOnly,
         {{{"0p"}, 4}, {{"0"}, 0}},
         0},
        {"two colour bombs sweep the whole board",
         board("B", "B"),
         "swap 3 3 right",
         true,
         {". . . . . . .", "x x x x x x x", "x x x x x x x", "x x x B B x x", "x x x x x x x",
          "x x x x x x x", "x x x x x x x"},
         {{{"."}, 49}}},
        {"two striped pieces swapped sideways clear the dragged piece's row and column",
         board("0h", "1v"),
         "swap 3 3 right",
         true,
         {". . . . . . .", ". . . . x . .", ". . . . x . .", "x x x x h x x", ". . . . x . .",
          ". . . . x . .", ". . . . x . ."}},
        {"striped piece onto a package: the 3x3 around the package turns striped and fires",
         board("0h", "1p"),
         "swap 3 3 right",
         true,
         {". . . . . . .", ". . x x x . .", "x x h v h x x", "x x v h v x x", "x x h v h x x",
          ". . x x x . .", ". . x x x . ."}},
        {"package onto a striped piece: the same around the package's new cell",
         board("1p", "0h"),
         "swap 3 3 right",
         true,
         {". . . . . . .", ". . . x x x .", "x x x h v h x", "x x x v h v x", "x x x h v h x",
          ". . . x x x .", ". . . x x x ."}},
        {"two packages clear the 5x5 around the piece the dragged one swapped with",
         board("0p", "1p"),
         "swap 3 3 right",
         true,
         {". . . . . . .", ". x x x x x .", ". x x x x x .", ". x x p p x .", ". x x x x x .",
          ". x x x x x .", ". . . . . . ."}},
        {"colour bomb with an ingredient: refused", board("B", "I1"), "swap 3 3 right", false, {}},
        {"ingredient dragged onto a colour bomb: refused",
         board("B", "I1"),
         "swap 4 3 left",
         false,
         {}},
        {"striped piece with an ingredient: refused",
         board("0h", "I1"),
         "swap 3 3 right",
         false,
         {}},
        {"package with an ingredient: refused", board("0p", "I1"), "swap 3 3 right", false, {}},
    };
    for (const ComboCase& c : cases) {
        const Scene scene = Build(c.picture);
        const Played p = Play(scene, {c.swap, "settle"});
        ASSERT_EQ(p.out.exitCode, 0) << c.name << ": " << p.out.error;
        EXPECT_EQ(p.Swaps(), std::vector<bool>{c.accepted}) << c.name;
        EXPECT_EQ(p.Destroyed(), Expected(c.destroyed, p)) << c.name;
        for (const TokenCount& tc : c.counts)
            EXPECT_EQ(p.Count(tc.tokens), tc.count) << c.name << ": " << Join(tc.tokens);
        if (c.score) {
            EXPECT_EQ(p.Final("Score"), *c.score) << c.name;
        }
        // A refused swap must put both pieces back and cost no move. Comparing with the scene's
        // own board works because Build writes its rows with single spaces too.
        if (!c.accepted) {
            EXPECT_EQ(p.Board(), scene.board) << c.name;
            EXPECT_EQ(p.Final("moveID"), 0) << c.name;
        }
    }
}

TEST(Scenarios, TwoColourBombsSweepOutwardFromTheDraggedBombsNewColumn) {
    // The dragged bomb ends in column 4: the rightward sweep takes columns 4, 5, 6 and the
    // leftward one 3, 2, 1, 0, a column every 0.3 s each.
    const Played p = Play(Build(WithLid({"- - - - - - -", "- - - - - - -", "- - - B B - -",
                                         "- - - - - - -", "- - - - - - -", "- - - - - - -"})),
                          {"swap 3 3 right", "settle"});
    ASSERT_EQ(p.out.exitCode, 0) << p.out.error;
    std::map<int, double> first;
    // Keeps only the first destruction seen in each column, which is the moment a sweep reached
    // it.
    for (const json& e : p.Named("destroy"))
        if (!first.count(e["col"])) first[e["col"]] = e["t"];
    ASSERT_EQ(first.size(), 7u);
    // Steps after the start, by column. Columns 4 and 3 are the first of their sweeps and go
    // together at 0; column 6 follows two steps later, at 0.6 s, and column 0 three steps later,
    // at 0.9 s.
    const int steps[] = {3, 2, 1, 0, 0, 1, 2};
    for (int col = 0; col < 7; ++col)
        EXPECT_NEAR(first[col] - first[4], 0.3 * steps[col], 0.02) << "column " << col;
    EXPECT_EQ(p.Named("turn_end").size(), 1u) << "one of the sweeps starts the turn";
}

// --- Shapes that leave a special piece ----------------------------------------------------------

struct ShapeCase {
    const char* name;
    std::vector<std::string> picture;
    const char* swap;
    std::vector<std::string> destroyed;
    std::vector<CellEvent> kinds;  // every change of kind in the turn
    std::vector<TokenAt> tokens = {};
};

// Each case records where a special piece is made and where it ends up. These can differ, as the
// new piece falls like any other once the cells below it are cleared.
TEST(Scenarios, LinesAndShapesLeaveTheirSpecialPieceOnTheCreditedPiece) {
    const std::string V = "VERTICAL_STRIPPED", H = "HORIZONTAL_STRIPPED";
    // An L of colour 0 whose corner (2,3) is missing: the 0 at (1,3) fills it, dragged right, or
    // swapped in by dragging the corner's piece left.
    const std::vector<std::string> openL =
        WithLid({"- - 0 - - - -", "- - 0 - - - -", "- 0 - 0 0 - -", "- - - - - - -",
                 "- - - - - - -", "- - - - - - -"});
    // The corner (2,3) is marked too: the trace reports a destruction there as a plain piece,
    // although a package stands on that cell at the end.
    const std::vector<std::string> lDestroyed = {". . . . . . .", ". . x . . . .", ". . x . . . .",
                                                 ". . x x x . ."};
    // The first four cases show that the swap and not the line decides the stripes: a vertical
    // swap gives vertical stripes for a row and for a column alike. In the T case the package is
    // made at (2,3), then falls two cells because (2,4) and (2,5) were part of the shape, and so
    // is found at (2,5).
    const ShapeCase cases[] = {
        {"a vertical swap making a row of four: vertical stripes on the dragged piece",
         WithLid({"- - - - - - -", "- - 0 - - - -", "0 0 - 0 - - -", "- - - - - - -",
                  "- - - - - - -", "- - - - - - -"}),
         "swap 2 2 down",
         {". . . . . . .", ". . . . . . .", ". . . . . . .", "x x x x . . ."},
         {{2, 3, V}},
         {{2, 3, "0v"}}},
        {"a horizontal swap making a column of four: horizontal stripes",
         WithLid({"- - - - - - -", "- - - 0 - - -", "- - - 0 - - -", "- - 0 - - - -",
                  "- - - 0 - - -", "- - - - - - -"}),
         "swap 2 4 right",
         {". . . . . . .", ". . . . . . .", ". . . x . . .", ". . . x . . .", ". . . x . . .",
          ". . . x . . ."},
         {{3, 4, H}},
         {{3, 5, "0h"}}},
        {"a vertical swap making a column of four: vertical stripes",
         WithLid({"- - - - - - -", "- - - 0 - - -", "- - - 0 - - -", "- - - 0 - - -",
                  "- - - - - - -", "- - - 0 - - -"}),
         "swap 3 6 up",
         {". . . . . . .", ". . . . . . .", ". . . x . . .", ". . . x . . .", ". . . x . . .",
          ". . . x . . ."},
         {{3, 5, V}},
         {{3, 5, "0v"}}},
        {"a horizontal swap making a row of four: horizontal stripes",
         WithLid({"- - - - - - -", "- - - - - - -", "0 0 0 - 0 - -", "- - - - - - -",
                  "- - - - - - -", "- - - - - - -"}),
         "swap 4 3 left",
         {". . . . . . .", ". . . . . . .", ". . . . . . .", "x x x x . . ."},
         {{3, 3, H}},
         {{3, 3, "0h"}}},
        {"a row of four made by the switched piece: the stripes go to it",
         WithLid({"- - - - - - -", "0 0 - 0 - - -", "- - 0 - - - -", "- - - - - - -",
                  "- - - - - - -", "- - - - - - -"}),
         "swap 2 2 down",
         {". . . . . . .", ". . . . . . .", "x x x x . . ."},
         {{2, 2, V}},
         {{2, 2, "0v"}}},
        {"five in a row with the dragged piece in the middle: a colour bomb",
         WithLid({"- - - - - - -", "- - 0 - - - -", "0 0 - 0 0 - -", "- - - - - - -",
                  "- - - - - - -", "- - - - - - -"}),
         "swap 2 2 down",
         {". . . . . . .", ". . . . . . .", ". . . . . . .", "x x x x x . ."},
         {{2, 3, "BOMB"}},
         {{2, 3, "B"}}},
        {"an L completed by the dragged piece: a package on it",
         openL,
         "swap 1 3 right",
         lDestroyed,
         {{2, 3, "PACKAGE"}},
         {{2, 3, "0p"}}},
        {"the same L completed by the switched piece: the package goes to it",
         openL,
         "swap 2 3 left",
         lDestroyed,
         {{2, 3, "PACKAGE"}},
         {{2, 3, "0p"}}},
        {"a T: a package where the dragged piece lands",
         WithLid({"- - - - - - -", "- - 0 - - - -", "1 0 - 0 - - -", "- - 0 - - - -",
                  "- - 0 - - - -", "- - - - - - -"}),
         "swap 2 2 down",
         {". . . . . . .", ". . . . . . .", ". . . . . . .", ". x x x . . .", ". . x . . . .",
          ". . x . . . ."},
         {{2, 3, "PACKAGE"}},
         {{2, 5, "0p"}}},
        {"a cross completed at the end of an arm: a package at that end",
         WithLid({"- - - - - - -", "- - - 0 - - -", "- - 0 0 - 0 -", "- - - 0 - - -",
                  "- - - - - - -", "- - - - - - -"}),
         "swap 5 3 left",
         {". . . . . . .", ". . . . . . .", ". . . x . . .", ". . x x x . .", ". . . x . . ."},
         {{4, 3, "PACKAGE"}},
         {{4, 3, "0p"}}},
        {"an L with a run of five: a colour bomb",
         WithLid({"0 - - - - - -", "0 - 0 - - - -", "0 0 - 0 0 - -", "- - - - - - -",
                  "- - - - - - -", "- - - - - - -"}),
         "swap 2 2 down",
         {". . . . . . .", "x . . . . . .", "x . . . . . .", "x x x x x . ."},
         {{2, 3, "BOMB"}},
         {{2, 3, "B"}}},
        {"both swapped pieces complete a line of three: two lines, no special piece",
         WithLid({"- - - - - - -", "- - 0 1 1 - -", "0 0 1 1 - - -", "- - - - - - -",
                  "- - - - - - -", "- - - - - - -"}),
         "swap 2 2 down",
         {". . . . . . .", ". . . . . . .", ". . x x x . .", "x x x . . . ."},
         {}},
    };
    for (const ShapeCase& c : cases) {
        const Played p = Play(Build(c.picture), {c.swap, "settle"});
        ASSERT_EQ(p.out.exitCode, 0) << c.name << ": " << p.out.error;
        EXPECT_EQ(p.Swaps(), std::vector<bool>{true}) << c.name;
        EXPECT_EQ(p.Destroyed(), Expected(c.destroyed, p)) << c.name;
        // The whole list is compared, so a second special piece fails the case, and an empty list
        // demands that none was made.
        EXPECT_EQ(CellEvents(p, "kind"), c.kinds) << c.name;
        ExpectTokens(p, c.tokens, c.name);
    }
}

// --- Refused swaps -------------------------------------------------------------------------------

struct RefusalCase {
    const char* name;
    // Tokens laid over the shared board before it is built, in list order, so a later entry for
    // the same cell wins.
    std::vector<TokenAt> changes;  // to the board below
    const char* swap;
    std::optional<bool> accepted;  // the swap event's verdict; none when no swap began
};

// Every case is played twice: once alone, to see what the swap cost, and once with a good move
// behind it, to see that input was given back.
TEST(Scenarios, RefusedSwapsCostNothingAndLeaveInputFree) {
    // Row 6 with (2,5) offers a line of four, played after each case to show input is free.
    const std::vector<std::string> base =
        WithLid({"- - - - - - -", "- - - - - - -", "- - - - - - -", "- - - - - - -",
                 "- - 1 - - - -", "1 1 - 1 - - -"});
    // Brings the 1 of (2,5) down between the others of row 6, making 1 1 1 1.
    const char* kFreeMove = "swap 2 5 down";
    // (2,2) dropping into (2,3) would make a row of four out of these.
    const std::vector<TokenAt> rowOfFour = {{0, 3, "0"}, {1, 3, "0"}, {3, 3, "0"}, {2, 2, "0"}};
    // The extra changes come after the row of four and so override it: 0@13 replaces the plain 0
    // at (2,2). The line is there to be made in each of these cases, so a refusal is due to the
    // obstacle and not to a missing line.
    auto with = [&](std::vector<TokenAt> extra) {
        std::vector<TokenAt> all = rowOfFour;
        all.insert(all.end(), extra.begin(), extra.end());
        return all;
    };
    // In the last case the swap lifts the 0 of (2,3) into row 2 beside the zeros at columns 0 and
    // 1. The ingredient itself is in no line, and the swap still counts because its partner is.
    const RefusalCase cases[] = {
        {"no line", {}, "swap 3 3 right", false},
        {"a wired piece is not dragged", with({{2, 2, "0@13"}}), "swap 2 2 down", std::nullopt},
        {"nothing swaps into a wired piece", with({{2, 3, "-@13"}}), "swap 2 2 down", std::nullopt},
        {"nothing swaps into a hole", with({{2, 3, "_"}}), "swap 2 2 down", std::nullopt},
        {"nothing swaps into an empty cell", with({{2, 3, "."}}), "swap 2 2 down", std::nullopt},
        {"nothing swaps into a solid block", with({{2, 3, "S"}}), "swap 2 2 down", std::nullopt},
        {"nothing swaps into an undestroyable block", {}, "swap 3 1 up", std::nullopt},
        {"nothing swaps off the board", {}, "swap 6 3 right", std::nullopt},
        {"two ingredients", {{2, 2, "I1"}, {3, 2, "I2"}}, "swap 2 2 right", false},
        {"an ingredient without a line", {{2, 2, "I1"}}, "swap 2 2 right", false},
        {"a striped piece without a line", {{2, 2, "0h"}}, "swap 2 2 right", false},
        {"an ingredient whose partner completes a line is accepted",
         {{0, 2, "0"}, {1, 2, "0"}, {2, 2, "I1"}, {2, 3, "0"}},
         "swap 2 2 down",
         true},
    };
    for (const RefusalCase& c : cases) {
        std::vector<std::vector<std::string>> grid;
        for (const std::string& row : base) grid.push_back(Split(row));
        for (const TokenAt& t : c.changes) grid.at(t.row).at(t.col) = t.token;
        std::vector<std::string> picture;
        for (const auto& row : grid) picture.push_back(Join(row));
        const Scene scene = Build(picture);

        const Played p = Play(scene, {c.swap, "settle"});
        ASSERT_EQ(p.out.exitCode, 0) << c.name << ": " << p.out.error;
        // An unset verdict becomes an empty list, since no swap event may appear at all; false
        // becomes a list with one refusal.
        const std::vector<bool> verdict =
            c.accepted ? std::vector<bool>{*c.accepted} : std::vector<bool>{};
        EXPECT_EQ(p.Swaps(), verdict) << c.name;
        const int moves = c.accepted.value_or(false) ? 1 : 0;
        EXPECT_EQ(p.Final("moveID"), moves) << c.name;
        // kScoreLevel starts with 20 moves, so an accepted swap leaves 19 and a refused one 20.
        EXPECT_EQ(p.Final("Limit"), 20 - moves) << c.name;
        if (moves == 0) {
            EXPECT_EQ(p.Board(), scene.board) << c.name;
            EXPECT_TRUE(p.Named("destroy").empty()) << c.name;
        }

        // The scene is played again from its start with all four actions in one run, because Play
        // takes the full list of actions at once.
        const Played next = Play(scene, {c.swap, "settle", kFreeMove, "settle"});
        ASSERT_EQ(next.out.exitCode, 0) << c.name << ": " << next.out.error;
        // back must not be called on an empty list, so this check has to stop the test first.
        ASSERT_FALSE(next.Swaps().empty()) << c.name;
        EXPECT_TRUE(next.Swaps().back()) << c.name << ": the next swap still plays";
        // Only the good move adds to the count after a refused swap, giving 1; after the accepted
        // ingredient swap the total is 2.
        EXPECT_EQ(next.Final("moveID"), moves + 1) << c.name;
    }
}

// --- Falling ----------------------------------------------------------------------------------

struct FallCase {
    const char* name;
    // The level text before SIZE: the score level, or the ingredient level for the cases that
    // collect one.
    const char* header;
    std::vector<std::string> picture;
    std::vector<std::string> actions;
    std::vector<TokenAt> tokens;
    std::vector<CellEvent> destroyed = {};  // destructions that must be in the trace
    std::optional<int> ingredientsLeft = {};
};

TEST(Scenarios, PiecesFallAcrossHolesSlideUnderBlocksAndIngredientsLeaveAtTheBottom) {
    // A solid block tops column 2. The swap makes a line of the bottom three cells, so the three
    // pieces above fall onto them and leave three cells under the block that no new piece can
    // reach from above. Walled in, no column beside can slide a piece into them either.
    const std::vector<std::string> underSolid = {"- - S - -", "- - 1 - -", "- - 3 - -", "- - 0 - -",
                                                 "- - - - -", "- - 0 - -", "- - 0 - -"};
    std::vector<std::string> walledIn = underSolid;
    for (std::string& row : walledIn) {
        std::vector<std::string> t = Split(row);
        // Columns 1 and 3 become holes over their full height, so column 2 has no neighbour from
        // which a piece could slide in.
        t[1] = t[3] = "_";
        row = Join(t);
    }
    // In the walled-in case the swap lifts the background piece of (2,4), colour 2 + (2 + 4) % 3 =
    // 2, to (2,3). The pieces over the cleared line are then 1, 3, 2 from the top, and they land
    // in that order on rows 4 to 6.
    const FallCase cases[] = {
        // The 1, 3, 1 above the hole fall across it onto the line cleared below.
        {"pieces fall across a hole in the middle of their column",
         kScoreLevel,
         {"- - 1 - -", "- - 3 - -", "- - 1 - -", "- - _ - -", "- - 0 - -", "- - 0 - -",
          "- 0 - - -"},
         {"swap 1 6 right", "settle"},
         {{2, 4, "1"}, {2, 5, "3"}, {2, 6, "1"}, {2, 3, "."}},
         {{2, 4, "NONE"}, {2, 5, "NONE"}, {2, 6, "NONE"}}},
        {"cells under a solid block fill by sliding in from the columns beside",
         kScoreLevel,
         underSolid,
         {"swap 2 3 down", "settle"},
         {{2, 1, "*"}, {2, 2, "*"}, {2, 3, "*"}}},
        {"cells under a solid block with no column beside stay empty",
         kScoreLevel,
         walledIn,
         {"swap 2 3 down", "settle"},
         {{2, 1, "."}, {2, 2, "."}, {2, 3, "."}, {2, 4, "1"}, {2, 5, "3"}, {2, 6, "2"}}},
        {"an ingredient landing on the bottom row is collected",
         kIngredientLevel,
         {"- - - - -", "- - - - -", "- - - - -", "- 0 I1 - -", "- - 0 0 -"},
         {"swap 1 3 down", "settle", "wait 2"},
         {},
         {{2, 4, "INGREDIENT"}},
         1},
        {"an ingredient landing above a hole at the bottom is collected",
         kIngredientLevel,
         {"- - - - -", "- - - - -", "- 0 I1 - -", "- - 0 0 -", "- - _ - -"},
         {"swap 1 2 down", "settle", "wait 2"},
         {},
         {{2, 3, "INGREDIENT"}},
         1},
    };
    for (const FallCase& c : cases) {
        const Played p = Play(Build(c.picture, c.header), c.actions);
        ASSERT_EQ(p.out.exitCode, 0) << c.name << ": " << p.out.error;
        EXPECT_EQ(p.Swaps(), std::vector<bool>{true}) << c.name;
        ExpectTokens(p, c.tokens, c.name);
        const std::vector<CellEvent> all = CellEvents(p, "destroy");
        // Only the listed destructions are required, each exactly once. These boards have no lid,
        // so new pieces drop in and may cause others that the table cannot foresee.
        for (const CellEvent& k : c.destroyed)
            EXPECT_EQ(std::count(all.begin(), all.end(), k), 1) << c.name << ": " << k;
        if (c.ingredientsLeft) {
            // Index 0 is the first kind of ingredient. The level asks for two of it and one was
            // collected, so 1 is left.
            EXPECT_EQ(p.out.final["ingrCountTarget"][0], *c.ingredientsLeft) << c.name;
            EXPECT_EQ(p.Count({"I1"}), 0) << c.name << ": the ingredient left the board";
        }
    }
}

// --- Obstacles
// ------------------------------------------------------------------------------------

struct ObstacleCase {
    // One board and the turns played on it. cells describes the board after the last turn, while
    // layers covers every turn of the run.
    const char* name;
    std::vector<std::string> picture;
    std::vector<std::string> actions;
    std::vector<std::string> cells;  // the cells' kinds after the last turn
    std::vector<CellEvent> layers;   // every layer removed, in order
    int targetBlocks;
    std::vector<std::string> destroyed = {};  // checked when given
    std::optional<int> score = {};
};

TEST(Scenarios, ObstaclesThroughPlay) {
    // Drawn to give two lines in a row on the same cell. The first swap drops the 0 of (2,5) into
    // row 6 and clears 0 0 0. The ones of row 5 then fall to row 6, and the 1 of (2,4) falls to
    // (2,5), so the same swap makes 1 1 1 over the double block again.
    const std::vector<std::string> doubleBlock =
        WithLid({"- - - - - - -", "- - - - - - -", "- - - - - - -", "- - 1 - - - -",
                 "1 1 0 - - - -", "0 0 -@50 - - - -"});
    // The swap is made in column 1 because the wired piece at (2,6) cannot be moved, though it
    // still counts in a line. After 0 0 0 is cleared, ones lie at (0,6), (2,6) and (1,5), and the
    // same swap completes 1 1 1.
    const std::vector<std::string> wireOnBlock =
        WithLid({"- - - - - - -", "- - - - - - -", "- - - - - - -", "- 1 - - - - -",
                 "1 0 1 - - - -", "0 - 0@23 - - - -"});
    // Puts the given cell at (2,5), directly above the middle of the board's only line. Moving the
    // 0 of (3,6) left clears columns 0 to 2 of row 6, so the obstacle is hit from below. The score
    // of 130 is three pieces at 10 plus 100 for the layer.
    auto solidBeside = [](const char* cell) {
        return WithLid({"- - - - - - -", "- - - - - - -", "- - - - - - -", "- - - - - - -",
                        std::string("- - ") + cell + " - - - -", "0 0 - 0 - - -"});
    };
    // Thriving blocks at (2,5) and (4,3); row 6 offers a line beside the first one, column 6 one
    // far from both.
    const std::vector<std::string> thriving =
        WithLid({"- - - - - - -", "- - - - - - -", "- - - - T - -", "- - - - - - 1",
                 "- - T - - - 1", "0 0 - 0 - 1 -"});
    // Completes 0 0 0 in row 6, right under the thriving block at (2,5), and so destroys it.
    const char* beside = "swap 3 6 left";
    // Completes three ones in column 6, which touches neither thriving block, so the turn ends
    // without a loss.
    const char* far = "swap 5 6 right";
    const std::vector<std::string> plainCells = {"U U U U U U U"};
    // Draws the expected cells: the lid, then six rows of dots with one letter on the marked
    // cells. Rows are counted as on the board, so a mark in row 0 would be ignored.
    auto cellsWith = [](std::vector<Cell> marked, const char* letter) {
        std::vector<std::string> picture = {"U U U U U U U"};
        for (int r = 1; r < 7; ++r) {
            std::vector<std::string> row(7, ".");
            for (const Cell& c : marked)
                if (c.row == r) row[static_cast<size_t>(c.col)] = letter;
            picture.push_back(Join(row));
        }
        return picture;
    };
    const std::string B = "BLOCK", E = "EMPTY";
    // The striped piece lands at (2,4) and completes 0 0 0. Its line passes the undestroyable
    // block at column 4 and the hole at column 7 and still hits the solid block at column 8. After
    // a loss at (2,5) the block at (4,3) is the only one left, so the next spread goes from it to
    // (4,4).
    const ObstacleCase cases[] = {
        {"a double block: the first match leaves one layer",
         doubleBlock,
         {"swap 2 5 down", "settle"},
         cellsWith({{2, 6}}, "b"),
         {{2, 6, B}},
         1},
        {"a double block: the second match clears it",
         doubleBlock,
         {"swap 2 5 down", "settle", "swap 2 5 down", "settle"},
         plainCells,
         {{2, 6, B}, {2, 6, E}},
         0},
        {"a wire over a block: the first match takes the wire only",
         wireOnBlock,
         {"swap 1 5 down", "settle"},
         cellsWith({{2, 6}}, "b"),
         {{2, 6, B}},
         1},
        {"a wire over a block: the second match clears the block",
         wireOnBlock,
         {"swap 1 5 down", "settle", "swap 1 5 down", "settle"},
         plainCells,
         {{2, 6, B}, {2, 6, E}},
         0},
        {"a solid block falls to one hit from the match beside it",
         solidBeside("S"),
         {"swap 3 6 left", "settle"},
         plainCells,
         {{2, 5, E}},
         0,
         {},
         130},
        {"a solid block on a block layer leaves the layer",
         solidBeside(".@24"),
         {"swap 3 6 left", "settle"},
         cellsWith({{2, 5}}, "b"),
         {{2, 5, B}},
         1,
         {},
         130},
        {"a striped line hits a solid block far away and passes an undestroyable block",
         {"U U U U U U U U U", "- - - - - - - - -", "- - - - - - - - -", "- - 0h - - - - - -",
          "0 0 - - U - - _ S", "- - - - - - - - -", "- - - - - - - - -"},
         {"swap 2 3 down", "settle"},
         {"U U U U U U U U U", ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
          ". . . . U . . _ .", ". . . . . . . . .", ". . . . . . . . ."},
         {{8, 4, E}},
         0,
         {". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
          "x x h x . x x . ."}},
        {"a thriving block spreads after a turn that destroyed none",
         thriving,
         {far, "settle"},
         cellsWith({{2, 5}, {2, 6}, {4, 3}}, "T"),
         {},
         0,
         {". . . . . . .", ". . . . . . .", ". . . . . . .", ". . . . . . .", ". . . . . . x",
          ". . . . . . x", ". . . . . . x"}},
        {"no thriving block spreads after a turn that destroyed one",
         thriving,
         {beside, "settle"},
         cellsWith({{4, 3}}, "T"),
         {{2, 5, E}},
         0},
        {"the next turn without a loss spreads again",
         thriving,
         {beside, "settle", far, "settle"},
         cellsWith({{4, 3}, {4, 4}}, "T"),
         {{2, 5, E}},
         0},
    };
    for (const ObstacleCase& c : cases) {
        const Played p = Play(Build(c.picture), c.actions);
        ASSERT_EQ(p.out.exitCode, 0) << c.name << ": " << p.out.error;
        // Only actions that begin with swap leave a verdict in the trace; settle must not be
        // counted.
        const size_t swaps = static_cast<size_t>(
            std::count_if(c.actions.begin(), c.actions.end(),
                          [](const std::string& a) { return a.rfind("swap", 0) == 0; }));
        // Each swap must be accepted. A board that fell differently from what was planned shows up
        // here, when the second swap no longer makes a line.
        EXPECT_EQ(p.Swaps(), std::vector<bool>(swaps, true)) << c.name;
        EXPECT_EQ(p.Cells(), Expected(c.cells, p)) << c.name;
        // Compares the complete ordered list, so a layer lost in the wrong turn or a second hit on
        // the same obstacle fails the case.
        EXPECT_EQ(CellEvents(p, "layer"), c.layers) << c.name;
        EXPECT_EQ(p.Final("targetBlocks"), c.targetBlocks) << c.name;
        // An empty picture means that the case does not check destructions, not that there must be
        // none.
        if (!c.destroyed.empty()) {
            EXPECT_EQ(p.Destroyed(), Expected(c.destroyed, p)) << c.name;
        }
        if (c.score) {
            EXPECT_EQ(p.Final("Score"), *c.score) << c.name;
        }
    }
}

// --- Scenario files and the tool
// ------------------------------------------------------------------

namespace {

// The folder scenarios next to the test data folder. parent_path drops only the last part of a
// path, so GEMFALL_TEST_DATA must come without a slash at its end.
const fs::path kExamples = fs::path(GEMFALL_TEST_DATA).parent_path() / "scenarios";

// A file that cannot be opened gives an empty string, so a failed redirection shows up as missing
// output and not as an error here.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A folder of this test process alone (CTest runs tests in parallel processes), removed when
// the process ends.
using gemfall::testing::ScratchDir;

// Status and both output streams of one run. The status is -1 when the shell did not exit
// normally.
struct ToolRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// `gemfall-tool scenario FILE`; the paths hold no quote characters.
ToolRun RunTool(const fs::path& file) {
    // The names are fixed, so each run overwrites the files of the one before. The text has been
    // copied into the ToolRun by then, so earlier results stay intact.
    const fs::path out = ScratchDir() / "stdout.txt", err = ScratchDir() / "stderr.txt";
    const std::string command = std::string("'") + GEMFALL_TOOL + "' scenario '" + file.string() +
                                "' >'" + out.string() + "' 2>'" + err.string() + "' </dev/null";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(out), ReadFile(err)};
}

}  // namespace

TEST(ScenarioFiles, EveryExampleRunsAndMeetsItsExpectations) {
    int files = 0;
    for (const auto& entry : fs::directory_iterator(kExamples)) {
        if (entry.path().extension() != ".scn") continue;
        ++files;
        // Runs the file inside the test process, so a failure here concerns the scenario or the
        // game and not the command line tool.
        const ScenarioOutput out = RunScenarioText(ReadFile(entry.path()));
        EXPECT_EQ(out.exitCode, 0) << entry.path().filename() << ": " << out.error;
        EXPECT_EQ(out.final.value("ev", ""), "final") << entry.path().filename();
    }
    // Without this, a folder that held no .scn files would pass with nothing checked.
    EXPECT_GE(files, 2);
}

TEST(ScenarioFiles, TheToolPrintsTheTraceAndEndsWithTheFinalLine) {
    const ToolRun run = RunTool(kExamples / "striped_pair.scn");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::vector<json> lines;
    std::istringstream in(run.out);
    // Every line has to be a complete JSON value of its own. parse throws on any other text, so a
    // stray message on standard output fails the test.
    for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back()["ev"], "final");
    // The example makes one accepted swap, so one move is counted at the end.
    EXPECT_EQ(lines.back()["moveID"], 1);
    const bool swapped = std::any_of(lines.begin(), lines.end(), [](const json& e) {
        return e["ev"] == "swap" && e["accepted"] == true;
    });
    EXPECT_TRUE(swapped);
}

TEST(ScenarioFiles, ABadFileExitsWithTwoAndNamesTheLine) {
    struct Case {
        const char* name;
        std::string text;
        const char* where;
    };
    const std::string level = "level\nMODE 0\nSIZE 3/3\nend\n";  // lines 1-4
    const Case cases[] = {
        {"unknown command", level + "seed 1\njump 1 1\n", "line 6:"},
        {"bad direction", level + "swap 1 1 sideways\n", "line 5:"},
        {"a block without its end", level + "board\n1 2 3\n", "line 5:"},
    };
    for (const Case& c : cases) {
        const fs::path file = ScratchDir() / "bad.scn";
        std::ofstream(file, std::ios::binary) << c.text;
        const ToolRun run = RunTool(file);
        EXPECT_EQ(run.exitCode, 2) << c.name;
        EXPECT_NE(run.err.find(c.where), std::string::npos) << c.name << ": " << run.err;
        // Nothing may be printed even though good lines come before the bad one, so a reader of
        // standard output never gets part of a trace from a bad file.
        EXPECT_TRUE(run.out.empty()) << c.name;
    }
}
