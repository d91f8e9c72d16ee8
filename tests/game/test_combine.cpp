// Match groups: which runs become groups, how crossing runs merge, which piece leaves which
// special piece; the line probe on the same boards; and the exact boards the tests build on.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/world.h"
#include "game/board_setup.h"
#include "game/combine_manager.h"
#include "game/item.h"
#include "game/square.h"
#include "support/game_fixture.h"

using namespace gemfall;
using gemfall::testing::GameFixture;

namespace {

constexpr int kCols = 7;
constexpr int kRows = 6;

// A 7 x 6 level of ordinary cells; the last cell may be given another code.
std::string LevelText(const char* lastCellCode = "10") {
    std::string text = "MODE 0\nSIZE 7/6\nLIMIT 0/20\nCOLOR LIMIT 5\nSTARS 100/200/300\n";
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kCols; ++c) {
            const bool last = r == kRows - 1 && c == kCols - 1;
            text += std::string(c ? " " : "") + (last ? lastCellCode : "10");
        }
        text += "\n";
    }
    return text;
}

// A board from a picture: '.' is background (a chequer of colours 3 and 4, which never lines
// up), 'I' an ingredient, any other character the token of the same name.
std::vector<std::string> Board(const std::vector<std::string>& picture) {
    std::vector<std::string> rows;
    for (int r = 0; r < kRows; ++r) {
        std::string row;
        for (int c = 0; c < kCols; ++c) {
            const std::string line = r < static_cast<int>(picture.size()) ? picture[r] : "";
            const char ch = c < static_cast<int>(line.size()) ? line[c] : '.';
            std::string token = ch == '.'   ? std::to_string(3 + (c + r) % 2)
                                : ch == 'I' ? std::string("I1")
                                            : std::string(1, ch);
            row += (c ? " " : "") + token;
        }
        rows.push_back(row);
    }
    return rows;
}

struct Pos {
    int col;
    int row;
};

// "col,row col,row ..." in the group's own order.
std::string Cells(const std::vector<Item*>& group) {
    std::string out;
    for (const Item* p : group)
        out += (out.empty() ? "" : " ") + std::to_string(p->square->col) + "," +
               std::to_string(p->square->row);
    return out;
}

class Groups : public ::testing::Test {
protected:
    void SetUp() override {
        g.SetLevelText(1, LevelText());
        ASSERT_TRUE(g.StartLevel(1));
    }
    LevelManager& lm() { return g.lm(); }
    Item* At(Pos p) { return lm().GetSquare(p.col, p.row)->item.get(); }
    // Lays out the board and the last swap: `dragged` and `switched` are its two pieces.
    void Setup(const std::vector<std::string>& picture, std::optional<Pos> dragged = {},
               engine::Vec2 direction = {}, std::optional<Pos> switched = {}) {
        g.SetBoard(Board(picture));
        lm().lastDraggedItem.Reset(dragged ? At(*dragged) : nullptr);
        lm().lastSwitchedItem.Reset(switched ? At(*switched) : nullptr);
        if (dragged) At(*dragged)->moveDirection = direction;
    }
    std::vector<std::string> Build() {
        std::vector<std::string> out;
        for (auto& group : lm().combineManager->GetCombine()) out.push_back(Cells(group));
        return out;
    }
    // The pieces marked to leave a special piece.
    std::vector<Item*> Marked() {
        std::vector<Item*> out;
        for (Item* p : lm().GetItems())
            if (p && p->NextType() != ItemsTypes::NONE) out.push_back(p);
        return out;
    }
    GameFixture g;
};

// The last swap: its two pieces, the drag's direction, and the special piece the swap must
// leave where.
struct SwapCase {
    Pos dragged;
    engine::Vec2 direction;
    std::optional<Pos> switched;
    Pos markedAt;
    ItemsTypes mark;
};

struct GroupCase {
    const char* name;
    std::vector<std::string> picture;
    std::vector<std::string> groups;  // each group's cells in order
    std::optional<SwapCase> swap;
    int markedPieces;
};

const std::vector<GroupCase>& GroupCases() {
    using T = ItemsTypes;
    // clang-format off
    static const std::vector<GroupCase> cases = {
        {"five in a row leaves a bomb on the dragged middle piece",
         {"", "", "00000.."},
         {"0,2 1,2 2,2 3,2 4,2"},
         SwapCase{{2, 2}, {1, 0}, {}, {2, 2}, T::BOMB}, 1},
        {"an L of three and three lists the corner twice and leaves a package",
         {"0......", "0......", "000...."},
         {"0,2 1,2 2,2 0,0 0,1 0,2"},
         SwapCase{{1, 2}, {0, 1}, {}, {1, 2}, T::PACKAGE}, 1},
        {"a row of four striped along a vertical swap",
         {"", "", "0000..."},
         {"0,2 1,2 2,2 3,2"},
         SwapCase{{1, 2}, {0, 1.2f}, {}, {1, 2}, T::VERTICAL_STRIPPED}, 1},
        {"a column of four striped along a horizontal swap",
         {"", "...0...", "...0...", "...0...", "...0..."},
         {"3,1 3,2 3,3 3,4"},
         SwapCase{{3, 2}, {-1.2f, 0.5f}, {}, {3, 2}, T::HORIZONTAL_STRIPPED}, 1},
        {"the switched piece leaves it when the dragged one has another colour",
         {"", "", "0000..."},
         {"0,2 1,2 2,2 3,2"},
         SwapCase{{1, 1}, {1, 0}, Pos{2, 2}, {2, 2}, T::HORIZONTAL_STRIPPED}, 1},
        {"a colour bomb splits a run in two",
         {"", "", "000B000"},
         {"0,2 1,2 2,2", "4,2 5,2 6,2"},
         {}, 0},
        {"an ingredient splits a run in two",
         {"", "", "000I000"},
         {"0,2 1,2 2,2", "4,2 5,2 6,2"},
         {}, 0},
        {"colour bombs and ingredients never group with each other",
         {"", "BBB....", "", "III...."},
         {},
         {}, 0},
        {"a T merges into one package",
         {"000....", ".0.....", ".0....."},
         {"0,0 1,0 2,0 1,0 1,1 1,2"},
         SwapCase{{1, 2}, {0, 1}, {}, {1, 2}, T::PACKAGE}, 1},
        {"a cross merges into one package",
         {"", "..0....", ".000...", "..0...."},
         {"1,2 2,2 3,2 2,1 2,2 2,3"},
         SwapCase{{2, 2}, {1, 0}, {}, {2, 2}, T::PACKAGE}, 1},
        {"an L with a run of five leaves a bomb",
         {"0......", "0......", "00000.."},
         {"0,2 1,2 2,2 3,2 4,2 0,0 0,1 0,2"},
         SwapCase{{4, 2}, {1, 0}, {}, {4, 2}, T::BOMB}, 1},
        // The row merges with the left column; the right column then finds the row's piece in
        // that merged group and merges with all of it. The swapped piece is only in the second
        // group, so the first one leaves its package on a member drawn at random.
        {"a row crossing two columns",
         {"000....", "0.0....", "0.0...."},
         {"0,0 1,0 2,0 0,0 0,1 0,2", "2,0 2,1 2,2 0,0 1,0 2,0 0,0 0,1 0,2"},
         SwapCase{{2, 2}, {0, 1}, {}, {2, 2}, T::BOMB}, 2},
        {"a column crossed by two rows is merged twice",
         {"000....", "0......", "000...."},
         {"0,0 1,0 2,0 0,0 0,1 0,2", "0,2 1,2 2,2 0,0 1,0 2,0 0,0 0,1 0,2"},
         SwapCase{{2, 2}, {0, 1}, {}, {2, 2}, T::BOMB}, 2},
    };
    // clang-format on
    return cases;
}

TEST_F(Groups, ShapesMergesAndTheSpecialPieceTheyLeave) {
    for (const GroupCase& c : GroupCases()) {
        SCOPED_TRACE(c.name);
        if (c.swap)
            Setup(c.picture, c.swap->dragged, c.swap->direction, c.swap->switched);
        else
            Setup(c.picture);
        EXPECT_EQ(Build(), c.groups);
        EXPECT_EQ(static_cast<int>(Marked().size()), c.markedPieces);
        if (c.swap) {
            EXPECT_EQ(At(c.swap->markedAt)->NextType(), c.swap->mark);
        }
    }
}

TEST_F(Groups, WithoutASwapARandomMemberGetsStripesOfARandomDirection) {
    const std::vector<std::string> run = {"", "", ".0000.."};
    std::set<const Item*> chosen;
    std::set<ItemsTypes> kinds;
    Setup(run);
    std::set<const Item*> members;
    for (int c = 1; c <= 4; ++c) members.insert(At({c, 2}));
    for (uint64_t seed = 1; seed <= 24; ++seed) {
        g.world().random().Seed(seed);
        for (Item* p : lm().GetItems()) p->SetNextType(ItemsTypes::NONE);
        ASSERT_EQ(Build(), std::vector<std::string>{"1,2 2,2 3,2 4,2"});
        const auto marked = Marked();
        ASSERT_EQ(marked.size(), 1u) << "seed " << seed;
        EXPECT_TRUE(members.count(marked[0])) << "seed " << seed;
        chosen.insert(marked[0]);
        kinds.insert(marked[0]->NextType());
    }
    EXPECT_GE(chosen.size(), 2u);
    EXPECT_EQ(kinds, (std::set<ItemsTypes>{ItemsTypes::VERTICAL_STRIPPED,
                                           ItemsTypes::HORIZONTAL_STRIPPED}));
}

TEST_F(Groups, ADraggedPieceOutsideTheGroupLeavesTheChoiceToChance) {
    // The dragged piece has the group's colour but is not in it; the other piece of the swap
    // is not asked then.
    Setup({"0......", "", "0000..."}, Pos{0, 0}, {1, 0}, Pos{6, 5});
    std::set<const Item*> chosen;
    for (uint64_t seed = 1; seed <= 24; ++seed) {
        g.world().random().Seed(seed);
        for (Item* p : lm().GetItems()) p->SetNextType(ItemsTypes::NONE);
        Build();
        const auto marked = Marked();
        ASSERT_EQ(marked.size(), 1u);
        EXPECT_EQ(marked[0]->square->row, 2);
        EXPECT_EQ(marked[0]->NextType(), ItemsTypes::HORIZONTAL_STRIPPED);
        chosen.insert(marked[0]);
    }
    EXPECT_GE(chosen.size(), 2u);
}

// Boards whose pieces stand in their own cells are read run by run; the groups, their order,
// the marked pieces and the random draws must be those of the cell-by-cell search.
TEST_F(Groups, ReadingRunsGivesTheGroupsOfTheCellByCellSearch) {
    const char* tokens[] = {"0", "1", "2", "0", "1", "2", "0h", "1v", "2p", "B", "I1"};
    uint64_t state = 12345;
    auto next = [&state](int n) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<int>((state >> 33) % static_cast<uint64_t>(n));
    };
    struct Outcome {
        std::vector<std::string> groups;
        std::vector<std::string> marks;  // "col,row kind" of every marked piece
        int nextDraw;                    // the draw after the search: same count of draws
        bool operator==(const Outcome&) const = default;
    };
    int merged = 0;
    for (int board = 0; board < 60; ++board) {
        std::vector<std::string> rows;
        for (int r = 0; r < kRows; ++r) {
            std::string line;
            for (int c = 0; c < kCols; ++c)
                line += std::string(c ? " " : "") + tokens[next(board % 2 ? 11 : 3)];
            rows.push_back(line);
        }
        g.SetBoard(rows);
        const bool swap = board % 3 != 0;
        lm().lastDraggedItem.Reset(swap ? At({next(kCols), next(kRows)}) : nullptr);
        lm().lastSwitchedItem.Reset(swap ? At({next(kCols), next(kRows)}) : nullptr);
        if (swap) lm().lastDraggedItem->moveDirection = {next(2) ? 1.f : 0.f, 1.f};
        auto run = [&](bool byRuns) {
            for (Item* p : lm().GetItems()) p->SetNextType(ItemsTypes::NONE);
            g.world().random().Seed(static_cast<uint64_t>(board) + 1);
            Outcome out;
            for (auto& group : lm().combineManager->GetCombine(byRuns))
                out.groups.push_back(Cells(group));
            for (Item* p : Marked())
                out.marks.push_back(Cells({p}) + " " +
                                    std::to_string(static_cast<int>(p->NextType())));
            out.nextDraw = g.world().random().Range(0, 1 << 20);
            return out;
        };
        SCOPED_TRACE("board " + std::to_string(board));
        const Outcome byCells = run(false);
        EXPECT_EQ(run(true), byCells);
        for (const std::string& group : byCells.groups)
            merged += std::count(group.begin(), group.end(), ' ') >= 5;
    }
    EXPECT_GT(merged, 10);  // the boards do exercise the merging
}

// The turn asks only whether the probe finds a line; that answer must be the probe's on any
// board: long runs, runs broken by bombs and ingredients, pieces being destroyed, and a piece
// standing in two cells.
TEST_F(Groups, WhetherTheProbeFindsALineIsWhatTheProbeFinds) {
    const char* tokens[] = {"0", "1", "2", "0", "1", "2", "B", "I1"};
    uint64_t state = 777;
    auto next = [&state](int n) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<int>((state >> 33) % static_cast<uint64_t>(n));
    };
    int found = 0, missing = 0;
    for (int board = 0; board < 80; ++board) {
        std::vector<std::string> rows;
        for (int r = 0; r < kRows; ++r) {
            std::string line;
            for (int c = 0; c < kCols; ++c)
                line += std::string(c ? " " : "") +
                        (next(4) == 0 ? Board({})[r].substr(2 * c, 1) : tokens[next(8)]);
            rows.push_back(line);
        }
        g.SetBoard(rows);
        if (board % 4 == 1) At({next(kCols), next(kRows)})->destroying = true;
        if (board % 4 == 2)  // a piece in a second cell as well
            lm().GetSquare(next(kCols), next(kRows))->item.Reset(At({next(kCols), next(kRows)}));
        for (FindSeparating sep :
             {FindSeparating::NONE, FindSeparating::HORIZONTAL, FindSeparating::VERTICAL})
            for (int matches = 1; matches <= 5; ++matches) {
                SCOPED_TRACE("board " + std::to_string(board) + " separating " +
                             std::to_string(static_cast<int>(sep)) + " matches " +
                             std::to_string(matches));
                const bool expected = !lm().GetMatches(sep, matches).empty();
                EXPECT_EQ(lm().HasMatches(sep, matches), expected);
                ++(expected ? found : missing);
            }
    }
    EXPECT_GT(found, 100);
    EXPECT_GT(missing, 100);
}

TEST_F(Groups, TheProbeOnAnLCornerFindsOnlyTheVerticalLine) {
    Setup({"0......", "0......", "000...."});
    auto cellsOf = [](std::vector<Item*> line) {
        std::set<std::string> out;
        for (Item* p : line) out.insert(Cells({p}));
        return out;
    };
    lm().countedSquares.clear();
    EXPECT_EQ(cellsOf(lm().GetSquare(0, 2)->FindMatchesAround(FindSeparating::NONE, 3)),
              (std::set<std::string>{"0,0", "0,1", "0,2"}));
    EXPECT_EQ(cellsOf(lm().GetSquare(2, 2)->FindMatchesAround(FindSeparating::NONE, 3)),
              (std::set<std::string>{"0,2", "1,2", "2,2"}));
    // Over the whole board each arm is its own line and both hold the corner.
    const auto lines = lm().GetMatches(FindSeparating::NONE, 3);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(cellsOf(lines[0]), (std::set<std::string>{"0,0", "0,1", "0,2"}));
    EXPECT_EQ(cellsOf(lines[1]), (std::set<std::string>{"0,2", "1,2", "2,2"}));
}

TEST_F(Groups, OnlyFallingHidesOldPiecesFromTheProbeButNotFromTheGroups) {
    Setup({"", "", "000...."});
    lm().onlyFalling = true;
    EXPECT_TRUE(lm().GetMatches(FindSeparating::NONE, 3).empty());
    EXPECT_EQ(Build(), std::vector<std::string>{"0,2 1,2 2,2"});
    for (int c = 0; c < 3; ++c) At({c, 2})->justCreatedItem = true;
    EXPECT_EQ(lm().GetMatches(FindSeparating::NONE, 3).size(), 1u);
    lm().onlyFalling = false;
}

TEST_F(Groups, APieceBeingDestroyedStopsTheProbeButNotTheGroup) {
    Setup({"", "", "000...."});
    At({1, 2})->destroying = true;
    EXPECT_TRUE(lm().GetMatches(FindSeparating::NONE, 3).empty());
    EXPECT_EQ(Build(), std::vector<std::string>{"0,2 1,2 2,2"});
}

// ---- The exact boards ----

TEST(BoardSetup, TokensBecomeThePiecesAndStaySo) {
    GameFixture g;
    g.SetLevelText(1, LevelText());
    ASSERT_TRUE(g.StartLevel(1));
    std::vector<std::string> rows = Board({});
    rows[0] = "0 1h 2v 3p B I1 I2";
    rows[1] = "5 . 4 3 4 3 4";
    g.SetBoard(rows);
    g.Frames(30);  // nothing that starts later may re-roll them
    struct Expect {
        int col, row, color;
        ItemsTypes type;
    };
    const Expect cells[] = {
        {0, 0, 0, ItemsTypes::NONE},
        {1, 0, 1, ItemsTypes::HORIZONTAL_STRIPPED},
        {2, 0, 2, ItemsTypes::VERTICAL_STRIPPED},
        {3, 0, 3, ItemsTypes::PACKAGE},
        {4, 0, kBombColor, ItemsTypes::BOMB},
        {5, 0, kIngredientColorBase + 1, ItemsTypes::INGREDIENT},
        {6, 0, kIngredientColorBase + 2, ItemsTypes::INGREDIENT},
        {0, 1, 5, ItemsTypes::NONE},
    };
    for (const Expect& e : cells) {
        SCOPED_TRACE(std::to_string(e.col) + "," + std::to_string(e.row));
        Item* p = g.lm().GetSquare(e.col, e.row)->item.get();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->COLOR, e.color);
        EXPECT_EQ(p->currentType, e.type);
        EXPECT_EQ(p->debugType, e.type);
        EXPECT_EQ(p->square.get(), g.lm().GetSquare(e.col, e.row));
    }
    EXPECT_FALSE(g.lm().GetSquare(1, 1)->item);
    // The old pieces are gone: one live piece per token that names one.
    EXPECT_EQ(g.lm().AllItems().size(), static_cast<size_t>(kCols * kRows - 1));
}

TEST(BoardSetup, AWrongBoardIsRefusedAndLeavesTheBoardAsItWas) {
    GameFixture g;
    g.SetLevelText(1, LevelText("00"));  // the last cell is a hole
    ASSERT_TRUE(g.StartLevel(1));
    const auto before = g.Colors();
    // A background board with "." on the hole and `token` at one cell.
    auto withCell = [](int col, int row, const std::string& token) {
        std::vector<std::string> rows;
        for (int r = 0; r < kRows; ++r) {
            std::string line;
            for (int c = 0; c < kCols; ++c) {
                std::string t = std::to_string(3 + (c + r) % 2);
                if (c == kCols - 1 && r == kRows - 1) t = ".";
                if (c == col && r == row) t = token;
                line += (c ? " " : "") + t;
            }
            rows.push_back(line);
        }
        return rows;
    };
    std::vector<std::string> fiveRows = withCell(0, 0, "0");
    fiveRows.pop_back();
    struct Case {
        std::vector<std::string> rows;
        const char* messagePart;
    };
    const std::vector<Case> cases = {
        {withCell(2, 1, "7"), "row 1, column 2: bad token \"7\""},
        {withCell(0, 0, "0x"), "bad token \"0x\""},
        {withCell(0, 0, "I3"), "bad token \"I3\""},
        {withCell(0, 0, "Bh"), "bad token \"Bh\""},
        {withCell(6, 5, "0"), "row 5, column 6: the cell cannot hold a piece"},
        {fiveRows, "the board has 5 rows, the level 6"},
        {withCell(0, 3, "0 1"), "row 3 has 8 tokens"},
        {withCell(0, 3, ""), "row 3 has 6 tokens"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ReplaceBoard(g.lm(), c.rows, error)) << c.messagePart;
        EXPECT_NE(error.find(c.messagePart), std::string::npos) << error;
        EXPECT_EQ(g.Colors(), before) << c.messagePart;
    }
    std::string error;
    EXPECT_TRUE(ReplaceBoard(g.lm(), withCell(0, 0, "0"), error)) << error;
    EXPECT_EQ(g.lm().GetSquare(0, 0)->item->COLOR, 0);
}

}  // namespace
