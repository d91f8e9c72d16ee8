// Destroying pieces and what special pieces do: line and area clears, colour bombs and their
// combinations, the double-bomb sweep, the time bonus, the pre-win bomb, the special piece a
// destroyed piece leaves, and the end of every destroy animation.
#include <gtest/gtest.h>

#include <ostream>

#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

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

constexpr int kSize = 9;
constexpr ItemsTypes H = ItemsTypes::HORIZONTAL_STRIPPED;
constexpr ItemsTypes V = ItemsTypes::VERTICAL_STRIPPED;

// Serves as a map and set key, so it needs an ordering: column first, then row, which puts {0, 8}
// before {1, 0}. Equality is there for comparing whole sets and maps in the expectations.
struct Cell {
    int col;
    int row;
    bool operator<(const Cell& o) const { return std::tie(col, row) < std::tie(o.col, o.row); }
    bool operator==(const Cell&) const = default;
};

// A 9x9 board level with an exact board (see GameFixture::StartPictureLevel).
class Board {
public:
    // The trace sink goes in only once the level has started, so the events hold nothing from
    // building the board. It captures `this`, so a Board must stay at one address while its world
    // can still trace. When the level fails to start there is no sink and no usable board, hence
    // the ASSERT_TRUE on `started` in the tests before they touch a piece.
    explicit Board(const std::vector<std::string>& picture, const char* limit = "0/20") {
        started = g.StartPictureLevel(picture, limit);
        if (!started) return;
        g.world().trace().SetSink(
            [this](const std::string& line) { events.push_back(json::parse(line)); });
    }

    LevelManager& lm() { return g.lm(); }
    // Gives null for a cell whose piece is gone. The square itself is not checked, so the column
    // and row must lie on the board. The pointer does not keep the piece alive; a test that asks
    // later whether a piece was removed holds an engine::Ref instead.
    Item* At(int col, int row) { return lm().GetSquare(col, row)->item.get(); }

    // Keeps the order in which the events were traced, which the sweep and package pair tests rely
    // on.
    std::vector<json> Named(const std::string& ev) const {
        std::vector<json> out;
        for (const json& e : events)
            if (e["ev"] == ev) out.push_back(e);
        return out;
    }
    // How many times each cell's piece started its destroy sequence.
    std::map<Cell, int> DestroyCounts() const {
        std::map<Cell, int> out;
        for (const json& e : Named("destroy")) ++out[{e["col"], e["row"]}];
        return out;
    }
    // If a cell starts more than one destroy sequence, the last one's kind wins.
    std::map<Cell, std::string> DestroyTypes() const {
        std::map<Cell, std::string> out;
        for (const json& e : Named("destroy")) out[{e["col"], e["row"]}] = e["type"];
        return out;
    }

    GameFixture g;
    bool started = false;
    // Grows for the whole life of the board. Tests that look at the results of a single call read
    // it before running any frame.
    std::vector<json> events;
};

// The 3x3 block around a cell, cut off at the board's edges: 4 cells for (0, 0), 6 for (0, 4) and
// 9 for (4, 4).
std::set<Cell> Window(int col, int row) {
    std::set<Cell> out;
    for (int r = row - 1; r <= row + 1; ++r)
        for (int c = col - 1; c <= col + 1; ++c)
            if (c >= 0 && r >= 0 && c < kSize && r < kSize) out.insert({c, r});
    return out;
}

// Drops the counts or kinds, for tests that care only about which cells were hit.
template <class K, class V>
std::set<K> Keys(const std::map<K, V>& m) {
    std::set<K> out;
    for (auto& [k, v] : m) out.insert(k);
    return out;
}

}  // namespace

TEST(Destroy, HorizontalStripedRowSparesTheBombAndTheIngredient) {
    // The fifth string is row 4, and its pieces are listed by column: the striped piece is in
    // column 2, the bomb in 4 and the ingredient in 6.
    Board b({"", "", "", "", "1 2 0h 3 B 4 I1 2 1"});
    ASSERT_TRUE(b.started);
    b.At(2, 4)->DestroyItem();
    b.g.Seconds(1.5);

    for (int c = 0; c < kSize; ++c) {
        Item* p = b.At(c, 4);
        if (c == 4)
            EXPECT_TRUE(p && p->currentType == ItemsTypes::BOMB);
        else if (c == 6)
            EXPECT_TRUE(p && p->IsIngredient());
        else
            EXPECT_EQ(p, nullptr) << "column " << c;
    }
    // Comparing the full map also shows that the striped piece goes once with its own row, and
    // that nothing outside row 4 is touched.
    std::map<Cell, int> expected;
    for (int c = 0; c < kSize; ++c)
        if (c != 4 && c != 6) expected[{c, 4}] = 1;
    EXPECT_EQ(b.DestroyCounts(), expected);
    // Nine columns less the bomb and the ingredient leave seven scored pieces.
    EXPECT_EQ(LevelManager::Score(), 7 * b.lm().scoreForItem);
}

TEST(Destroy, StripedPiecesMetByALineFireTheirOwnLinesWithinTheSameCall) {
    // Row 8 reaches a vertical piece, whose column reaches a horizontal piece in row 5.
    Board b({"", "", "", "", "", ". . . . . . 1h", "", "", "0h . . . . . 2v"});
    ASSERT_TRUE(b.started);
    // No frame runs between this call and the check, so a line that waited for a later frame would
    // be missing from the events.
    b.At(0, 8)->DestroyItem();
    // Row 8, column 6 and row 5 cross at (6, 8) and (6, 5), so the set holds 27 - 2 = 25 cells.
    std::set<Cell> lines;
    for (int i = 0; i < kSize; ++i) {
        lines.insert({i, 8});
        lines.insert({6, i});
        lines.insert({i, 5});
    }
    EXPECT_EQ(Keys(b.DestroyCounts()), lines);
}

TEST(Destroy, StripedPairClearsRowAndColumnOfTheDraggedPieceAfterItsOwnSequence) {
    // What a swap of two striped pieces does: the other piece is made plain, then the dragged
    // piece clears its row (and with it, itself) and its column.
    Board b({"", "", "", "0h", "1v"});
    ASSERT_TRUE(b.started);
    Item* d = b.At(0, 3);
    Item* s = b.At(0, 4);
    // All three kind fields change together, because a piece whose current kind differs from its
    // shown kind is turned back on the next frame.
    s->currentType = s->nextType = s->debugType = ItemsTypes::NONE;
    // The row takes the dragged piece itself, so the column call that follows runs on a piece
    // already in its destroy sequence and must still work.
    d->DestroyHorizontal();
    d->DestroyVertical();
    std::set<Cell> lines;
    for (int i = 0; i < kSize; ++i) {
        lines.insert({i, 3});
        lines.insert({0, i});
    }
    EXPECT_EQ(Keys(b.DestroyCounts()), lines);
    // The set of cells cannot show that the other piece was plain: its own vertical line would be
    // column 0 as well. Its traced kind can.
    EXPECT_EQ(b.DestroyTypes().at({0, 4}), "NONE");
}

struct PackageCase {
    const char* name;
    int col;
    int row;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failure
// messages instead of its raw bytes.
void PrintTo(const PackageCase& c, std::ostream* os) {
    *os << c.name;
}
class PackageArea : public ::testing::TestWithParam<PackageCase> {};

TEST_P(PackageArea, ClearsTheClampedWindowOncePerPieceAfterATenthOfASecond) {
    const PackageCase& pc = GetParam();
    std::vector<std::string> picture(kSize);
    std::string row;
    // Puts one package of colour 0 in the row and leaves the other cells to the fixture.
    for (int c = 0; c < kSize; ++c) row += c == pc.col ? "0p " : ". ";
    picture[static_cast<size_t>(pc.row)] = row;
    Board b(picture);
    ASSERT_TRUE(b.started);

    b.At(pc.col, pc.row)->DestroyItem();
    // Three frames of 1/60 s make 0.05 s, half of the package's delay, so only the package itself
    // may have started by now.
    b.g.Frames(3);
    EXPECT_EQ(b.DestroyCounts().size(), 1u) << "the area waits for the package's 0.1 s";
    EXPECT_FALSE(b.lm().IsAllDestoyFinished());
    b.g.Seconds(1.5);

    const std::set<Cell> window = Window(pc.col, pc.row);
    EXPECT_EQ(Keys(b.DestroyCounts()), window);
    // GetItemsAround lists a border piece several times, so this guards against a repeated entry
    // starting a second sequence.
    for (auto& [cell, n] : b.DestroyCounts()) EXPECT_EQ(n, 1) << cell.col << "," << cell.row;
    for (const Cell& c : window) EXPECT_EQ(b.At(c.col, c.row), nullptr);
    // One score per distinct piece: 4 in a corner, 6 at an edge, 9 in the middle.
    EXPECT_EQ(LevelManager::Score(), static_cast<int>(window.size()) * b.lm().scoreForItem);
    EXPECT_TRUE(b.lm().IsAllDestoyFinished());
}

INSTANTIATE_TEST_SUITE_P(Cases, PackageArea,
                         ::testing::Values(PackageCase{"Corner", 0, 0}, PackageCase{"Edge", 0, 4},
                                           PackageCase{"BottomRight", 8, 8},
                                           PackageCase{"Middle", 4, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Destroy, AreaAroundACellIsClampedToTheBoardWithRepeats) {
    Board b({});
    ASSERT_TRUE(b.started);
    auto at = [&](int c, int r) { return b.At(c, r); };
    // The result has nine entries even in a corner. Columns -1, 0, 1 become 0, 0, 1 and rows do
    // the same, so (0, 0) appears four times, (1, 0) and (0, 1) twice and (1, 1) once. The order
    // is row by row, and the striped and package combination depends on both the order and the
    // repeats.
    const std::vector<Item*> corner = b.lm().GetItemsAround(b.lm().GetSquare(0, 0));
    EXPECT_EQ(corner, (std::vector<Item*>{at(0, 0), at(0, 0), at(1, 0), at(0, 0), at(0, 0),
                                          at(1, 0), at(0, 1), at(0, 1), at(1, 1)}));
    // At the right edge the repeat comes last: columns 7, 8, 9 become 7, 8, 8.
    const std::vector<Item*> edge = b.lm().GetItemsAround(b.lm().GetSquare(8, 4));
    EXPECT_EQ(edge, (std::vector<Item*>{at(7, 3), at(8, 3), at(8, 3), at(7, 4), at(8, 4), at(8, 4),
                                        at(7, 5), at(8, 5), at(8, 5)}));
}

struct StripedPackageCase {
    const char* name;
    // The striped piece is placed one column to the right, so this can be at most 7.
    int packageCol;
    // The kind each cell of the package's 3x3 ends with, rows top to bottom, columns left to right.
    std::vector<ItemsTypes> pattern;
};

void PrintTo(const StripedPackageCase& c, std::ostream* os) {
    *os << c.name;
}
class StripedAndPackage : public ::testing::TestWithParam<StripedPackageCase> {};

TEST_P(StripedAndPackage, MakesTheWindowStripedAlternatingAsListed) {
    const StripedPackageCase& sc = GetParam();
    const int pc = sc.packageCol, sCol = pc + 1;
    std::string row;
    for (int c = 0; c < kSize; ++c) row += c == pc ? "0p " : c == sCol ? "1h " : ". ";
    Board b({"", "", "", "", row});
    ASSERT_TRUE(b.started);
    Item* striped = b.At(sCol, 4);
    Item* package = b.At(pc, 4);
    striped->CheckPackageAndStripped(striped, package);

    // Every window piece got its kind before the first line fired, so it starts its destroy
    // sequence with that kind.
    const std::map<Cell, std::string> types = b.DestroyTypes();
    // Steps through the pattern together with the window. With the package in column 0 each row
    // has two cells, so k ends at 6 instead of 9.
    size_t k = 0;
    for (int r = 3; r <= 5; ++r)
        for (int c = std::max(0, pc - 1); c <= pc + 1; ++c, ++k) {
            auto it = types.find({c, r});
            ASSERT_NE(it, types.end()) << c << "," << r;
            EXPECT_EQ(it->second, Name(sc.pattern[k])) << c << "," << r;
        }
    // Without this, surplus entries in a pattern would go unnoticed.
    EXPECT_EQ(k, sc.pattern.size());
}

// The nine turns run H V H, V H V, H V H. At the left edge the turns go to columns 0, 0, 1, and
// the later turn overwrites the earlier: in the first row column 0 gets H then V and ends V, while
// column 1 gets H. In the second row column 0 gets V then H and ends H, with V beside it.
INSTANTIATE_TEST_SUITE_P(
    Cases, StripedAndPackage,
    ::testing::Values(
        // In the middle the nine cells alternate H V H / V H V / H V H.
        StripedPackageCase{"Middle", 4, {H, V, H, V, H, V, H, V, H}},
        // At the left edge column 0 is listed twice in each row, so it takes two turns.
        StripedPackageCase{"LeftEdge", 0, {V, H, H, V, V, H}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Destroy, PackagePairClearsFiveByFiveAndEachPackageBlastsTwice) {
    Board b({"", "", "", "", ". . . . 0p 1p"});
    ASSERT_TRUE(b.started);
    Item* d = b.At(4, 4);
    Item* s = b.At(5, 4);
    d->CheckPackageAndPackage(d, s);
    b.g.Seconds(1.5);

    // The block is centred on (5, 4), the second piece passed in, and not on the first.
    std::set<Cell> area;
    for (int r = 2; r <= 6; ++r)
        for (int c = 3; c <= 7; ++c) area.insert({c, r});
    EXPECT_EQ(Keys(b.DestroyCounts()), area);
    // Two overlapping blasts from each package still start only one sequence per piece.
    for (auto& [cell, n] : b.DestroyCounts()) EXPECT_EQ(n, 1) << cell.col << "," << cell.row;

    // Each package is made plain by its first blast, turned back into a package on the next
    // frame, and blasts again when its own sequence goes on.
    std::map<Cell, std::vector<std::string>> kinds;
    for (const json& e : b.Named("kind")) kinds[{e["col"], e["row"]}].push_back(e["type"]);
    const std::vector<std::string> twice{"NONE", "PACKAGE", "NONE"};
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(kinds[(Cell{4, 4})], twice);
    EXPECT_EQ(kinds[(Cell{5, 4})], twice);
}

TEST(Destroy, ColourBombWithAPlainPieceClearsThatColourScoredAndTheBombUnscored) {
    Board b({"2 - 2", "", "", "", ". . . . B 2 . . 2"});
    ASSERT_TRUE(b.started);
    Item* bomb = b.At(4, 4);
    bomb->CheckChocoBomb(bomb, b.At(5, 4));
    b.g.Seconds(1.5);
    // This exact set holds only if the cells the picture leaves open get no piece of colour 2.
    EXPECT_EQ(Keys(b.DestroyCounts()), (std::set<Cell>{{0, 0}, {2, 0}, {4, 4}, {5, 4}, {8, 4}}));
    // Five pieces go but four score.
    EXPECT_EQ(LevelManager::Score(), 4 * b.lm().scoreForItem);
}

TEST(Destroy, ColourBombWithAStripedPieceMakesStripesThatFireNothing) {
    Board b({"2 . 2", "", "", "", ". . . . B 2h . . 2", "", "", "", ". . 2"});
    ASSERT_TRUE(b.started);
    const std::vector<Cell> twos{{0, 0}, {2, 0}, {5, 4}, {8, 4}, {2, 8}};
    Item* bomb = b.At(4, 4);
    bomb->CheckChocoBomb(bomb, b.At(5, 4));
    b.g.Seconds(1.5);

    EXPECT_EQ(Keys(b.DestroyCounts()), (std::set<Cell>{{4, 4}})) << "only the bomb goes";
    for (const Cell& c : twos) {
        Item* p = b.At(c.col, c.row);
        ASSERT_NE(p, nullptr);
        // Either direction is accepted; the test fixes only that the piece became striped.
        EXPECT_TRUE(p->currentType == H || p->currentType == V) << c.col << "," << c.row;
        // The shown kind must match, or the next frame would undo the change.
        EXPECT_EQ(p->debugType, p->currentType);
    }
    EXPECT_EQ(b.At(4, 4), nullptr);
}

TEST(Destroy, ColourBombWithAPackageMakesPackagesOfThatColour) {
    Board b({"1", "", "", "", ". . . . B 1p . . 1"});
    ASSERT_TRUE(b.started);
    Item* bomb = b.At(4, 4);
    bomb->CheckChocoBomb(bomb, b.At(5, 4));
    b.g.Seconds(1);
    // The swapped package at (5, 4) counts as one of its colour. All three must still be in place
    // after a second, so being made a package does not set them off.
    for (const Cell& c : {Cell{0, 0}, Cell{5, 4}, Cell{8, 4}}) {
        Item* p = b.At(c.col, c.row);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->currentType, ItemsTypes::PACKAGE) << c.col << "," << c.row;
    }
}

// The turn starts 0.3 s times the number of columns in the longer sweep. Column 0 has 9 to sweep
// on the right, giving 2.7 s; column 8 has 8 on the left, giving 2.4 s; columns 4 and 5 both have
// 5, giving 1.5 s.
struct SweepCase {
    int col;
    double turnStartsAfter;
};

void PrintTo(const SweepCase& c, std::ostream* os) {
    *os << "column " << c.col;
}
class DoubleBomb : public ::testing::TestWithParam<SweepCase> {};

TEST_P(DoubleBomb, SweepsAColumnEveryThirdOfASecondAndTheLongerSweepStartsOneTurn) {
    const SweepCase& sc = GetParam();
    // The partner sits on the left, except for column 0, which has no left neighbour.
    const int other = sc.col == 0 ? 1 : sc.col - 1;
    std::string row;
    for (int c = 0; c < kSize; ++c) row += c == sc.col || c == other ? "B " : ". ";
    Board b({"", "", "", "", row});
    ASSERT_TRUE(b.started);
    const double t0 = b.g.world().time().time;
    Item* d = b.At(sc.col, 4);
    d->CheckChocoBomb(d, b.At(other, 4));

    // A wait ends on the first frame at or after its time, so each 0.3 s may run a frame over.
    constexpr double kFrame = 1.0 / 60;
    // The rightward sweep includes the dragged bomb's own column and the leftward one does not,
    // hence kSize - col against col.
    const int longest = std::max(kSize - sc.col, sc.col);
    const double turnAt = sc.turnStartsAfter + longest * kFrame;
    b.g.Seconds(sc.turnStartsAfter - 0.05);
    EXPECT_FALSE(b.lm().turnRunning);
    // Measured from the world's clock, since the earlier wait may have ended slightly past its
    // time.
    b.g.Seconds(turnAt - (b.g.world().time().time - t0) + 0.01);
    EXPECT_TRUE(b.lm().turnRunning);
    // Long enough for the turn to run to its end, so that a second turn_end would show up below.
    b.g.Seconds(20);

    // Each sweep takes one column per 0.3 s, outward from the dragged bomb's column.
    std::map<int, double> columnTime;
    for (const json& e : b.Named("destroy"))
        // The trace keeps the clock to a tenth of a millisecond.
        if (!columnTime.count(e["col"])) columnTime[e["col"]] = e["t"].get<double>() - t0;
    for (int c = 0; c < kSize; ++c) {
        // Both sweeps start together, so for column 4 the columns 4 and 3 are step 0, 5 and 2 are
        // step 1, and 8 is step 4, due between 1.2 s and about 1.267 s.
        const int steps = c >= sc.col ? c - sc.col : sc.col - 1 - c;
        EXPECT_GE(columnTime[c], 0.3 * steps - 1e-3) << "column " << c;
        EXPECT_LE(columnTime[c], (0.3 + kFrame) * steps + 1e-3) << "column " << c;
    }
    EXPECT_EQ(b.Named("turn_end").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, DoubleBomb,
                         ::testing::Values(SweepCase{0, 2.7}, SweepCase{8, 2.4}, SweepCase{4, 1.5},
                                           SweepCase{5, 1.5}),
                         [](const auto& info) {
                             return "Column" + std::to_string(info.param.col);
                         });

struct TimeBonusCase {
    GameState state;
    int added;
};

void PrintTo(const TimeBonusCase& c, std::ostream* os) {
    *os << Name(c.state);
}
class TimeBonus : public ::testing::TestWithParam<TimeBonusCase> {};

TEST_P(TimeBonus, AddsFiveSecondsOnlyDuringPlay) {
    Board b({}, "1/60");
    ASSERT_TRUE(b.started);
    Item* p = b.At(4, 4);
    engine::GameObject* marker = b.g.world().Instantiate("Prefabs/5sec");
    ASSERT_NE(marker, nullptr);
    marker->SetName("5sec");
    marker->SetParent(&p->gameObject(), false);
    // Turns false once the marker is removed, which a plain pointer could not show.
    const engine::Ref<engine::GameObject> markerRef(marker);

    b.lm().GameStatus = GetParam().state;
    // Read just before the call, with no frame in between, so the running level cannot change the
    // limit between the two readings.
    const int before = b.lm().Limit;
    p->DestroyItem();
    EXPECT_EQ(b.lm().Limit, before + GetParam().added);
    EXPECT_EQ(marker->parent(), nullptr) << "the marker leaves its piece";
    b.g.Seconds(1.1);
    EXPECT_FALSE(markerRef) << "and is removed after 1 s";
}

INSTANTIATE_TEST_SUITE_P(Cases, TimeBonus,
                         ::testing::Values(TimeBonusCase{GameState::Playing, 5},
                                           TimeBonusCase{GameState::PreWinAnimations, 0}),
                         [](const auto& info) { return std::string(Name(info.param.state)); });

TEST(Destroy, BombInThePreWinPhaseClearsTheColourOfOneRandomPlainPiece) {
    Board b({"", "", "", "", ". . . . B"});
    ASSERT_TRUE(b.started);
    // Counted before the bomb goes off, as the colour it will pick is random and the expected
    // number depends on it.
    std::map<int, int> perColour;
    for (Item* p : b.lm().AllItems())
        if (p->currentType == ItemsTypes::NONE) ++perColour[p->color()];
    b.lm().GameStatus = GameState::PreWinAnimations;
    b.At(4, 4)->DestroyItem(false, false);
    b.g.Frames(1);

    std::map<int, int> destroyed;
    // Skips the bomb's own event, which carries a different kind.
    for (const json& e : b.Named("destroy"))
        if (e["type"] == "NONE") ++destroyed[e["color"]];
    ASSERT_EQ(destroyed.size(), 1u);
    EXPECT_EQ(destroyed.begin()->second, perColour[destroyed.begin()->first]);
}

// With every other cell striped or a package, there is no plain piece to take a colour from, and
// the bomb must cope with the empty choice.
TEST(Destroy, BombInThePreWinPhaseWithoutPlainPiecesClearsNothing) {
    std::vector<std::string> picture(kSize, "0h 1v 2p 0h 1v 2p 0h 1v 2p");
    picture[4] = "0h 1v 2p 0h B 2p 0h 1v 2p";
    Board b(picture);
    ASSERT_TRUE(b.started);
    b.lm().GameStatus = GameState::PreWinAnimations;
    b.At(4, 4)->DestroyItem(false, false);
    b.g.Frames(1);
    EXPECT_EQ(Keys(b.DestroyCounts()), (std::set<Cell>{{4, 4}}));
}

TEST(Destroy, MarkedPieceLeavesItsSpecialPieceInItsCell) {
    Board b({});
    ASSERT_TRUE(b.started);
    Item* p = b.At(3, 3);
    // Read now because the piece may no longer exist after the wait. Later `p` is only compared as
    // an address.
    const int colour = p->color();
    p->SetNextType(ItemsTypes::PACKAGE);
    p->DestroyItem();
    b.g.Seconds(1);
    Item* fresh = b.At(3, 3);
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, p);
    EXPECT_EQ(fresh->currentType, ItemsTypes::PACKAGE);
    EXPECT_EQ(fresh->debugType, ItemsTypes::PACKAGE);
    EXPECT_EQ(fresh->color(), colour);
    EXPECT_EQ(fresh->gameObject().position(), b.lm().GetSquare(3, 3)->RestPosition())
        << "it does not fall";
    EXPECT_TRUE(fresh->appeared);
}

TEST(Destroy, PieceKnockedOffItsShownKindTurnsBackOnTheNextFrame) {
    Board b({". 0p I1"});
    ASSERT_TRUE(b.started);
    Item* package = b.At(1, 0);
    package->SetCurrentType(ItemsTypes::NONE);
    b.g.Frames(1);
    EXPECT_EQ(package->currentType, ItemsTypes::PACKAGE);

    Item* ingredient = b.At(2, 0);
    // Makes the same mismatch from the other side: the shown kind changes and the current kind
    // stays.
    ingredient->SetDebugType(ItemsTypes::PACKAGE);
    b.g.Frames(2);
    EXPECT_EQ(ingredient->currentType, ItemsTypes::INGREDIENT) << "ingredients keep their kind";
}

class DestroyAnimation : public ::testing::TestWithParam<bool> {};

TEST_P(DestroyAnimation, EveryDestroyedPlainPieceFinishesAndIsRemoved) {
    const bool poolFull = GetParam();
    Board b({});
    ASSERT_TRUE(b.started);
    // Showing every pooled effect's sprite makes the pool look fully in use, so the pieces have to
    // finish without a free effect.
    if (poolFull)
        for (auto& fx : b.lm().itemExplPool)
            fx->GetComponent<engine::SpriteRenderer>()->visible = true;

    // More pieces than the pool holds.
    std::vector<engine::Ref<Item>> pieces;
    // Four rows of nine give 36 pieces, all destroyed in the same frame.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < kSize; ++c) pieces.emplace_back(b.At(c, r));
    for (auto& p : pieces) p->DestroyItem();
    EXPECT_FALSE(b.lm().IsAllDestoyFinished());
    b.g.Seconds(0.6);
    EXPECT_TRUE(b.lm().IsAllDestoyFinished());
    for (auto& p : pieces)
        EXPECT_FALSE(p) << "a plain piece is removed once its animation has played";
    // Also shows that no piece outside the four rows was destroyed.
    EXPECT_EQ(b.DestroyCounts().size(), pieces.size());
}

INSTANTIATE_TEST_SUITE_P(Pool, DestroyAnimation, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Full" : "Free"; });

TEST(Destroy, RandomPlainPiecesAreDistinctAndOnlyPlain) {
    std::vector<std::string> picture(kSize, "0h 1v 2p 0h 1v 2p 0h 1v 2p");
    picture[2] = "1 2 3 0h 1v 2p 0h 1v 2p";
    Board b(picture);
    ASSERT_TRUE(b.started);
    // Row 2 has three plain pieces. This one has started its destroy sequence, so it must no
    // longer be picked, which leaves two.
    b.At(2, 2)->DestroyItem();
    // Asks for more than are available: the result falls short of ten and is not filled up with
    // special pieces.
    const std::vector<Item*> all = b.lm().GetRandomItems(10);
    EXPECT_EQ(std::set<Item*>(all.begin(), all.end()), (std::set<Item*>{b.At(0, 2), b.At(1, 2)}));
    EXPECT_EQ(b.lm().GetRandomItems(1).size(), 1u);
}

class ClearPlainPieces : public ::testing::TestWithParam<bool> {};

TEST_P(ClearPlainPieces, RemovesPlainPiecesOnlyAndScoresNothing) {
    const bool quietly = GetParam();
    Board b({"0h B I1 1p"});
    ASSERT_TRUE(b.started);
    b.lm().DestroyItems(quietly);
    // No frame has run yet, so both ways must empty the plain pieces' cells before the call
    // returns. The four special pieces in row 0 stay.
    for (int r = 0; r < kSize; ++r)
        for (int c = 0; c < kSize; ++c)
            EXPECT_EQ(b.At(c, r) != nullptr, r == 0 && c < 4) << c << "," << r;
    EXPECT_EQ(b.DestroyCounts().empty(), quietly) << "the quiet way runs no destroy sequence";
    b.g.Seconds(1.1);
    // Counted again after the wait, to show that the sequences leave no piece behind and that
    // nothing refills the board.
    EXPECT_EQ(b.lm().AllItems().size(), 4u);
    EXPECT_EQ(LevelManager::Score(), 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, ClearPlainPieces, ::testing::Values(true, false),
                         [](const auto& info) {
                             return info.param ? "Quietly" : "WithDestroySequence";
                         });
