// Building the board from a level: cells, holes, layers, obstacles, the frame, and pieces whose
// colours never form a ready-made line.
#include <gtest/gtest.h>

#include <set>

#include "engine/sprite.h"
#include "engine/world.h"
#include "game/item.h"
#include "game/square.h"
#include "support/game_fixture.h"

using namespace gemfall;
using gemfall::testing::GameFixture;

namespace {

// Joins header, `extra` and rows in that order, so `extra` has to be whole header lines that end
// in their own newline. With no rows the text stops after the header, and the caller appends a
// grid from GridOf. Mode 0 and the 0/20 limit are fixed here, which is why the time and ingredient
// tests below write their text by hand.
std::string Level(const std::string& size, const std::vector<std::string>& rows,
                  const std::string& extra = "", int colors = 5) {
    std::string text = "MODE 0\nSIZE " + size + "\nLIMIT 0/20\nCOLOR LIMIT " +
                       std::to_string(colors) + "\nSTARS 100/200/300\n" + extra;
    for (auto& r : rows) text += r + "\n";
    return text;
}

// Puts the space before each code except the first of a row, so rows carry no trailing space:
// GridOf(3, 2) gives "10 10 10" twice, each ended by a newline.
std::string GridOf(int cols, int rows, const char* code = "10") {
    std::string out;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) out += std::string(c ? " " : "") + code;
        out += "\n";
    }
    return out;
}

// Compares with the sprite held by the current LevelManager, so a fixture has to be alive when
// this is called.
bool AltSprite(Square* s) {
    return s->sprite->sprite == LevelManager::THIS()->assets.squareSprite1;
}

}  // namespace

// The pattern's phase differs between the two boards. On 9x9 the alternate sprite sits where
// column plus row is odd, so (0,0) is plain and (1,0) alternate; on 8x6 it sits on even sums and
// (0,0) itself is alternate.
TEST(Board, CellsFollowTheChequerPatternForOddAndEvenWidths) {
    GameFixture g;
    g.SetLevelText(1, Level("9/9", {}) + GridOf(9, 9));
    ASSERT_TRUE(g.StartLevel(1));
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c)
            EXPECT_EQ(AltSprite(g.lm().GetSquare(c, r)), (c + r) % 2 == 1) << c << "," << r;

    // The second level starts in the same world, so the status goes back to Map before StartLevel
    // is called again.
    g.lm().SetGameStatus(GameState::Map);
    g.SetLevelText(2, Level("8/6", {}) + GridOf(8, 6));
    ASSERT_TRUE(g.StartLevel(2));
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 8; ++c)
            EXPECT_EQ(AltSprite(g.lm().GetSquare(c, r)), (c + r) % 2 == 0) << c << "," << r;
}

TEST(Board, CellCodesBuildHolesLayersAndObstacles) {
    GameFixture g;
    // One cell of every kind in the top row, ordinary cells below.
    g.SetLevelText(1, Level("8/4", {"00 20 50 13 53 14 16 17", "10 10 10 10 10 10 10 10",
                                    "10 10 10 10 10 10 10 10", "10 10 10 10 10 10 10 10"}));
    ASSERT_TRUE(g.StartLevel(1));
    LevelManager& lm = g.lm();
    struct Expect {
        int col;
        SquareTypes type;
        size_t layers;
        bool piece;
    };
    // One entry per column of the top row, in the order of its codes. The first digit gives the
    // layers under the piece and the second the obstacle on top, and `layers` counts both: 53 is
    // two block layers plus one wire, hence 3, while 13 is the wire alone, hence 1. The type is
    // that of the topmost part.
    const Expect cells[] = {
        {0, SquareTypes::NONE, 0, false},          {1, SquareTypes::BLOCK, 1, true},
        {2, SquareTypes::BLOCK, 2, true},          {3, SquareTypes::WIREBLOCK, 1, true},
        {4, SquareTypes::WIREBLOCK, 3, true},      {5, SquareTypes::SOLIDBLOCK, 1, false},
        {6, SquareTypes::UNDESTROYABLE, 1, false}, {7, SquareTypes::THRIVING, 1, false}};
    for (const Expect& e : cells) {
        Square* s = lm.GetSquare(e.col, 0);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->type, e.type) << "column " << e.col;
        EXPECT_EQ(s->block.size(), e.layers) << "column " << e.col;
        EXPECT_EQ(static_cast<bool>(s->item), e.piece) << "column " << e.col;
    }
    // A hole is a cell that is drawn nowhere; the lookup still returns it.
    EXPECT_TRUE(lm.GetSquare(0, 0)->IsNone());
    // The cell object exists for a hole too, so code that walks the board must test IsNone rather
    // than expect null.
    EXPECT_FALSE(lm.GetSquare(0, 0)->sprite->visible);
    // 20 counts one layer, 50 and 53 two each.
    EXPECT_EQ(lm.TargetBlocks(), 5);
    // Obstacles draw above pieces; the second layer of a double block sits between.
    auto order = [](Square* s, size_t i) {
        return s->block[i]->GetComponent<engine::SpriteRenderer>()->sortingOrder;
    };
    // Entries of `block` run from bottom to top: index 1 of the 50 cell is its second layer, and
    // index 2 of the 53 cell is the wire lying over two layers.
    EXPECT_EQ(order(lm.GetSquare(2, 0), 1), 1);
    EXPECT_EQ(order(lm.GetSquare(4, 0), 2), 3);
    EXPECT_FLOAT_EQ(lm.GetSquare(4, 0)->block[2]->localPosition.z, -0.5f);
    EXPECT_FLOAT_EQ(lm.GetSquare(4, 0)->block[0]->localPosition.z, -0.01f);
}

TEST(Board, AThrivingBlockSwallowsThePieceUnderIt) {
    GameFixture g;
    g.SetLevelText(1, Level("5/5", {}) + GridOf(5, 5));
    ASSERT_TRUE(g.StartLevel(1));
    LevelManager& lm = g.lm();
    Square* s = lm.GetSquare(2, 2);
    ASSERT_TRUE(s->item);
    // Kept as a raw pointer because the cell's own handle is empty after the call, and the
    // destroyed flag has to be read from the piece itself. No frame runs before that check.
    Item* piece = s->item.get();
    const size_t before = g.world().FindAllWithTag("Item").size();
    lm.CreateObstacles(2, 2, &s->gameObject(), SquareTypes::THRIVING);
    EXPECT_EQ(s->type, SquareTypes::THRIVING);
    EXPECT_FALSE(s->item);
    EXPECT_TRUE(piece->gameObject().destroyed());
    // A drop of exactly one shows that no other piece was lost and that a destroyed piece leaves
    // the tag search at once, without waiting for a frame.
    EXPECT_EQ(g.world().FindAllWithTag("Item").size(), before - 1);
    // Being swallowed is not a scoring removal.
    EXPECT_EQ(LevelManager::Score(), 0);
}

TEST(Board, NeighboursAndLookupsAtTheEdges) {
    GameFixture g;
    g.SetLevelText(1, Level("6/5", {}) + GridOf(6, 5));
    ASSERT_TRUE(g.StartLevel(1));
    LevelManager& lm = g.lm();
    // The last cell of the 6x5 board. The flag decides what happens past an edge: false gives
    // null, true gives the cell itself, so callers passing true can use the result without a null
    // check.
    Square* corner = lm.GetSquare(5, 4);
    EXPECT_EQ(corner->GetNeighborRight(false), nullptr);
    EXPECT_EQ(corner->GetNeighborRight(true), corner);
    EXPECT_EQ(corner->GetNeighborBottom(false), nullptr);
    EXPECT_EQ(corner->GetNeighborLeft(false), lm.GetSquare(4, 4));
    Square* origin = lm.GetSquare(0, 0);
    EXPECT_EQ(origin->GetNeighborLeft(false), nullptr);
    EXPECT_EQ(origin->GetNeighborTop(true), origin);
    EXPECT_EQ(lm.GetSquare(-1, 0), nullptr);
    EXPECT_EQ(lm.GetSquare(6, 0), nullptr);
    // With the flag set each coordinate is clamped by itself: column 9 becomes 5 and row -3
    // becomes 0. Without it, the lookups above give null.
    EXPECT_EQ(lm.GetSquare(9, -3, true), lm.GetSquare(5, 0));
    // Cells sit 1.2 apart inside the board container, row 0 at the top.
    const engine::Vec3 a = lm.GetSquare(0, 0)->gameObject().localPosition;
    const engine::Vec3 b = lm.GetSquare(1, 1)->gameObject().localPosition;
    EXPECT_FLOAT_EQ(b.x - a.x, 1.2f);
    EXPECT_FLOAT_EQ(b.y - a.y, -1.2f);
}

TEST(Board, TheFirstBoardNeverHoldsALineAndUsesOnlyTheLevelsColours) {
    for (int colors : {3, 4, 6}) {
        for (uint64_t seed = 1; seed <= 6; ++seed) {
            // A new fixture for each seed, so no board depends on the random draws of the one
            // before it.
            GameFixture g(seed);
            g.SetLevelText(1, Level("9/9", {}, "", colors) + GridOf(9, 9));
            ASSERT_TRUE(g.StartLevel(1));
            EXPECT_FALSE(g.HasLineOfThree()) << colors << " colours, seed " << seed;
            for (int c : g.Colors()) {
                EXPECT_GE(c, 0);
                EXPECT_LT(c, colors);
            }
        }
    }
}

TEST(Board, EveryShippedLevelBuildsWithoutReadyMadeLines) {
    for (int level = 1; level <= 12; ++level) {
        GameFixture g(static_cast<uint64_t>(level));
        ASSERT_TRUE(g.StartLevel(level)) << "level " << level;
        EXPECT_FALSE(g.HasLineOfThree()) << "level " << level;
        for (Square* s : g.lm().squaresArray) {
            ASSERT_NE(s, nullptr);
            // Equality checks both directions: no cell that can hold a piece is left empty, and no
            // hole or solid obstacle holds one.
            EXPECT_EQ(static_cast<bool>(s->item), s->CanGoInto())
                << "level " << level << " cell " << s->col << "," << s->row;
        }
    }
}

TEST(Board, GenColorNeverPicksTheExceptedColourWhileAnotherIsAllowed) {
    GameFixture g;
    g.SetLevelText(1, Level("5/5", {}, "", 4) + GridOf(5, 5));
    ASSERT_TRUE(g.StartLevel(1));
    Item* piece = g.lm().GetSquare(0, 0)->item.get();
    std::set<int> seen;
    // With four colours, a draw that ignored the exception would miss colour 2 in 200 tries with a
    // chance of 0.75 to the power 200, about 1 in 10^25, so a pass is not luck.
    for (int i = 0; i < 200; ++i) {
        piece->GenColor(2, false);
        seen.insert(piece->color());
    }
    EXPECT_FALSE(seen.count(2));
    for (int c : seen) EXPECT_LT(c, 4);
}

TEST(Board, RefillSkipsCellsUnderABlockingCellThatTheFirstFillDoesFill) {
    GameFixture g;
    g.SetLevelText(
        1, Level("5/4", {"10 10 14 10 10", "10 10 10 10 10", "10 10 10 10 10", "10 10 10 10 10"}));
    ASSERT_TRUE(g.StartLevel(1));
    LevelManager& lm = g.lm();
    // The first fill puts pieces under the solid block too.
    for (int row = 1; row < 4; ++row) ASSERT_TRUE(lm.GetSquare(2, row)->item);
    // Empties the column under the solid block and, as a control, the open column beside it. The
    // object is destroyed before the handle is reset, because the handle is the way to reach it;
    // without the reset the cell would still refer to the old piece.
    for (int row = 1; row < 4; ++row) {
        g.world().Destroy(&lm.GetSquare(2, row)->item->gameObject());
        lm.GetSquare(2, row)->item.Reset();
        g.world().Destroy(&lm.GetSquare(1, row)->item->gameObject());
        lm.GetSquare(1, row)->item.Reset();
    }
    // No frame runs after the refill, so the checks see the new pieces before anything could fall
    // into the blocked column from the side.
    lm.GenerateNewItems(true);
    for (int row = 1; row < 4; ++row) {
        EXPECT_FALSE(lm.GetSquare(2, row)->item) << "under the solid block, row " << row;
        EXPECT_TRUE(lm.GetSquare(1, row)->item) << "open column, row " << row;
        EXPECT_TRUE(lm.GetSquare(1, row)->item->justCreatedItem);
    }
}

TEST(Board, PiecesWithAPresetKindNeverCarryTheTimeBonus) {
    GameFixture g;
    std::string text = "MODE 0\nSIZE 9/9\nLIMIT 1/60\nCOLOR LIMIT 5\nSTARS 1/2/3\n" + GridOf(9, 9);
    g.SetLevelText(1, text);
    ASSERT_TRUE(g.StartLevel(1));
    LevelManager& lm = g.lm();
    int plainWithBonus = 0;
    // Of the 81 cells, 41 have an even sum and get a preset kind, which leaves 40 plain pieces a
    // round and 240 in six rounds. At one in 28 that is between 8 and 9 expected bonuses, well
    // above the bound of 2.
    for (int round = 0; round < 6; ++round) {
        for (Square* s : lm.squaresArray) {
            if (s->item) {
                g.world().Destroy(&s->item->gameObject());
                s->item.Reset();
            }
            Item* p = s->GenItem(false);
            if ((s->col + s->row) % 2 == 0) {
                // The kind is set before the new piece has lived through a frame; the two frames
                // below turn it into the current type.
                p->SetNextType(ItemsTypes::HORIZONTAL_STRIPPED);
                p->COLOR = 1;
            }
        }
        g.Frames(2);
        for (Square* s : lm.squaresArray) {
            Item* p = s->item.get();
            if ((s->col + s->row) % 2 == 0) {
                EXPECT_EQ(p->currentType, ItemsTypes::HORIZONTAL_STRIPPED);
                EXPECT_FALSE(p->timeBonus);
            } else {
                plainWithBonus += p->timeBonus ? 1 : 0;
            }
        }
    }
    // About one plain piece in 28 carries it: the marker exists in time levels.
    EXPECT_GT(plainWithBonus, 2);
}

TEST(Board, IngredientLevelsMarkTheExitsAndMakeIngredients) {
    std::string text =
        "MODE 2\nSIZE 6/6\nLIMIT 0/2\nCOLOR LIMIT 4\nSTARS 1/2/3\nCOLLECT COUNT 2/1\nCOLLECT ITEMS "
        "1/2\n" +
        GridOf(6, 6);
    int ingredients = 0;
    // Ingredients are made at random, so up to four seeds are tried. The loop ends after the first
    // seed that yields some, so the final count belongs to a single board.
    for (uint64_t seed = 1; seed <= 4 && ingredients == 0; ++seed) {
        GameFixture run(seed);
        run.SetLevelText(1, text);
        ASSERT_TRUE(run.StartLevel(1));
        for (Item* it : run.lm().AllItems()) {
            if (it->currentType != ItemsTypes::INGREDIENT) continue;
            ++ingredients;
            // The colour is 1000 plus the item's number in COLLECT ITEMS, here 1 or 2.
            EXPECT_TRUE(it->color() == 1001 || it->color() == 1002);
            EXPECT_LT(it->square->row, 5);  // never made in the bottom row
            EXPECT_EQ(it->gameObject().name(), "ingredient_" + std::to_string(it->color()));
        }
        int arrows = 0;
        for (Square* s : run.lm().squaresArray)
            if (s->gameObject().Find("arrow_ingredients")) ++arrows;
        // Six columns, one exit arrow for each.
        EXPECT_EQ(arrows, 6);
    }
    EXPECT_GT(ingredients, 0);
    // COLLECT COUNT asks for 2 and 1, so a board never starts with more than three.
    EXPECT_LE(ingredients, 3);
}
