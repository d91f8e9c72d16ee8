// Obstacles: what one hit removes and scores, which hits reach solid and thriving blocks (and that
// they do not chain), line clears through obstacles, the fly-off of a removed layer, and the
// spreading of thriving blocks.
#include <gtest/gtest.h>

#include <ostream>

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/ballistic_body.h"
#include "engine/sprite.h"
#include "engine/world.h"
#include "game/board_setup.h"
#include "game/item.h"
#include "game/level_manager.h"
#include "game/square.h"
#include "support/game_fixture.h"

using namespace gemfall;
using gemfall::testing::GameFixture;
using nlohmann::json;

namespace {

// Has to agree with the SIZE 9/9 that Field writes into its level text, because the loops emit one
// code and one token for each cell of that size.
constexpr int kSize = 9;

struct Cell {
    int col;
    int row;
    // Orders by column, then row. std::map needs this for its keys, and two cells count as the
    // same key only when both numbers are equal.
    bool operator<(const Cell& o) const { return std::tie(col, row) < std::tie(o.col, o.row); }
    bool operator==(const Cell&) const = default;
};

// A 9x9 board of ordinary cells except those in `codes` (level-file cell codes), with background
// pieces (a chequer of colours 3 and 4, which never lines up) on every cell that holds one,
// except where `pieces` names a board-helper token ("." for no piece).
class Field {
public:
    // Works in two stages: the level text sets the kind of each cell, then ReplaceBoard puts exact
    // pieces on the running level. started ends up false if either stage fails, which is why the
    // tests assert it before they touch a cell.
    explicit Field(const std::map<Cell, std::string>& codes,
                   const std::map<Cell, std::string>& pieces = {}) {
        std::string text = "MODE 3\nSIZE 9/9\nLIMIT 0/20\nCOLOR LIMIT 5\nSTARS 10000/20000/30000\n";
        for (int r = 0; r < kSize; ++r) {
            for (int c = 0; c < kSize; ++c) {
                auto it = codes.find({c, r});
                text += (c ? " " : "") + (it == codes.end() ? std::string("10") : it->second);
            }
            text += "\n";
        }
        g.SetLevelText(1, text);
        started = g.StartLevel(1);
        if (!started) return;
        std::vector<std::string> rows;
        for (int r = 0; r < kSize; ++r) {
            std::string row;
            for (int c = 0; c < kSize; ++c) {
                const Square* s = lm().GetSquare(c, r);
                // The colour is 3 + (c + r) % 2, so (0,0) gets 3 while (1,0) and (0,1) get 4.
                // Direct neighbours always differ, and colours 0 to 2 stay free for the tests. A
                // cell that no piece can enter gets none.
                std::string token = s->CanGoInto() ? std::to_string(3 + (c + r) % 2) : ".";
                if (auto it = pieces.find({c, r}); it != pieces.end()) token = it->second;
                row += (c ? " " : "") + token;
            }
            rows.push_back(row);
        }
        std::string error;
        started = ReplaceBoard(lm(), rows, error);
        EXPECT_TRUE(started) << error;
        // The sink is set last, so events holds nothing from loading the level or replacing the
        // board. It captures this, so a Field must stay where it was built and not be copied or
        // moved.
        g.world().trace().SetSink(
            [this](const std::string& line) { events.push_back(json::parse(line)); });
    }

    LevelManager& lm() { return g.lm(); }
    Square* At(Cell c) { return lm().GetSquare(c.col, c.row); }
    // Null for a cell without a piece. The pointer does not keep the piece alive, so fetch it
    // again after a destruction instead of holding on to it.
    Item* PieceAt(Cell c) { return At(c)->item.get(); }
    // Destroys the piece on the cell and lets its sequence finish.
    void DestroyPiece(Cell c) {
        ASSERT_NE(PieceAt(c), nullptr) << c.col << "," << c.row;
        PieceAt(c)->DestroyItem();
        g.Seconds(0.6);
    }
    std::vector<json> Named(const std::string& ev) const {
        std::vector<json> out;
        for (const json& e : events)
            if (e["ev"] == ev) out.push_back(e);
        return out;
    }
    int LayerEventsAt(Cell c) const {
        int n = 0;
        for (const json& e : Named("layer")) n += e["col"] == c.col && e["row"] == c.row;
        return n;
    }
    bool Destroyed(Cell c) const {
        for (const json& e : Named("destroy"))
            if (e["col"] == c.col && e["row"] == c.row) return true;
        return false;
    }
    int CountOf(SquareTypes t) {
        int n = 0;
        // An entry of squaresArray may be null, so the pointer is tested before its type is read;
        // the comparison then adds 0 or 1.
        for (Square* s : lm().squaresArray) n += s && s->type == t;
        return n;
    }

    GameFixture g;
    bool started = false;
    std::vector<json> events;
};

constexpr Cell kMiddle{4, 4};

struct Hit {
    SquareTypes kind;  // the cell's kind after the hit
    int targetChange;  // change of TargetBlocks
    int score;         // points for the layer
};

struct PieceOnCellCase {
    const char* name;
    const char* code;
    std::vector<Hit> hits;  // one per piece destroyed on the cell
};

void PrintTo(const PieceOnCellCase& c, std::ostream* os) {
    *os << c.name;
}
class PieceOnCell : public ::testing::TestWithParam<PieceOnCellCase> {};

// Plays the listed hits one after another on the same cell and checks each as a difference from
// the values just before it, so one case can follow a cell through several layers.
TEST_P(PieceOnCell, EachDestroyedPieceRemovesOneLayerUnderOrOverIt) {
    const PieceOnCellCase& pc = GetParam();
    Field f({{kMiddle, pc.code}});
    ASSERT_TRUE(f.started);
    for (size_t i = 0; i < pc.hits.size(); ++i) {
        SCOPED_TRACE("hit " + std::to_string(i + 1));
        // The previous hit took the piece along with the layer, so from the second hit on the cell
        // needs a new piece before anything can be destroyed on it.
        if (!f.PieceAt(kMiddle)) {
            f.At(kMiddle)->GenItem(false);
            f.g.Frames(1);
        }
        const int target = f.lm().TargetBlocks();
        const size_t layers = f.At(kMiddle)->block.size();
        const int score = LevelManager::Score();
        f.DestroyPiece(kMiddle);
        const Hit& h = pc.hits[i];
        EXPECT_EQ(f.At(kMiddle)->type, h.kind);
        EXPECT_EQ(f.At(kMiddle)->block.size(), layers - 1);
        EXPECT_EQ(f.lm().TargetBlocks(), target + h.targetChange);
        // One hit scores twice: scoreForItem for the piece and h.score for the layer.
        EXPECT_EQ(LevelManager::Score(), score + f.lm().scoreForItem + h.score);
        EXPECT_EQ(f.PieceAt(kMiddle), nullptr) << "the piece goes with the layer";
    }
    EXPECT_EQ(f.LayerEventsAt(kMiddle), static_cast<int>(pc.hits.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PieceOnCell,
    ::testing::Values(
        PieceOnCellCase{"Block", "20", {{SquareTypes::EMPTY, -1, 100}}},
        PieceOnCellCase{
            "DoubleBlock", "50", {{SquareTypes::BLOCK, -1, 100}, {SquareTypes::EMPTY, -1, 100}}},
        PieceOnCellCase{"Wire", "13", {{SquareTypes::EMPTY, 0, 100}}},
        PieceOnCellCase{
            "WireOverBlock", "23", {{SquareTypes::BLOCK, 0, 100}, {SquareTypes::EMPTY, -1, 100}}}),
    [](const auto& info) { return std::string(info.param.name); });

struct NeighbourCase {
    const char* name;
    const char* code;
    SquareTypes after;
    int layerHits;
    bool thrivingLost;
};

void PrintTo(const NeighbourCase& c, std::ostream* os) {
    *os << c.name;
}
class HitFromBeside : public ::testing::TestWithParam<NeighbourCase> {};

TEST_P(HitFromBeside, FourNeighboursDestroyedHitTheObstacleOnce) {
    const NeighbourCase& nc = GetParam();
    Field f({{kMiddle, nc.code}});
    ASSERT_TRUE(f.started);
    const int target = f.lm().TargetBlocks();
    // All four neighbours are destroyed before any time passes, so their hits belong together.
    // SolidOnBlock is the telling case: a second hit that counted would take the block layer too
    // and leave EMPTY instead of BLOCK.
    for (Cell c : {Cell{4, 5}, Cell{4, 3}, Cell{3, 4}, Cell{5, 4}}) f.PieceAt(c)->DestroyItem();
    f.g.Seconds(1);
    EXPECT_EQ(f.At(kMiddle)->type, nc.after);
    EXPECT_EQ(f.LayerEventsAt(kMiddle), nc.layerHits);
    // The pieces score in every case. The obstacle adds 100 only when its layer falls, so the
    // undestroyable block, with 0 layer hits, adds nothing.
    EXPECT_EQ(LevelManager::Score(), 4 * f.lm().scoreForItem + nc.layerHits * 100);
    EXPECT_EQ(f.lm().TargetBlocks(), target) << "a block layer under the obstacle stays";
    EXPECT_EQ(f.lm().thrivingBlockDestroyed, nc.thrivingLost);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HitFromBeside,
    ::testing::Values(NeighbourCase{"Solid", "14", SquareTypes::EMPTY, 1, false},
                      NeighbourCase{"SolidOnBlock", "24", SquareTypes::BLOCK, 1, false},
                      NeighbourCase{"Thriving", "17", SquareTypes::EMPTY, 1, true},
                      NeighbourCase{"Undestroyable", "16", SquareTypes::UNDESTROYABLE, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Obstacles, DestroyedSolidBlockDoesNotHitItsNeighbours) {
    // Two solid blocks side by side: the hit on the first does not reach the second.
    Field f({{{4, 4}, "14"}, {{5, 4}, "14"}});
    ASSERT_TRUE(f.started);
    // The block is hit directly and no piece is destroyed, so a change at (5,4) could come only
    // from the first block passing its hit on.
    f.At({4, 4})->DestroyBlock();
    EXPECT_EQ(f.At({4, 4})->type, SquareTypes::EMPTY);
    EXPECT_EQ(f.At({5, 4})->type, SquareTypes::SOLIDBLOCK);
}

// One line clear: where the striped piece stands, the solid block in its path, the undestroyable
// blocks on both sides of it, and the pieces behind them that the line must still reach.
struct LineCase {
    const char* name;
    Cell striped;
    const char* token;
    Cell solid;
    std::vector<Cell> undestroyable;
    std::vector<Cell> beyond;  // pieces past the undestroyable blocks, in the line
};

void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.name;
}
class LineThroughObstacles : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineThroughObstacles, HitsTheSolidBlockAndPassesTheUndestroyableOne) {
    const LineCase& lc = GetParam();
    // The solid block sits between undestroyable ones, so only the line itself can reach it.
    std::map<Cell, std::string> codes{{lc.solid, "14"}};
    for (Cell u : lc.undestroyable) codes[u] = "16";
    Field f(codes, {{lc.striped, lc.token}});
    ASSERT_TRUE(f.started);
    f.PieceAt(lc.striped)->DestroyItem();
    f.g.Seconds(1);
    EXPECT_EQ(f.At(lc.solid)->type, SquareTypes::EMPTY);
    EXPECT_EQ(f.LayerEventsAt(lc.solid), 1);
    for (Cell u : lc.undestroyable) {
        EXPECT_EQ(f.At(u)->type, SquareTypes::UNDESTROYABLE);
        EXPECT_EQ(f.At(u)->block.size(), 1u);
    }
    for (Cell c : lc.beyond) {
        EXPECT_TRUE(f.Destroyed(c)) << c.col << "," << c.row;
        EXPECT_EQ(f.PieceAt(c), nullptr);
    }
}

// In the row case the line leaves (0,4), passes (3,4), takes the solid block at (4,4), passes
// (5,4) and still destroys the pieces at columns 6 to 8. The column case is the same layout with
// columns and rows exchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineThroughObstacles,
    ::testing::Values(
        LineCase{"Row", {0, 4}, "0h", {4, 4}, {{3, 4}, {5, 4}}, {{6, 4}, {7, 4}, {8, 4}}},
        LineCase{"Column", {4, 0}, "0v", {4, 4}, {{4, 3}, {4, 5}}, {{4, 6}, {4, 7}, {4, 8}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Obstacles, RemovedObstacleFliesOffAboveTheBoardAndGoesAfterOneAndAHalfSeconds) {
    Field f({{kMiddle, "13"}});
    ASSERT_TRUE(f.started);
    f.g.world().drawing = true;
    // Taken before the hit, because the layer then leaves the cell's block list and could not be
    // found there. The reference turns false once the object is gone, which the last check uses.
    const engine::Ref<engine::GameObject> wire = f.At(kMiddle)->block.back();
    const float startY = wire->position().y;
    f.At(kMiddle)->DestroyBlock();

    EXPECT_EQ(wire->GetComponent<engine::SpriteRenderer>()->sortingOrder, 4);
    EXPECT_EQ(wire->GetComponent<engine::Animator>()->currentState(), "BrickRotate");
    const auto* body = wire->GetComponent<engine::BallisticBody>();
    ASSERT_NE(body, nullptr);
    // The push (x·a, b) with a in 30..199 and b in 100..149 acts for one 0.02 s step.
    EXPECT_GE(body->velocity.y, 2.f);
    // 100 × 0.02 = 2 and 149 × 0.02 = 2.98, so the upward speed lies from 2 up to but not
    // including 3.
    EXPECT_LT(body->velocity.y, 3.f);
    // 199 × 0.02 = 3.98, so 4 bounds the sideways speed in both directions for an x between -1 and
    // 1.
    EXPECT_LE(std::abs(body->velocity.x), 4.f);

    f.g.Seconds(0.1);
    EXPECT_GT(wire->position().y, startY) << "it is thrown up";
    f.g.Seconds(1.2);
    EXPECT_LT(wire->position().y, startY) << "and falls";
    EXPECT_TRUE(wire);
    // The waits add up to 0.1, 1.3 and 1.6 seconds after the hit. The object is still there at 1.3
    // and gone at 1.6, which brackets its life of one and a half seconds.
    f.g.Seconds(0.3);
    EXPECT_FALSE(wire);
}

TEST(Thriving, SpreadsOnlyAfterATurnWithoutALoss) {
    Field f({{kMiddle, "17"}});
    ASSERT_TRUE(f.started);
    // Held from before the spread, so the test can tell that the piece itself is gone and not
    // merely moved off the cell.
    const engine::Ref<Item> swallowed = f.PieceAt({4, 5});
    const int score = LevelManager::Score();

    // Set by hand to stand for a turn in which a thriving block was lost. The first call then only
    // clears the flag, and the second one, finding it clear, spreads.
    f.lm().thrivingBlockDestroyed = true;
    f.lm().SpreadThriving();
    EXPECT_EQ(f.CountOf(SquareTypes::THRIVING), 1);
    EXPECT_FALSE(f.lm().thrivingBlockDestroyed) << "the loss counts for one turn";

    f.lm().SpreadThriving();
    EXPECT_EQ(f.CountOf(SquareTypes::THRIVING), 2);
    EXPECT_EQ(f.At({4, 5})->type, SquareTypes::THRIVING) << "the cell below comes first";
    EXPECT_EQ(f.At({4, 5})->item.get(), nullptr);
    EXPECT_FALSE(swallowed) << "its piece vanishes";
    EXPECT_FALSE(f.Destroyed({4, 5})) << "without a destroy sequence";
    EXPECT_EQ(LevelManager::Score(), score);
}

// codes and pieces go to Field unchanged. taken is the one cell the spread must claim, and an
// empty value means that no cell may be claimed at all.
struct SpreadCase {
    const char* name;
    std::map<Cell, std::string> codes;
    std::map<Cell, std::string> pieces;
    std::optional<Cell> taken;
};

void PrintTo(const SpreadCase& c, std::ostream* os) {
    *os << c.name;
}
class ThrivingSpread : public ::testing::TestWithParam<SpreadCase> {};

TEST_P(ThrivingSpread, TakesTheFirstFreeNeighbourInScanOrder) {
    const SpreadCase& sc = GetParam();
    Field f(sc.codes, sc.pieces);
    ASSERT_TRUE(f.started);
    const int before = f.CountOf(SquareTypes::THRIVING);
    f.lm().SpreadThriving();
    if (!sc.taken) {
        EXPECT_EQ(f.CountOf(SquareTypes::THRIVING), before);
        return;
    }
    // The count must rise by exactly one even on a board with two thriving blocks: a call spreads
    // a single block, not each of them.
    EXPECT_EQ(f.CountOf(SquareTypes::THRIVING), before + 1);
    EXPECT_EQ(f.At(*sc.taken)->type, SquareTypes::THRIVING);
}

// Together the cases pin down the scan. In the last one the block in the corner (0,8) has the
// board's edge below and to its left and block layers above and to its right, so the turn passes
// to (5,5), whose cell below, (5,6), is free.
INSTANTIATE_TEST_SUITE_P(
    Cases, ThrivingSpread,
    ::testing::Values(
        // Below is a block layer, so the cell above is next.
        SpreadCase{"AboveWhenBelowHasALayer", {{{4, 4}, "17"}, {{4, 5}, "20"}}, {}, Cell{4, 3}},
        // Below a block layer, above a wire, left a special piece, right no piece: nothing.
        SpreadCase{"NeverOntoLayersSpecialsOrEmptyCells",
                   {{{4, 4}, "17"}, {{4, 5}, "20"}, {{4, 3}, "13"}},
                   {{{3, 4}, "0h"}, {{5, 4}, "."}},
                   std::nullopt},
        // Columns are scanned left to right, so the block in column 2 spreads first.
        SpreadCase{"LeftColumnFirst", {{{6, 6}, "17"}, {{2, 2}, "17"}}, {}, Cell{2, 3}},
        // Within a column the scan goes up from the bottom.
        SpreadCase{"LowerBlockFirst", {{{4, 2}, "17"}, {{4, 6}, "17"}}, {}, Cell{4, 7}},
        // A thriving block without a free neighbour is passed over.
        SpreadCase{"PassesOverABlockedOne",
                   {{{0, 8}, "17"}, {{0, 7}, "20"}, {{1, 8}, "20"}, {{5, 5}, "17"}},
                   {},
                   Cell{5, 6}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
