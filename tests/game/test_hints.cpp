// Hints and the reshuffle: which move the search finds on exact boards (its shapes, its order,
// wired cells), when the hint plays, the reshuffle of a board without moves, and the idle blink
// and breathing, which are looks only and must change no outcome.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/headless/headless.h"
#include "engine/input.h"
#include "engine/sprite.h"
#include "engine/world.h"
#include "game/ai.h"
#include "game/item.h"
#include "game/square.h"
#include "support/game_fixture.h"
#include "ui/sound_base.h"

namespace gemfall {
// Boards are written as small pictures, which Sparse or Latin turn into cell tokens for SetBoard
// once a level has started. The search is then either called directly through FindPossibleMove or
// left to run on simulated time. Tests switch to the Tutorial state where the game's own blinks or
// searches would disturb them, and turn drawing on where clips, blinks or breathing have to run.
// The last test plays one seeded game twice, drawn and not drawn, and compares the results.
// PrintTo stands in the namespace of HintMove because googletest finds it by argument-dependent
// lookup.
void PrintTo(const HintMove& m, std::ostream* os) {
    *os << m.col << "," << m.row << " " << m.dir;
}
}  // namespace gemfall

using namespace gemfall;
using gemfall::testing::GameFixture;

namespace {

// Column first, as in GetSquare, whereas the pictures are indexed by row first.
struct Cell {
    int col;
    int row;
};

// A 5 x 5 moves level; `wires` get a wire block.
std::string SmallLevel(const std::vector<Cell>& wires = {}) {
    std::string text = "MODE 0\nSIZE 5/5\nLIMIT 0/30\nCOLOR LIMIT 5\nSTARS 100/200/300\n";
    for (int row = 0; row < 5; ++row) {
        for (int col = 0; col < 5; ++col) {
            bool wired = false;
            // A linear search is enough for the one wired cell that a case has at most.
            for (const Cell& w : wires) wired |= w.col == col && w.row == row;
            text += std::string(col ? " " : "") + (wired ? "13" : "10");
        }
        text += "\n";
    }
    return text;
}

// A roomy level with four colours, where the fill nearly always leaves moves.
const std::string kOpenLevel =
    "MODE 0\nSIZE 8/8\nLIMIT 0/50\nCOLOR LIMIT 4\nSTARS 100/200/300\n" + [] {
        std::string rows;
        for (int r = 0; r < 8; ++r) rows += "10 10 10 10 10 10 10 10\n";
        return rows;
    }();

// A sparse board from a picture: '.' no piece, 'x' colour 5 (the colour of the move), 'o' colour
// 4 (a piece to swap with), 'a' colour 0.
std::vector<std::string> Sparse(const std::vector<std::string>& picture) {
    std::vector<std::string> rows;
    for (const std::string& line : picture) {
        std::string row;
        for (char ch : line) {
            // A character other than 'x', 'o' or 'a' becomes an empty cell, so a typing error in a
            // picture shows up as a missing piece and not as a failure here.
            const char* token = ch == 'x' ? "5" : ch == 'o' ? "4" : ch == 'a' ? "0" : ".";
            row += (row.empty() ? "" : " ") + std::string(token);
        }
        rows.push_back(row);
    }
    return rows;
}

// A full 5 x 5 board without any move: colours 0-4, each once in every row and column. The
// picture overrides cells: 'x' colour 5, 'B' a colour bomb, 'I' an ingredient, 'h' the cell's own
// colour as a horizontal striped piece.
int LatinColor(int col, int row) {
    // Rows are shifted by two: row 0 is 0 1 2 3 4 and row 1 is 2 3 4 0 1. Each line or V shape
    // needs two pieces of one colour in the same row or column, and here no colour repeats in
    // either, so there is no move.
    return (col + 2 * row) % 5;
}
std::vector<std::string> Latin(const std::vector<std::string>& picture = {}) {
    std::vector<std::string> rows;
    for (int r = 0; r < 5; ++r) {
        std::string row;
        for (int c = 0; c < 5; ++c) {
            // Rows that the picture leaves out keep their own colours, so the default gives the
            // plain board. A row that is given needs its five characters, because they are read
            // without a length check.
            const char ch = r < static_cast<int>(picture.size()) ? picture[r][c] : '.';
            const std::string own = std::to_string(LatinColor(c, r));
            // An 'x' becomes colour 5, which LatinColor never yields, so it can only match another
            // 'x'. An 'h' at column 1, row 0 becomes "1h".
            const std::string token = ch == 'x'   ? "5"
                                      : ch == 'B' ? "B"
                                      : ch == 'I' ? "I1"
                                      : ch == 'h' ? own + "h"
                                                  : own;
            row += (c ? " " : "") + token;
        }
        rows.push_back(row);
    }
    return rows;
}

// "col,row col,row ..." of the pieces, in order.
std::string Cells(const std::vector<engine::Ref<Item>>& pieces) {
    // The order is kept and not sorted, because the cases also check the order in which the search
    // lists its pieces. Each piece must still have its square.
    std::string out;
    for (const auto& p : pieces)
        out += (out.empty() ? "" : " ") + std::to_string(p->square->col) + "," +
               std::to_string(p->square->row);
    return out;
}

// Returns a plain pointer, which does not show when the piece is destroyed; tests that need to
// know that keep an engine::Ref.
Item* PieceAt(LevelManager& lm, int col, int row) {
    return lm.GetSquare(col, row)->item.get();
}

// Drags the hinted piece as a player would; the piece trails the pointer, so the drag points away
// from the target.
bool MakeHintedMove(LevelManager& lm) {
    int col = 0, row = 0;
    engine::Vec2 dir;
    // Without a hint nothing is dragged and the caller learns that no move was made.
    if (!AI::THIS()->HintedMove(col, row, dir)) return false;
    // The hint counts rows downward, so up is (0, -1), while the drag counts height upward. Left
    // (-1, 0) must be reversed to (1, 0), but (0, -1) already points down as a drag and so away
    // from a target above; only x changes sign.
    PieceAt(lm, col, row)->SwitchDirection(engine::Vec3(-dir.x, dir.y, 0));
    return true;
}

// This also holds just before a move begins, so a caller that waits for the end of a turn has to
// check that moveID has grown as well.
bool AtRest(LevelManager& lm) {
    return lm.gameStatus() == GameState::Playing && !lm.dragBlocked && !lm.turnRunning;
}

// ---- The scan on exact boards ----

struct HintCase {
    const char* name;
    // Five rows of five characters, in the notation of Sparse.
    std::vector<std::string> picture;
    std::vector<Cell> wires;
    // When false, the fields below keep their defaults and are not compared.
    bool found;
    // The cell is that of the piece that moves, not the target it moves to.
    HintMove move{};
    const char* cells = "";  // the hinted pieces, mover first for a line
    // The line cases rely on this default; only the V cases name their shape.
    CombineType shape = CombineType::LShape;
};

// clang-format off
const std::vector<HintCase> kHintCases = {
    // The twelve line shapes, in the order they are tried, each with the target at the 'o'.
    {"1 from below, line left",           {".....", ".....", "xxo..", "..x..", "....."}, {}, true, {2, 3, "up"},    "2,3 1,2 0,2"},
    {"2 from above, line left",           {".....", "..x..", "xxo..", ".....", "....."}, {}, true, {2, 1, "down"},  "2,1 1,2 0,2"},
    {"3 from below, line right",          {".....", ".....", "..oxx", "..x..", "....."}, {}, true, {2, 3, "up"},    "2,3 3,2 4,2"},
    {"4 from above, line right",          {".....", "..x..", "..oxx", ".....", "....."}, {}, true, {2, 1, "down"},  "2,1 3,2 4,2"},
    {"5 from the right, line above",      {"..x..", "..x..", "..ox.", ".....", "....."}, {}, true, {3, 2, "left"},  "3,2 2,1 2,0"},
    {"6 from the right, line below",      {".....", ".....", "..ox.", "..x..", "..x.."}, {}, true, {3, 2, "left"},  "3,2 2,3 2,4"},
    {"7 from the left, line above",       {"..x..", "..x..", ".xo..", ".....", "....."}, {}, true, {1, 2, "right"}, "1,2 2,1 2,0"},
    {"8 from the left, line below",       {".....", ".....", ".xo..", "..x..", "..x.."}, {}, true, {1, 2, "right"}, "1,2 2,3 2,4"},
    {"9 along the row from the left",     {".....", ".....", ".xoxx", ".....", "....."}, {}, true, {1, 2, "right"}, "1,2 3,2 4,2"},
    {"10 along the row from the right",   {".....", ".....", "xxox.", ".....", "....."}, {}, true, {3, 2, "left"},  "3,2 1,2 0,2"},
    {"11 along the column from above",    {".....", "..x..", "..o..", "..x..", "..x.."}, {}, true, {2, 1, "down"},  "2,1 2,3 2,4"},
    {"12 from the bottom row, line above",{".....", "..x..", "..x..", "..o..", "..x.."}, {}, true, {2, 4, "up"},    "2,4 2,2 2,1"},
    // The V shapes: the pieces in the order below, above, left, right; the odd one moves.
    {"V from the left",  {".....", "..x..", ".xo..", "..x..", "....."}, {}, true, {1, 2, "right"}, "2,3 2,1 1,2", CombineType::VShape},
    {"V from the right", {".....", "..x..", "..ox.", "..x..", "....."}, {}, true, {3, 2, "left"},  "2,3 2,1 3,2", CombineType::VShape},
    {"V from below",     {".....", ".....", ".xox.", "..x..", "....."}, {}, true, {2, 3, "up"},    "2,3 1,2 3,2", CombineType::VShape},
    {"V from above",     {".....", "..x..", ".xox.", ".....", "....."}, {}, true, {2, 1, "down"},  "2,1 1,2 3,2", CombineType::VShape},
    {"V with all four neighbours is no hint", {".....", "..x..", ".xox.", "..x..", "....."}, {}, false},
    // Which move wins when there are several: colour, then column, then row, then shape.
    {"a lower colour beats an earlier column", {"..a..", "..oaa", ".....", "oxx..", "x...."}, {}, true, {2, 0, "down"},  "2,0 3,1 4,1"},
    {"an earlier column beats an earlier row", {"...x.", "...x.", "...ox", ".oxx.", ".x..."}, {}, true, {1, 4, "up"},    "1,4 2,3 3,3"},
    {"an earlier row beats an earlier shape",  {".....", "xxox.", ".....", "xxo..", "..x.."}, {}, true, {3, 1, "left"},  "3,1 1,1 0,1"},
    {"at one target the earlier shape wins",   {".....", ".....", "xxoxx", "..x..", "....."}, {}, true, {2, 3, "up"},    "2,3 1,2 0,2"},
    {"at one target a line beats a V",         {"..x..", "..x..", ".xo..", "..x..", "....."}, {}, true, {1, 2, "right"}, "1,2 2,1 2,0"},
    // Wire: a wired piece may be part of the line but may not move, and nothing moves into wire.
    {"a wired mover gives no hint",    {".....", ".....", "xxo..", "..x..", "....."}, {{2, 3}}, false},
    {"a wired line piece is hinted",   {".....", ".....", "xxo..", "..x..", "....."}, {{1, 2}}, true, {2, 3, "up"}, "2,3 1,2 0,2"},
    {"a wired target gives no hint",   {".....", ".....", "xxo..", "..x..", "....."}, {{2, 2}}, false},
    {"a wired V mover gives no hint",  {".....", "..x..", ".xo..", "..x..", "....."}, {{1, 2}}, false},
    {"a wired V side piece is hinted", {".....", "..x..", ".xo..", "..x..", "....."}, {{2, 1}}, true, {1, 2, "right"}, "2,3 2,1 1,2", CombineType::VShape},
};
// clang-format on

void PrintTo(const HintCase& c, std::ostream* os) {
    *os << c.name;
}

// The instantiation below puts its prefix before the suite name, so the plain test further down
// can use the name HintScan too.
class HintScan : public ::testing::TestWithParam<HintCase> {};

TEST_P(HintScan, FindsTheFirstMoveInTheSearchOrder) {
    const HintCase& c = GetParam();
    GameFixture g;
    // Wires belong to the level text and have to be in place before the start, while the pieces
    // are set afterwards with SetBoard.
    g.SetLevelText(1, SmallLevel(c.wires));
    ASSERT_TRUE(g.StartLevel(1));
    g.SetBoard(Sparse(c.picture));
    AI& ai = *AI::THIS();
    ASSERT_EQ(ai.FindPossibleMove(), c.found);
    // After a scan the list exists even when no move was found; it is then empty. Before the first
    // scan there is no list at all, which the display tests rely on.
    ASSERT_TRUE(ai.GetCombine().has_value());
    if (!c.found) {
        EXPECT_TRUE(ai.GetCombine()->empty());
        EXPECT_FALSE(ai.TipMove());
        return;
    }
    EXPECT_EQ(ai.TipMove(), c.move);
    EXPECT_EQ(Cells(*ai.GetCombine()), c.cells);
    EXPECT_EQ(ai.combineType, c.shape);
    // The tip item is the piece that moves, also for a V, where it is not always first in the
    // list: "V from the left" lists 2,3 first but moves 1,2.
    EXPECT_EQ(ai.tipItem.get(), PieceAt(g.lm(), c.move.col, c.move.row));
}

INSTANTIATE_TEST_SUITE_P(Boards, HintScan, ::testing::ValuesIn(kHintCases), [](const auto& info) {
    std::string name;
    // Test names may hold only letters, digits and underscores, so "1 from below, line left"
    // becomes "1_from_below__line_left". Case names must stay distinct after this replacement.
    for (const char* p = info.param.name; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
});

TEST(HintScan, SpecialSwapsAreNotMovesAndAHintLastsUntilTheBoardChanges) {
    GameFixture g;
    g.SetLevelText(1, SmallLevel());
    ASSERT_TRUE(g.StartLevel(1));
    // Two striped pieces side by side and a colour bomb: swaps that would stand, but not hints.
    g.SetBoard(Latin({".hh..", ".....", "..B..", ".....", "....."}));
    AI& ai = *AI::THIS();
    EXPECT_FALSE(ai.FindPossibleMove());

    g.SetBoard(Sparse({".....", ".....", "xxo..", "..x..", "....."}));
    ASSERT_TRUE(ai.FindPossibleMove());
    int col = 0, row = 0;
    engine::Vec2 dir;
    ASSERT_TRUE(ai.HintedMove(col, row, dir));
    EXPECT_EQ(col, 2);
    EXPECT_EQ(row, 3);
    EXPECT_EQ(dir, (engine::Vec2{0, -1}));  // one row up
    // The recoloured piece at column 0 is part of the line but is not the mover, so a change to
    // any one of the hinted pieces is shown to matter, not just to the one that moves.
    PieceAt(g.lm(), 0, 2)->SetColor(3);     // a hinted piece changes colour
    EXPECT_FALSE(ai.HasTip());
    EXPECT_FALSE(ai.HintedMove(col, row, dir));
}

// ---- The search and the hint display over time ----

// The three hinted pieces get the hint clip, so that the test can see them play it.
void GiveTipAnimation(const std::vector<engine::Ref<Item>>& pieces) {
    for (const auto& p : pieces) {
        // Each piece gets its own copy of the controller, so the added clip does not reach other
        // pieces that share the original.
        auto controller = std::make_shared<engine::AnimatorController>(*p->anim->controller);
        AddTipAnimation(*controller);
        p->anim->controller = controller;
    }
}

TEST(HintDisplay, TheHintPlaysTwoSecondsAfterPlayStartsAndRepeatsWhileThePlayerWaits) {
    GameFixture g(11);
    g.SetLevelText(1, kOpenLevel);
    ASSERT_TRUE(g.StartLevel(1));
    g.world().drawing = true;  // the hint is a look: its clip plays out only when drawn
    AI& ai = *AI::THIS();
    EXPECT_FALSE(ai.GetCombine());  // no scan yet
    // The scan comes one second after play starts: there is nothing at 0.95 s and a hint at 1.05
    // s.
    g.Seconds(0.95);
    EXPECT_FALSE(ai.GetCombine());
    g.Seconds(0.1);
    ASSERT_TRUE(ai.HasTip());
    EXPECT_EQ(ai.tipsPlayed, 0);
    // The clip has to be added between the scan, which chooses the pieces, and the moment the hint
    // plays.
    GiveTipAnimation(*ai.GetCombine());

    // Now at 1.90 s, just short of the two seconds; the next step goes to 2.05 s.
    g.Seconds(0.85);
    EXPECT_EQ(ai.tipsPlayed, 0);
    g.Seconds(0.15);
    EXPECT_EQ(ai.tipsPlayed, 1);
    g.Frames(1);
    for (const auto& p : *ai.GetCombine()) EXPECT_EQ(p->anim->currentState(), "tip");
    g.Seconds(1.0);
    for (const auto& p : *ai.GetCombine())
        EXPECT_EQ(p->anim->currentState(), "idle");  // back at rest

    // The second hint is due about two seconds after the first: at roughly 3.9 s the count is
    // still 1, and at 4.2 s it is 2.
    g.Seconds(0.8);
    EXPECT_EQ(ai.tipsPlayed, 1);
    g.Seconds(0.3);
    EXPECT_EQ(ai.tipsPlayed, 2);
    EXPECT_EQ(g.lm().gameStatus(), GameState::Playing);
}

TEST(HintDisplay, AfterAMoveTheOldHintDoesNotPlayAndTheNextComesTwoSecondsAfterTheTurn) {
    GameFixture g(11);
    g.SetLevelText(1, kOpenLevel);
    ASSERT_TRUE(g.StartLevel(1));
    AI& ai = *AI::THIS();
    // The scan was done at about 1 s and the hint is due at about 2 s, so the move falls between
    // the two.
    g.Seconds(1.5);  // the display is waiting to play
    ASSERT_TRUE(ai.HasTip());
    const int moves = g.lm().moveID;
    ASSERT_TRUE(MakeHintedMove(g.lm()));
    // Without the moveID check the wait could end at once, on the rest before the swap.
    ASSERT_TRUE(engine::RunUntil(
        g.world(), [&] { return g.lm().moveID > moves && AtRest(g.lm()); }, 20));
    EXPECT_EQ(ai.tipsPlayed, 0);
    const double turnEnd = g.world().time().time;
    ASSERT_TRUE(engine::RunUntil(
        g.world(), [&] { return ai.tipsPlayed > 0; }, 5));
    // The two seconds count from the end of the turn, not from the drag. The tolerance covers the
    // frames at which the two moments are noticed.
    EXPECT_NEAR(g.world().time().time - turnEnd, 2.0, 0.1);
}

TEST(HintDisplay, ASearchWaitsThroughOtherStatesAndScansOnTheFirstFrameOfPlay) {
    GameFixture g(11);
    g.SetLevelText(1, kOpenLevel);
    ASSERT_TRUE(g.StartLevel(1));
    AI& ai = *AI::THIS();
    // Play is left before the first second is over, so the search begun by the start has not
    // scanned yet.
    g.lm().SetGameStatus(GameState::Tutorial);
    g.Seconds(3);
    EXPECT_FALSE(ai.GetCombine());
    const int searches = ai.searches;
    // Written straight to the field, because SetGameStatus would begin a new search and hide
    // whether the waiting one goes on. Its delay has long run out, so a single frame is enough for
    // the scan.
    g.lm().GameStatus = GameState::Playing;  // back without an entry action: no new search
    g.Frames(1);
    EXPECT_TRUE(ai.HasTip());
    EXPECT_EQ(ai.searches, searches);
}

// ---- The reshuffle ----

TEST(Reshuffle, ABoardWithoutMovesIsRefilledAroundItsSpecialPieces) {
    GameFixture g;
    g.SetLevelText(1, SmallLevel());
    ASSERT_TRUE(g.StartLevel(1));
    std::vector<std::string> states;
    g.world().trace().SetSink([&](const std::string& line) {
        // Picks the state name out of a trace line. The searched text is 9 characters long, so the
        // name begins at offset 9 from the match and runs to the next quote, for example
        // RegenLevel.
        const auto at = line.find("\"state\":\"");
        if (line.find("\"ev\":\"state\"") != std::string::npos && at != std::string::npos)
            states.push_back(line.substr(at + 9, line.find('"', at + 9) - at - 9));
    });
    // Only special swaps are left: the striped pair and the colour bomb.
    g.SetBoard(Latin({".hh..", "I....", "..B..", ".....", "....."}));
    LevelManager& lm = g.lm();
    // These cells must match the letters in the picture above: the striped pair, the ingredient
    // and the colour bomb.
    const std::vector<Cell> kept = {{1, 0}, {2, 0}, {0, 1}, {2, 2}};
    // References and not plain pointers, so that the end of the test can ask whether the pieces
    // still exist.
    std::vector<engine::Ref<Item>> specials, plain;
    for (const Cell& c : kept) specials.emplace_back(PieceAt(lm, c.col, c.row));
    for (Item* p : lm.GetItems())
        if (p->currentType == ItemsTypes::NONE) plain.emplace_back(p);
    const int score = LevelManager::Score(), limit = lm.Limit, moves = lm.moveID;
    engine::GameObject* banner = g.world().Find("Canvas")->Find("NoMoreMatches");
    ASSERT_NE(banner, nullptr);
    EXPECT_FALSE(banner->activeSelf());

    // No call to the search is needed: the one begun by the level start scans after about a
    // second, finds nothing and starts the reshuffle.
    ASSERT_TRUE(engine::RunUntil(
        g.world(), [&] { return lm.gameStatus() == GameState::RegenLevel; }, 1.5));
    EXPECT_TRUE(banner->activeSelf());
    EXPECT_EQ(g.world().audio().lastEffect, SoundBase::Clips().noMatch);
    ASSERT_TRUE(engine::RunUntil(
        g.world(), [&] { return AtRest(lm); }, 3));
    EXPECT_FALSE(banner->activeSelf());
    // The trace was attached after the start, so the list holds only the reshuffle, which must go
    // straight back to play without another state in between.
    EXPECT_EQ(states, (std::vector<std::string>{"RegenLevel", "Playing"}));

    // The same objects must stand in the same cells; equal kinds would not be enough.
    for (size_t i = 0; i < kept.size(); ++i)
        EXPECT_EQ(PieceAt(lm, kept[i].col, kept[i].row), specials[i].get());
    std::set<const Item*> old;
    for (const auto& p : plain) old.insert(p.get());
    for (Item* p : lm.GetItems()) {
        ASSERT_NE(p, nullptr);
        EXPECT_FALSE(old.count(p)) << "an old plain piece is still on the board";
    }
    EXPECT_FALSE(g.HasLineOfThree());
    // A reshuffle is free for the player: it gives no score, uses up none of the limit and does
    // not count as a move.
    EXPECT_EQ(LevelManager::Score(), score);
    EXPECT_EQ(lm.Limit, limit);
    EXPECT_EQ(lm.moveID, moves);
    // Leaving the board and being destroyed are separate steps, so the old pieces get a second
    // before their references are checked.
    g.Seconds(1);
    for (const auto& p : plain) EXPECT_FALSE(p) << "the removed pieces are gone";
}

TEST(Reshuffle, TheDeveloperKeySpaceReshufflesAnyBoard) {
    GameFixture g(11);
    g.SetLevelText(1, kOpenLevel);
    ASSERT_TRUE(g.StartLevel(1));
    g.world().input().PressKey(engine::Key::Space);
    g.Frames(1);
    // Released before the wait, so that the key is not still down when play resumes.
    g.world().input().ReleaseKey(engine::Key::Space);
    EXPECT_EQ(g.lm().gameStatus(), GameState::RegenLevel);
    ASSERT_TRUE(engine::RunUntil(
        g.world(), [&] { return AtRest(g.lm()); }, 3));
}

// ---- Blink and breathing ----

bool IsBlinkFrame(const Item& p) {
    // Compares with the frames of each colour, not just the current one, so a frame left over from
    // the colour before a recolouring is found too.
    for (const auto& frames : p.blinkFrames)
        for (const auto& f : frames)
            if (p.sprRenderer->sprite == f) return true;
    return false;
}

TEST(Blink, TheShineSweepsAcrossThePieceAndItReturnsToItsPicture) {
    GameFixture g;
    g.world().drawing = true;
    g.SetLevelText(1, SmallLevel());
    ASSERT_TRUE(g.StartLevel(1));
    // The state is changed before the board is set, so the only blink on the piece is the one
    // started below.
    g.lm().SetGameStatus(GameState::Tutorial);  // no blinks of its own meanwhile
    g.SetBoard(Latin());
    Item& piece = *PieceAt(g.lm(), 1, 1);
    const int c = piece.color();
    std::vector<std::pair<std::string, double>> shown;
    piece.StartBlinkAnimation();
    const double start = g.world().time().time;
    for (int f = 0; f < 40; ++f) {
        // Notes a picture only when it differs from the last one, with the time since the start.
        // The first entry is made before any frame runs, so the blink must show its first frame at
        // once.
        if (shown.empty() || shown.back().first != piece.sprRenderer->sprite)
            shown.emplace_back(piece.sprRenderer->sprite, g.world().time().time - start);
        g.Frames(1);
    }
    const auto& frames = piece.blinkFrames[static_cast<size_t>(c)];
    ASSERT_EQ(shown.size(), 4u);
    // The three shine frames of the piece's colour, and then its ordinary picture again.
    const std::string expected[] = {frames[0], frames[1], frames[2],
                                    piece.items[static_cast<size_t>(c)]};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(shown[i].first, expected[i]);
    // Each picture stays animSpeed, up to the frame that ends the wait.
    for (size_t i = 1; i < 4; ++i) {
        // The time between two changes is how long the earlier picture was held. The fourth
        // picture stays, so only three holds are measured.
        const double held = shown[i].second - shown[i - 1].second;
        EXPECT_GE(held, 0.1 - 1e-6);
        EXPECT_LE(held, 0.1 + engine::HeadlessBackend::kFrame + 1e-6);
    }
}

TEST(Blink, ARecolouredPieceStopsBlinkingAndKeepsItsNewPicture) {
    GameFixture g;
    g.world().drawing = true;
    g.SetLevelText(1, SmallLevel());
    ASSERT_TRUE(g.StartLevel(1));
    g.lm().SetGameStatus(GameState::Tutorial);
    g.SetBoard(Latin());
    Item& piece = *PieceAt(g.lm(), 1, 1);
    piece.StartBlinkAnimation();
    // With 0.1 s for each picture, the second shine frame is showing at 0.15 s, so the colour
    // changes in the middle of a blink.
    g.Seconds(0.15);
    ASSERT_TRUE(IsBlinkFrame(piece));
    piece.SetColor(4);
    // Longer than a whole sweep of 0.3 s, so a blink that went on would by now have written its
    // own last picture over the new one.
    g.Seconds(0.5);
    EXPECT_EQ(piece.sprRenderer->sprite, piece.items[4]);
    // Even a direct request must be ignored after a recolouring, not just the blink that was
    // running.
    piece.StartBlinkAnimation();
    g.Frames(1);
    EXPECT_FALSE(IsBlinkFrame(piece));
}

struct WhoBlinksCase {
    bool drawing;
    bool plainPiecesBlink;
};

class WhoBlinks : public ::testing::TestWithParam<WhoBlinksCase> {};

TEST_P(WhoBlinks, OnlyPlainPiecesWithTheirFirstColourBlinkAndOnlyWhenDrawn) {
    GameFixture g;
    g.world().drawing = GetParam().drawing;
    g.SetLevelText(1, SmallLevel());
    ASSERT_TRUE(g.StartLevel(1));
    LevelManager& lm = g.lm();
    // Equal bounds leave only one value to choose from.
    lm.blinkFequancyMin = lm.blinkFequancyMax = 0.05f;
    // A move at the bottom keeps the board from being reshuffled while the test watches.
    g.SetBoard(Latin({"hh...", ".....", "..B..", ".....", "xx.x."}));
    // The colour stays the same on purpose: the call itself must stop the blinking, even when the
    // picture does not change.
    PieceAt(lm, 4, 1)->SetColor(PieceAt(lm, 4, 1)->color());  // recoloured: never blinks again
    PieceAt(lm, 0, 3)->SetColor(PieceAt(lm, 0, 3)->color());
    std::set<const Item*> blinked;
    for (int f = 0; f < 180; ++f) {
        g.Frames(1);
        for (Item* p : lm.GetItems())
            if (p && IsBlinkFrame(*p)) blinked.insert(p);
    }
    // Had the board been reshuffled, the loop below would be looking at pieces that were not the
    // ones watched.
    ASSERT_EQ(lm.gameStatus(), GameState::Playing);
    for (Item* p : lm.GetItems()) {
        // A plain piece that may blink need not have done so in the time watched, so it is
        // skipped; the last check only asks that at least one did.
        if (p->currentType == ItemsTypes::NONE && !p->stopBlink) continue;
        EXPECT_FALSE(blinked.count(p)) << p->square->col << "," << p->square->row;
    }
    EXPECT_EQ(!blinked.empty(), GetParam().plainPiecesBlink);
}

// The same board serves both runs, so drawing is the only difference between them.
INSTANTIATE_TEST_SUITE_P(Drawing, WhoBlinks,
                         ::testing::Values(WhoBlinksCase{true, true}, WhoBlinksCase{false, false}));

TEST(Breathing, AnAppearedPieceSquashesAndStretchesUntilItIsDestroyed) {
    GameFixture g;
    g.world().drawing = true;
    g.SetLevelText(1, SmallLevel());
    ASSERT_TRUE(g.StartLevel(1));
    g.lm().SetGameStatus(GameState::Tutorial);
    g.SetBoard(Latin({".....", ".h...", ".....", ".....", "....."}));
    Item& piece = *PieceAt(g.lm(), 1, 1);
    Item& still = *PieceAt(g.lm(), 3, 3);
    // The starting scale is the reference for all limits below, so it is read before the piece
    // appears.
    const float x0 = piece.gameObject().localScale.x, y0 = piece.gameObject().localScale.y;
    const engine::Vec3 stillScale = still.gameObject().localScale;
    piece.SetAppeared();
    EXPECT_TRUE(piece.appeared);
    float lowest = x0, highestAfterLowest = 0;
    // The stretch watched has to hold at least one full squash and return, or the two checks after
    // the loop cannot pass.
    for (int f = 0; f < 60 * 8; ++f) {
        g.Frames(1);
        const engine::Vec3 s = piece.gameObject().localScale;
        ASSERT_NEAR(s.x + s.y, x0 + y0, 1e-4);  // what the width gives the height takes
        ASSERT_GE(s.x, x0 - 0.05f - 0.002f);
        ASSERT_LE(s.x, x0 + 0.002f);
        // Each new low restarts the search for the high, so the high only counts widths seen since
        // the lowest one. From 1.00, the widths 0.97, 0.95, 0.98 and 1.00 give a low of 0.95 and a
        // high of 1.00, which shows that the piece came back.
        if (s.x < lowest) {
            lowest = s.x;
            highestAfterLowest = 0;
        }
        highestAfterLowest = std::max(highestAfterLowest, s.x);
    }
    EXPECT_NEAR(lowest, x0 - 0.05f, 0.003f);
    EXPECT_NEAR(highestAfterLowest, x0, 0.003f);           // and back
    EXPECT_EQ(still.gameObject().localScale, stillScale);  // it never appeared

    // The handle is copied out first, because the piece may no longer be there to ask once it is
    // destroyed. The check that it runs gives the later check its meaning.
    const engine::RoutineHandle breathing = piece.breathing;
    ASSERT_TRUE(breathing.Running());
    piece.DestroyItem(false, false);
    g.Frames(2);
    EXPECT_FALSE(breathing.Running());
}

TEST(Breathing, NothingBreathesWhenNothingIsDrawnAndAPackageSetsItsIdleFlag) {
    GameFixture g;
    g.SetLevelText(1, SmallLevel());
    ASSERT_TRUE(g.StartLevel(1));
    g.lm().SetGameStatus(GameState::Tutorial);
    // A lone package of colour 0 in the corner, with the other cells empty.
    g.SetBoard({"0p . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . ."});
    Item& package = *PieceAt(g.lm(), 0, 0);
    const engine::Vec3 scale = package.gameObject().localScale;
    package.SetAppeared();
    g.Seconds(2);
    EXPECT_TRUE(package.appeared);
    // The idle flag is set even without drawing; only the change of scale is left out.
    EXPECT_TRUE(package.anim->GetBool("package_idle"));
    EXPECT_EQ(package.gameObject().localScale, scale);
    EXPECT_FALSE(package.breathing.Running());
}

// ---- Looks change no outcome ----

struct Outcome {
    std::vector<std::vector<int>> boards;  // after each move
    int score = 0;
    // The next number from the generator after the last move. A run that drew one number more or
    // less would almost surely end on a different value, even if its boards agreed.
    uint32_t nextRandom = 0;
    // This and the next count add one for each piece at each check, so they can exceed the number
    // of frames.
    int blinkingFrames = 0;
    int breathingFrames = 0;
};

Outcome PlayHintedMoves(bool drawing, int moves) {
    // The fixed seed gives both runs the same fill and the same moves, so that drawing is the only
    // difference.
    GameFixture g(23);
    g.world().drawing = drawing;
    g.SetLevelText(1, kOpenLevel);
    Outcome out;
    // A failed start returns no boards, and the size check in the test then reports it.
    if (!g.StartLevel(1)) return out;
    LevelManager& lm = g.lm();
    lm.blinkFequancyMin = lm.blinkFequancyMax = 0.1f;
    // Only reads the pieces, so watching cannot itself change the outcome being compared.
    auto watch = [&] {
        for (Item* p : lm.AllItems()) {
            out.blinkingFrames += IsBlinkFrame(*p);
            out.breathingFrames += p->breathing.Running();
        }
    };
    for (int m = 0; m < moves; ++m) {
        // Repeated before each move, so that pieces which fell in during the last turn take part
        // as well.
        for (Item* p : lm.AllItems()) p->StartIdleAnim();
        // The condition also does the watching, so the pieces are looked at each time it is
        // tested. Waiting for a hint as well as for rest matters, since the scan comes only some
        // time after the turn.
        const bool hinted = engine::RunUntil(
            g.world(),
            [&] {
                watch();
                return AtRest(lm) && AI::THIS()->HasTip();
            },
            20);
        // Read before the drag; the wait for the end of the turn needs a value from before the
        // move was counted.
        const int before = lm.moveID;
        // With no hint in time the second half is not tried. Breaking off leaves fewer boards,
        // which the caller notices.
        if (!hinted || !MakeHintedMove(lm)) break;
        const bool turnEnded = engine::RunUntil(
            g.world(),
            [&] {
                watch();
                return lm.moveID > before && AtRest(lm);
            },
            30);
        if (!turnEnded) break;
        out.boards.push_back(g.Colors());
    }
    out.score = LevelManager::Score();
    // Drawing a number moves the generator on, so this has to come after all moves.
    out.nextRandom = g.world().random().Next();
    return out;
}

TEST(Looks, BlinkAndBreathingChangeNoOutcome) {
    const Outcome drawn = PlayHintedMoves(true, 6);
    const Outcome headless = PlayHintedMoves(false, 6);
    // Two runs that both stopped early could still be equal, so the comparison counts only once
    // six moves were really played.
    ASSERT_EQ(drawn.boards.size(), 6u) << "every hinted move was accepted";
    // Shows that the looks did run in the drawn game; without this, equal outcomes would say
    // nothing about them.
    EXPECT_GT(drawn.blinkingFrames, 0);
    EXPECT_GT(drawn.breathingFrames, 0);
    EXPECT_EQ(headless.blinkingFrames, 0);
    EXPECT_EQ(headless.breathingFrames, 0);
    EXPECT_EQ(drawn.boards, headless.boards);
    EXPECT_EQ(drawn.score, headless.score);
    EXPECT_EQ(drawn.nextRandom, headless.nextRandom);
}

}  // namespace
