// The board passes of a turn that work from a list of the cells read once (the vertical falls and
// the diagonal slides) against the cell-by-cell steps they stand for, and a piece resting on its
// cell that must still follow any change of where that rest is.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/world.h"
#include "game/item.h"
#include "game/square.h"
#include "support/game_fixture.h"

using namespace gemfall;
using gemfall::testing::GameFixture;

namespace {

struct BoardCase {
    const char* name;
    std::string size;
    std::vector<std::string> cells;   // level cell codes, one row per line
    std::vector<std::string> pieces;  // board tokens, "." for no piece
};

// A board with holes, solid and undestroyable blocks, a wire and gaps, and a tall one whose
// pieces must fall many rows.
const std::vector<BoardCase> kBoards = {
    {"mixed",
     "6/7",
     {"10 10 10 10 10 10", "10 00 10 14 10 10", "10 00 10 10 16 10", "10 10 00 10 10 10",
      "10 10 00 10 10 10", "10 10 10 10 10 13", "10 10 10 10 10 10"},
     {"0 1 2 3 4 5", "1 . 3 . 5 0", "2 . . 5 . 1", ". 3 . . 1 2", "4 . . 1 . .", ". 5 0 . 3 4",
      "0 . 1 2 . 5"}},
    {"tall",
     "3/12",
     {"10 10 10", "10 10 10", "10 00 10", "10 10 10", "10 10 10", "10 10 10", "10 10 10",
      "10 10 10", "10 10 10", "10 10 10", "10 10 10", "10 10 10"},
     {"0 1 2", "1 2 0", ". . .", ". . .", ". . .", ". 0 .", ". . .", ". . .", ". . .", ". . .",
      ". . .", ". . ."}},
};

// Where every piece ended, as the index of the cell it started on (-1 for an empty cell), and
// the cell each piece names as its own, by the same indices.
struct Outcome {
    std::vector<int> cellPiece;
    std::vector<int> pieceCell;
    bool result = false;
    bool operator==(const Outcome&) const = default;
};

template <class Pass>
Outcome RunPass(const BoardCase& board, Pass pass) {
    GameFixture g;
    std::string text =
        "MODE 0\nSIZE " + board.size + "\nLIMIT 0/20\nCOLOR LIMIT 6\n" + "STARS 100/200/300\n";
    for (const auto& row : board.cells) text += row + "\n";
    g.SetLevelText(1, text);
    EXPECT_TRUE(g.StartLevel(1));
    g.SetBoard(board.pieces);
    LevelManager& lm = g.lm();
    std::map<const Item*, int> start;
    std::vector<const Item*> byStart;
    std::vector<Square*> cells;
    for (int row = 0; row < lm.maxRows; ++row)
        for (int col = 0; col < lm.maxCols; ++col) {
            Square* s = lm.GetSquare(col, row);
            if (s && s->item) {
                start[s->item.get()] = static_cast<int>(cells.size());
                byStart.push_back(s->item.get());
            }
            cells.push_back(s);
        }
    Outcome out;
    out.result = pass(lm);
    for (Square* s : cells) {
        Item* p = s ? s->item.get() : nullptr;
        out.cellPiece.push_back(p ? start.at(p) : -1);
    }
    for (const Item* piece : byStart) {
        int own = -2;
        for (size_t i = 0; i < cells.size(); ++i)
            if (cells[i] == piece->square.get()) own = static_cast<int>(i);
        out.pieceCell.push_back(own);
    }
    return out;
}

// The vertical falls as twenty sweeps of Square::FallOut over every cell.
bool SweepsOfFallOut(LevelManager& lm) {
    bool any = false;
    for (int sweep = 0; sweep < 20; ++sweep) {
        bool moved = false;
        for (int col = 0; col < lm.maxCols; ++col)
            for (int row = lm.maxRows - 1; row >= 0; --row)
                if (Square* s = lm.GetSquare(col, row)) moved |= s->FallOut();
        any |= moved;
        if (!moved) break;
    }
    return any;
}

// The diagonal slides as Item::GetNearEmptySquares for the piece of every cell.
bool EachPieceSlides(LevelManager& lm) {
    bool slid = false;
    for (int col = 0; col < lm.maxCols; ++col)
        for (int row = lm.maxRows - 1; row >= 0; --row)
            if (Square* s = lm.GetSquare(col, row); s && !s->IsNone())
                if (Item* p = s->item.get(); p && p->GetNearEmptySquares()) slid = true;
    return slid;
}

}  // namespace

TEST(TurnPasses, DropPiecesEndsAsSweepsOfFallOutDo) {
    for (const BoardCase& board : kBoards) {
        const Outcome slow = RunPass(board, SweepsOfFallOut);
        const Outcome fast = RunPass(board, [](LevelManager& lm) {
            lm.DropPieces();
            return true;
        });
        EXPECT_TRUE(slow.result) << board.name << ": the board has pieces to drop";
        EXPECT_EQ(fast.cellPiece, slow.cellPiece) << board.name;
        EXPECT_EQ(fast.pieceCell, slow.pieceCell) << board.name;
    }
}

TEST(TurnPasses, SlidePiecesEndsAsEachPieceSlidingDoes) {
    for (const BoardCase& board : kBoards) {
        const Outcome slow = RunPass(board, EachPieceSlides);
        const Outcome fast = RunPass(board, [](LevelManager& lm) { return lm.SlidePieces(); });
        EXPECT_TRUE(slow.result) << board.name << ": some piece can slide";
        EXPECT_EQ(fast, slow) << board.name;
    }
}

// StartFalling hands the fall the two positions it has just worked out; the fall must go
// through the same places, step by step, as one that works them out itself.
TEST(TurnPasses, AFallFromStartFallingMovesAsOneThatWorksOutItsEnds) {
    struct Start {
        const char* name;
        void (*begin)(Item& piece, Square& cell);
    };
    const Start starts[] = {
        {"StartFalling", [](Item& piece, Square&) { piece.StartFalling(); }},
        {"FallingCor",
         [](Item& piece, Square& cell) { piece.StartRoutine(piece.FallingCor(&cell, true)); }},
    };
    std::vector<std::vector<engine::Vec3>> paths;
    for (const Start& start : starts) {
        GameFixture g;
        ASSERT_TRUE(g.StartPictureLevel({}));
        Square& cell = *g.lm().GetSquare(3, 5);
        Item& piece = *cell.item;
        engine::GameObject& obj = piece.gameObject();
        ASSERT_FALSE(piece.falling) << start.name;
        obj.localPosition.y += 2.7f;  // far enough to fall rather than snap
        start.begin(piece, cell);
        std::vector<engine::Vec3> path{obj.localPosition};
        for (int frame = 0; frame < 300 && piece.falling; ++frame) {
            g.Frames(1);
            path.push_back(obj.localPosition);
        }
        EXPECT_FALSE(piece.falling) << start.name << ": the fall ends";
        EXPECT_GT(path.size(), 4u) << start.name << ": the piece falls over several frames";
        EXPECT_EQ(path.back(), obj.parent()->InverseTransformPoint(cell.RestPosition()))
            << start.name << ": the fall ends at the rest position";
        paths.push_back(path);
    }
    EXPECT_EQ(paths[0], paths[1]);
}

namespace {

// Each ask alone, or (`steady`) each within a sweep that holds the parents steady: a sweep that
// starts after a change must see it.
void RestFollowsEveryChange(bool steady) {
    SCOPED_TRACE(steady ? "steady sweeps" : "alone");
    GameFixture g;
    ASSERT_TRUE(g.StartPictureLevel({}));
    LevelManager& lm = g.lm();
    Square& cell = *lm.GetSquare(4, 4);
    Item& piece = *cell.item;
    engine::GameObject& obj = piece.gameObject();
    engine::GameObject& field = *obj.parent();
    // Where a snap puts the piece: its cell's rest position, through the parents as they are.
    auto expected = [&] { return field.InverseTransformPoint(cell.RestPosition()); };
    struct Change {
        const char* name;
        void (*apply)(engine::GameObject& cellObj, engine::GameObject& pieceObj,
                      engine::GameObject& field);
    };
    const Change changes[] = {
        {"nothing", [](engine::GameObject&, engine::GameObject&, engine::GameObject&) {}},
        {"cell moved", [](engine::GameObject& c, engine::GameObject&,
                          engine::GameObject&) { c.localPosition.x += 0.1f; }},
        {"piece nudged", [](engine::GameObject&, engine::GameObject& p,
                            engine::GameObject&) { p.localPosition.y -= 0.05f; }},
        {"board moved", [](engine::GameObject&, engine::GameObject&,
                           engine::GameObject& f) { f.localPosition.x += 0.3f; }},
        {"board scaled",
         [](engine::GameObject&, engine::GameObject&, engine::GameObject& f) {
             f.localScale.x += 0.013f;
             f.localScale.y += 0.013f;
         }},
        {"board's parent moved",
         [](engine::GameObject&, engine::GameObject&, engine::GameObject& f) {
             f.parent()->localPosition.y += 0.25f;
         }},
    };
    for (const Change& change : changes) {
        auto sweep = [&](auto ask) {
            std::optional<Item::SteadyParents> held;
            if (steady) held.emplace();
            ask();
            if (steady) ask();  // asked again in the same sweep: the same answer
        };
        for (int snaps = 0; snaps < 2; ++snaps) {
            // Twice: the second asks again with nothing changed since the first.
            sweep([&] { piece.StartFalling(); });
            ASSERT_FALSE(piece.falling) << change.name;
            EXPECT_EQ(obj.localPosition, expected()) << change.name;
        }
        // A change of the board's transform moves the piece with it, and the snap gives the
        // same local position again unless rounding differs: change it until that happens.
        const bool changes = std::string(change.name) != "nothing";
        for (int tries = 0; tries < 50 && (tries == 0 || expected() == obj.localPosition); ++tries)
            change.apply(cell.gameObject(), obj, field);
        if (changes) {
            ASSERT_NE(expected(), obj.localPosition)
                << change.name << ": the snap must move the piece";
        }
        sweep([&] { piece.StartFalling(); });
        EXPECT_EQ(obj.localPosition, expected()) << change.name;
        for (int tries = 0; tries < 50 && (tries == 0 || expected() == obj.localPosition); ++tries)
            change.apply(cell.gameObject(), obj, field);
        sweep([&] { piece.SnapToRest(cell); });
        EXPECT_EQ(obj.localPosition, expected()) << change.name << " (end of turn)";
    }
}

}  // namespace

TEST(TurnPasses, ARestingPieceFollowsEveryChangeOfItsRest) {
    RestFollowsEveryChange(false);
    RestFollowsEveryChange(true);
}

namespace {

// The whole-board probe as it is built from the probe of one cell: every cell whose piece no
// earlier probe counted, column by column, each top to bottom.
std::vector<std::vector<Item*>> ProbeCellByCell(LevelManager& lm, FindSeparating separating,
                                                int matches) {
    std::vector<std::vector<Item*>> lines;
    lm.countedSquares.clear();
    for (int col = 0; col < lm.maxCols; ++col)
        for (int row = 0; row < lm.maxRows; ++row) {
            Square* s = lm.GetSquare(col, row);
            Item* p = s ? s->item.get() : nullptr;
            if (!p || lm.countedSquares.count(p)) continue;
            auto line = s->FindMatchesAround(separating, matches);
            if (static_cast<int>(line.size()) >= matches) lines.push_back(line);
        }
    return lines;
}

}  // namespace

TEST(TurnPasses, TheBoardProbeFindsWhatTheProbeOfEachCellFinds) {
    const std::vector<std::vector<std::string>> pictures = {
        {"0......", "0......", "000...."},
        {"1111...", "..1....", "..1....", "..1...."},
        {"2.2.2..", "22222..", "2.2.2..", "..2...."},
        {"00B00..", "0......", "0......"},
        {"1111111", "1111111", "11.1111"},
    };
    const FindSeparating axes[] = {FindSeparating::NONE, FindSeparating::HORIZONTAL,
                                   FindSeparating::VERTICAL};
    for (size_t k = 0; k < pictures.size(); ++k)
        for (bool sharedPiece : {false, true}) {
            GameFixture g;
            std::vector<std::string> picture;  // one character per cell, as tokens
            for (const std::string& row : pictures[k]) {
                std::string tokens;
                for (char c : row) tokens += std::string(tokens.empty() ? "" : " ") + c;
                picture.push_back(tokens);
            }
            ASSERT_TRUE(g.StartPictureLevel(picture));
            LevelManager& lm = g.lm();
            if (sharedPiece) {
                // A piece listed by two cells, as between a slide and the cell it left.
                lm.GetSquare(1, 0)->item.Reset(lm.GetSquare(0, 0)->item.get());
            }
            for (FindSeparating axis : axes)
                for (int matches : {2, 3, 4}) {
                    const auto expected = ProbeCellByCell(lm, axis, matches);
                    EXPECT_EQ(lm.GetMatches(axis, matches), expected)
                        << "picture " << k << (sharedPiece ? " shared" : "") << " axis "
                        << static_cast<int>(axis) << " matches " << matches;
                }
            lm.onlyFalling = true;
            EXPECT_EQ(lm.GetMatches(FindSeparating::NONE, 3),
                      ProbeCellByCell(lm, FindSeparating::NONE, 3))
                << "picture " << k << " only falling";
            lm.onlyFalling = false;
        }
}
