// Boosts: the in-game icons (extra moves and time, the bomb, the colour changer, the free swap),
// their stock and the locks between them, the shop behind an empty stock, and the pre-game boosts
// placed by the first fill.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/scenes/boost_ui.h"
#include "engine/headless/headless.h"
#include "engine/prefs.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "game/board_setup.h"
#include "game/item.h"
#include "game/level_manager.h"
#include "game/square.h"
#include "player/init_script.h"
#include "support/game_fixture.h"
#include "ui/boost_icon.h"
#include "ui/boost_shop.h"

using namespace gemfall;
using gemfall::testing::GameFixture;
using nlohmann::json;

namespace {

constexpr int kSize = 9;
// The first number picks the kind of limit, 0 for moves and 1 for time; the second is the amount.
constexpr const char* kMovesLimit = "0/20";
constexpr const char* kTimeLimit = "1/90";

// A started 9x9 level, optionally with an exact board (see GameFixture::StartPictureLevel).
class BoostGame {
public:
    // The outcome goes into `started` because a fatal gtest assertion cannot be used in a
    // constructor. Each test therefore asserts `started` before it touches the board. An empty
    // picture selects the random fill, and on that path no trace is recorded, so `destroyed` stays
    // empty whatever happens.
    explicit BoostGame(const char* limit = kMovesLimit,
                       const std::vector<std::string>& picture = {}) {
        if (picture.empty()) {  // the level's own random fill
            g.SetLevelText(1, GameFixture::OpenLevelText(limit));
            started = g.StartLevel(1);
            return;
        }
        started = g.StartPictureLevel(picture, limit);
        if (!started) return;
        // Installed after the board is laid out, so the pieces replaced during set-up are not
        // counted. The callback holds `this`, so a BoostGame has to stay where it was built.
        g.world().trace().SetSink([this](const std::string& line) {
            const json e = json::parse(line);
            if (e["ev"] == "destroy") destroyed.insert({e["col"].get<int>(), e["row"].get<int>()});
        });
    }

    LevelManager& lm() { return g.lm(); }
    engine::World& w() { return g.world(); }
    // The cell must be on the board, since GetSquare gives null outside it; an empty cell gives a
    // null piece.
    Item* At(int col, int row) { return lm().GetSquare(col, row)->item.get(); }

    BoostIcon* Icon(BoostType type) {
        for (auto& icon : lm().InGameBoosts)
            if (icon && icon->type == type) return icon.get();
        // A missing icon fails the test with its name, and the null returned here is what the
        // assertion in Click stops on.
        ADD_FAILURE() << "no in-game icon for " << BoostTypeName(type);
        return nullptr;
    }
    // The icon shows the stored stock from the next frame on.
    void SetStock(BoostType type, int n) {
        w().prefs().SetInt(InitScript::BoostKey(type), n);
        g.Frames(1);
    }
    // Reads the stored value and not the icon, so a spent boost shows here at once, without a
    // frame.
    int Stock(BoostType type) { return w().prefs().GetInt(InitScript::BoostKey(type)); }

    // A press and a release on a screen point, as a finger would.
    void TapScreen(engine::Vec2 p) {
        // A frame passes after the press and another after the release, so the game sees them as
        // two separate input states.
        w().input().PressPointer(p);
        g.Frames(1);
        w().input().ReleasePointer(p);
        g.Frames(1);
    }
    void Click(BoostIcon* icon) {
        // A hidden icon cannot be pressed by a player, so it fails here. Going through the
        // pointer, and not calling the icon, is what puts the locks and the input block under
        // test. The assertion leaves Click but not the calling test.
        ASSERT_TRUE(icon && icon->gameObject().activeInHierarchy());
        const engine::Rect r = icon->gameObject().GetComponent<engine::UIRect>()->ScreenRect();
        TapScreen({r.x + r.w / 2, r.y + r.h / 2});
    }
    void Tap(int col, int row) {
        TapScreen(lm().CellScreenPoint(static_cast<float>(col), static_cast<float>(row)));
    }
    void Swap(int col, int row, engine::Vec2 dir) {
        const engine::Vec2 from =
            lm().CellScreenPoint(static_cast<float>(col), static_cast<float>(row));
        // The pointer travels half a cell in `dir`: from (4,4) to the right it goes from column 4
        // to 4.5. Since `dir` is in cells and row 0 is at the top, a positive y drags downwards.
        const engine::Vec2 to = lm().CellScreenPoint(col + dir.x * 0.5f, row + dir.y * 0.5f);
        w().input().PressPointer(from);
        g.Frames(1);
        w().input().MovePointer(to);
        g.Frames(1);
        w().input().ReleasePointer(to);
        g.Frames(1);
    }
    // Runs until the turn a move or a tool started is over and input is free again.
    bool Settle(double maxSeconds = 10) {
        // Gives the turn two frames to begin. Checked straight away, the condition could already
        // hold on a board that has not reacted yet.
        g.Frames(2);
        // Both flags are needed, as input may be locked before the turn runs. The result is false
        // when the board is still busy after `maxSeconds`, so callers assert it.
        return engine::RunUntil(
            w(), [this] { return !lm().DragBlocked() && !lm().turnRunning; }, maxSeconds);
    }
    bool LockShown(BoostType type) {
        const engine::GameObject* lock = Icon(type)->gameObject().Find("Lock");
        // Looks at the lock's own flag, so the answer does not depend on the icon being visible.
        // An icon without a lock object counts as unlocked.
        return lock && lock->activeSelf();
    }

    GameFixture g;
    bool started = false;
    // Holds cells as column and row, not pieces: two pieces destroyed in the same cell count once.
    std::set<std::pair<int, int>> destroyed;
};

constexpr engine::Vec2 kRight{1, 0};

}  // namespace

// ---- Extra moves and extra time ----

struct LimitCase {
    const char* name;
    const char* limit;
    BoostType boost;
    // In the unit of the level's limit: moves or seconds.
    int added;
};
// gtest finds this by argument type and prints the case's name instead of its raw bytes.
void PrintTo(const LimitCase& c, std::ostream* os) {
    *os << c.name;
}
class LimitBoost : public ::testing::TestWithParam<LimitCase> {};

TEST_P(LimitBoost, AddsByTheLevelsLimitKindSpendsOneAndLeavesNothingArmed) {
    const LimitCase& c = GetParam();
    BoostGame b(c.limit);
    ASSERT_TRUE(b.started);
    b.SetStock(c.boost, 3);
    // Read after SetStock has run its frame. No frame runs from here to the checks, so the
    // countdown of a time level cannot shift the difference.
    const int before = b.lm().Limit;
    // Arming acts at once (the ExtraMoves icon is hidden in time levels and the other way round,
    // so the setter is called as the icon's button would call it).
    b.lm().SetActivatedBoost(b.Icon(c.boost));
    EXPECT_EQ(b.lm().Limit, before + c.added);
    EXPECT_EQ(b.Stock(c.boost), 2);
    // An extra limit is used up as it is armed, so nothing stays active and the other tools are
    // not locked. It is no move either, hence the move number of 0 below.
    EXPECT_EQ(b.lm().ActivatedBoostType(), BoostType::None);
    EXPECT_FALSE(b.LockShown(BoostType::Bomb));
    EXPECT_EQ(b.lm().moveID, 0);
}

// Crosses both boosts with both kinds of level to show that the level decides the amount:
// ExtraMoves gives 5 in a moves level but 30 in a time level. The names become part of the test
// names, so they may hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Boosts, LimitBoost,
    ::testing::Values(
        LimitCase{"ExtraMovesInATimeLevelAdds30Seconds", kTimeLimit, BoostType::ExtraMoves, 30},
        LimitCase{"ExtraTimeInAMovesLevelAdds5Moves", kMovesLimit, BoostType::ExtraTime, 5},
        LimitCase{"ExtraMovesInAMovesLevelAdds5Moves", kMovesLimit, BoostType::ExtraMoves, 5},
        LimitCase{"ExtraTimeInATimeLevelAdds30Seconds", kTimeLimit, BoostType::ExtraTime, 30}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Boosts, TheLevelShowsTheLimitIconOfItsKindBesideTheTools) {
    for (const char* limit : {kMovesLimit, kTimeLimit}) {
        BoostGame b(limit);
        ASSERT_TRUE(b.started);
        // Compares the pointers, not the text. That works because the loop passes the constants
        // themselves; an equal string from elsewhere need not match.
        const bool moves = limit == kMovesLimit;
        EXPECT_EQ(b.Icon(BoostType::ExtraMoves)->gameObject().activeInHierarchy(), moves);
        EXPECT_EQ(b.Icon(BoostType::ExtraTime)->gameObject().activeInHierarchy(), !moves);
        for (BoostType t : {BoostType::Bomb, BoostType::Random_color, BoostType::Hand})
            EXPECT_TRUE(b.Icon(t)->gameObject().activeInHierarchy());
    }
}

// ---- Arming, disarming, using ----

TEST(Boosts, ClickingTheArmedBombAgainDisarmsForFreeAndUsingItSpendsOne) {
    BoostGame b;
    ASSERT_TRUE(b.started);
    b.SetStock(BoostType::Bomb, 2);
    BoostIcon* bomb = b.Icon(BoostType::Bomb);

    b.Click(bomb);
    ASSERT_EQ(b.lm().ActivatedBoostType(), BoostType::Bomb);
    // The armed tool's own icon stays unlocked while the other tools are locked. That is what lets
    // the second click below reach it and disarm it.
    EXPECT_FALSE(b.LockShown(BoostType::Bomb));
    EXPECT_TRUE(b.LockShown(BoostType::Hand));
    EXPECT_TRUE(b.LockShown(BoostType::Random_color));
    b.Click(b.Icon(BoostType::Hand));  // locked: nothing
    EXPECT_EQ(b.lm().ActivatedBoostType(), BoostType::Bomb);

    b.Click(bomb);
    EXPECT_EQ(b.lm().ActivatedBoostType(), BoostType::None);
    // Arming by itself takes nothing from the stock; the unit is spent when the tap lands on a
    // piece.
    EXPECT_EQ(b.Stock(BoostType::Bomb), 2);
    EXPECT_FALSE(b.LockShown(BoostType::Hand));

    b.Click(bomb);
    ASSERT_EQ(b.lm().ActivatedBoostType(), BoostType::Bomb);
    // A Ref turns empty once its piece is destroyed, so it can be tested after the turn, when a
    // new piece may already stand in the cell.
    const engine::Ref<Item> target(b.At(4, 4));
    const int limit = b.lm().Limit;
    b.Tap(4, 4);
    EXPECT_TRUE(b.lm().DragBlocked());  // locked from the tap to the end of the turn
    EXPECT_EQ(b.lm().ActivatedBoostType(), BoostType::None);
    EXPECT_EQ(b.Stock(BoostType::Bomb), 1);
    EXPECT_FALSE(b.LockShown(BoostType::Hand));
    ASSERT_TRUE(b.Settle());
    EXPECT_FALSE(target);
    EXPECT_EQ(b.lm().Limit, limit);  // a tool costs no move
    EXPECT_EQ(b.lm().moveID, 0);
    EXPECT_EQ(b.w().Find("bomb"), nullptr);  // the effect object is gone
}

TEST(Boosts, HandSwapWithoutALineIsAcceptedCostsNoMoveAndThePiecesStaySwapped) {
    // (4,4) colour 0 and (5,4) colour 1 make no line either way round.
    BoostGame b(kMovesLimit, {"", "", "", "", ". . . . 0 1"});
    ASSERT_TRUE(b.started);
    const engine::Ref<Item> left(b.At(4, 4)), right(b.At(5, 4));

    // The same swap first without the tool, as a control: it shows the later success comes from
    // the hand and not from the board.
    b.Swap(4, 4, kRight);  // without the hand: refused
    ASSERT_TRUE(b.Settle());
    EXPECT_EQ(b.At(4, 4), left.get());

    b.SetStock(BoostType::Hand, 1);
    b.Click(b.Icon(BoostType::Hand));
    ASSERT_EQ(b.lm().ActivatedBoostType(), BoostType::Hand);
    const int limit = b.lm().Limit;
    b.Swap(4, 4, kRight);
    ASSERT_TRUE(b.Settle());
    // Compares the pieces themselves, so two new pieces of the right colours would not pass. The
    // piece's link back to its cell is checked as well, because cell and piece each refer to the
    // other and both sides have to change.
    EXPECT_EQ(b.At(5, 4), left.get());
    EXPECT_EQ(b.At(4, 4), right.get());
    EXPECT_EQ(left->square.get(), b.lm().GetSquare(5, 4));
    EXPECT_EQ(b.lm().Limit, limit);
    EXPECT_EQ(b.lm().moveID, 0);
    EXPECT_EQ(b.lm().ActivatedBoostType(), BoostType::None);
    EXPECT_EQ(b.Stock(BoostType::Hand), 0);
    // The swap makes no line, so nothing may be cleared even though the swap stands.
    EXPECT_TRUE(b.destroyed.empty());
}

TEST(Boosts, RandomColorRecoloursThePlainPiecesAroundButLeavesSpecialPiecesTheirColours) {
    // Around (4,4): a striped piece, a colour bomb and an ingredient. The striped piece has colour
    // 5, which a five-colour level never deals, so no new line can take it away.
    BoostGame b(kMovesLimit, {"", "", "", ". . . 5h B", ". . . . . I1"});
    ASSERT_TRUE(b.started);
    const engine::Ref<Item> striped(b.At(3, 3)), bomb(b.At(4, 3)), ingredient(b.At(5, 4));
    std::vector<engine::Ref<Item>> plain;
    std::vector<int> colorsBefore;
    // The nine cells around and including (4,4). Three hold the special pieces from the picture,
    // which leaves the six plain ones asserted below.
    for (int r = 3; r <= 5; ++r)
        for (int c = 3; c <= 5; ++c)
            if (Item* p = b.At(c, r); p->currentType == ItemsTypes::NONE) {
                plain.emplace_back(p);
                colorsBefore.push_back(p->color());
            }
    ASSERT_EQ(plain.size(), 6u);

    b.SetStock(BoostType::Random_color, 1);
    b.Click(b.Icon(BoostType::Random_color));
    b.Tap(4, 4);
    EXPECT_EQ(b.Stock(BoostType::Random_color), 0);
    ASSERT_TRUE(b.Settle());

    ASSERT_TRUE(striped && bomb && ingredient);
    EXPECT_EQ(striped->color(), 5);
    EXPECT_EQ(striped->currentType, ItemsTypes::HORIZONTAL_STRIPPED);
    EXPECT_EQ(bomb->currentType, ItemsTypes::BOMB);
    EXPECT_EQ(bomb->color(), kBombColor);
    EXPECT_TRUE(ingredient->IsIngredient());
    int changed = 0;
    // A piece that is gone counts as changed, since its new colour may have completed a line. The
    // bound is just above zero because a random draw can also return the old colour.
    for (size_t i = 0; i < plain.size(); ++i)
        if (!plain[i] || plain[i]->color() != colorsBefore[i]) ++changed;
    EXPECT_GT(changed, 0);
    for (const engine::Ref<Item>& p : plain) {
        if (!p) continue;
        EXPECT_LT(p->color(), 5) << "a new colour comes from the level's colours";
    }
}

TEST(Boosts, BombOnAStripedPieceClearsItsRowAndScoresNothingForTheBombedPiece) {
    BoostGame b(kMovesLimit, {"", "", "", "", ". . 0h"});
    ASSERT_TRUE(b.started);
    b.SetStock(BoostType::Bomb, 1);
    b.Click(b.Icon(BoostType::Bomb));
    b.Tap(2, 4);
    // Waits for the effect object and not for Settle: the turn that follows refills the board and
    // could clear more lines, which would add to both the cells and the score.
    ASSERT_TRUE(engine::RunUntil(
        b.w(), [&] { return b.w().Find("bomb") == nullptr; }, 3));

    // The row is cleared in the bomb's own step; the turn after it has not begun yet.
    std::set<std::pair<int, int>> row;
    for (int c = 0; c < kSize; ++c) row.insert({c, 4});
    EXPECT_EQ(b.destroyed, row);
    // Nine cells are cleared but eight score: the striped piece hit by the bomb gives nothing, the
    // other eight pieces of its row give the usual amount each.
    EXPECT_EQ(LevelManager::Score(), (kSize - 1) * b.lm().scoreForItem);
    ASSERT_TRUE(b.Settle());
}

struct RefusedCase {
    const char* name;
    BoostType tool;
    // The piece put at (4,4), written as in a board picture.
    const char* token;
};
void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}
class RefusedTool : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedTool, StaysArmedAndTheTapIsAnOrdinaryPress) {
    const RefusedCase& c = GetParam();
    // Four background cells come first, so the token lands in column 4 of row 4, the cell tapped
    // below.
    BoostGame b(kMovesLimit, {"", "", "", "", std::string(". . . . ") + c.token});
    ASSERT_TRUE(b.started);
    const engine::Ref<Item> piece(b.At(4, 4));
    b.SetStock(c.tool, 1);
    b.Click(b.Icon(c.tool));
    b.Tap(4, 4);
    // A full second, so that anything the tap had started would show in the checks. A refused tap
    // leaves tool, stock, piece and input as they were.
    b.g.Seconds(1);
    EXPECT_EQ(b.lm().ActivatedBoostType(), c.tool);
    EXPECT_EQ(b.Stock(c.tool), 1);
    EXPECT_FALSE(b.lm().DragBlocked());
    EXPECT_TRUE(piece);
    EXPECT_TRUE(b.destroyed.empty());
}

INSTANTIATE_TEST_SUITE_P(Boosts, RefusedTool,
                         ::testing::Values(RefusedCase{"BombOnAColourBomb", BoostType::Bomb, "B"},
                                           RefusedCase{"BombOnAnIngredient", BoostType::Bomb, "I1"},
                                           RefusedCase{"RandomColorOnAColourBomb",
                                                       BoostType::Random_color, "B"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Boosts, ClicksWhileTheBoardIsMovingDoNotArm) {
    // Swapping (4,4) right lines up colour 0 in row 4: a turn runs and input is locked.
    BoostGame b(kMovesLimit, {"", "", "", "", ". . 0 0 1 0"});
    ASSERT_TRUE(b.started);
    b.SetStock(BoostType::Bomb, 1);
    // Row 4 goes from 0 0 1 0 to 0 0 0 1 in columns 2 to 5, which gives a line in columns 2 to 4.
    b.Swap(4, 4, kRight);
    ASSERT_TRUE(b.lm().DragBlocked());
    b.Click(b.Icon(BoostType::Bomb));
    EXPECT_EQ(b.lm().ActivatedBoostType(), BoostType::None);
    EXPECT_FALSE(b.LockShown(BoostType::Hand));

    // The click made during the turn is dropped, not kept for later: once the board is still, a
    // new click is needed to arm the bomb. Arming leaves the stock at 1.
    ASSERT_TRUE(b.Settle());
    b.Click(b.Icon(BoostType::Bomb));
    EXPECT_EQ(b.lm().ActivatedBoostType(), BoostType::Bomb);
    EXPECT_EQ(b.Stock(BoostType::Bomb), 1);
}

// ---- The shop ----

TEST(Boosts, AnEmptyStockOpensTheShopForThatKindAndAnOfferBuysItsCount) {
    BoostGame b;
    ASSERT_TRUE(b.started);
    b.SetStock(BoostType::Random_color, 0);
    BoostIcon* icon = b.Icon(BoostType::Random_color);
    EXPECT_TRUE(icon->gameObject().Find("Indicator/Plus")->activeSelf());
    // Looked up while the popup is still hidden; the pointer stays valid through opening and
    // closing, so the checks below can follow its active flag.
    engine::GameObject* shopObject = b.w().Find("CanvasGlobal")->Find("BoostShop");
    ASSERT_NE(shopObject, nullptr);
    ASSERT_FALSE(shopObject->activeSelf());

    b.Click(icon);
    EXPECT_EQ(b.lm().ActivatedBoostType(), BoostType::None);
    ASSERT_TRUE(shopObject->activeInHierarchy());
    auto* shop = shopObject->GetComponent<BoostShop>();
    EXPECT_EQ(shop->boostType, BoostType::Random_color);
    // Products are indexed by the numeric value of the boost type, so the order of that enum and
    // of this list have to agree.
    const BoostProduct& product = shop->boostProducts[static_cast<size_t>(BoostType::Random_color)];
    EXPECT_EQ(shop->icon->sprite, product.icon);
    EXPECT_NE(shop->description->text, "Unknown string");
    // Offers are numbered from 1 in the object names but from 0 in the product's arrays, hence n -
    // 1.
    for (int n = 1; n <= 3; ++n) {
        const std::string offer = "Image/BuyBoost" + std::to_string(n);
        EXPECT_EQ(shopObject->Find(offer + "/Count")->GetComponent<engine::UIText>()->text,
                  "x" + std::to_string(product.count[n - 1]));
        EXPECT_EQ(shopObject->Find(offer + "/Price")->GetComponent<engine::UIText>()->text,
                  std::to_string(product.GemPrices[n - 1]));
    }

    // A known balance, so the price paid can be read as the difference from 100.
    InitScript::Instance()->SetGems(100);
    b.g.Seconds(0.5);  // the popup has grown in
    // Read after the wait, because the button's place on the screen changes while the popup grows.
    const engine::Rect r =
        shopObject->Find("Image/BuyBoost2")->GetComponent<engine::UIRect>()->ScreenRect();
    b.TapScreen({r.x + r.w / 2, r.y + r.h / 2});
    EXPECT_EQ(b.Stock(BoostType::Random_color), product.count[1]);
    // The second offer was tapped, so both count and price come from index 1. The purchase closes
    // the shop in the same step, while the icon needs one more frame to show the new stock.
    EXPECT_EQ(InitScript::Gems(), 100 - product.GemPrices[1]);
    EXPECT_FALSE(shopObject->activeSelf());
    b.g.Frames(1);
    EXPECT_EQ(icon->BoostCount(), product.count[1]);
    EXPECT_FALSE(icon->gameObject().Find("Indicator/Plus")->activeSelf());
}

// ---- Pre-game boosts ----

TEST(Boosts, PreGameColourBombOnABoardWithoutPlainPiecesPlacesNothingAndStillCostsOne) {
    // Every piece is already special: nothing can become the colour bomb.
    std::vector<std::string> picture;
    // The colour is (c + 2r) % 5, so it shifts by 1 between columns and by 2 between rows: row 0
    // starts 0 1 2, row 1 starts 2 3 4. No two neighbours match, so no line can clear a piece
    // before the boost is tried.
    for (int r = 0; r < kSize; ++r) {
        std::string row;
        for (int c = 0; c < kSize; ++c)
            row += std::to_string((c + 2 * r) % 5) + ((c + r) % 2 ? "h " : "v ");
        picture.push_back(row);
    }
    BoostGame b(kMovesLimit, picture);
    ASSERT_TRUE(b.started);
    b.SetStock(BoostType::Colorful_bomb, 2);
    // Sets the request directly, in place of the popup's icon, and then runs the placing step by
    // hand on a board that is already filled.
    b.lm().BoostColorfullBomb = 1;
    b.lm().SetPreBoosts();
    b.g.Seconds(0.5);
    // The unit is taken and the request cleared even though no piece could change.
    EXPECT_EQ(b.Stock(BoostType::Colorful_bomb), 1);
    EXPECT_EQ(b.lm().BoostColorfullBomb, 0);
    for (Item* p : b.lm().AllItems()) EXPECT_NE(p->currentType, ItemsTypes::BOMB);
}

TEST(Boosts, AllThreePreGameBoostsPlaceFivePackagesOneColourBombAndFiveStripedPieces) {
    GameFixture g;
    g.SetLevelText(1, GameFixture::OpenLevelText(kMovesLimit));
    engine::World& w = g.world();
    ASSERT_EQ(g.lm().gameStatus(), GameState::Map);
    // The pre-game popup's three icons, chosen on the map.
    engine::GameObject* popup = w.Find("CanvasGlobal");
    std::vector<BoostIcon*> icons;
    for (BoostType t : {BoostType::Packages, BoostType::Stripes, BoostType::Colorful_bomb}) {
        // Two of each, so the single unit spent per boost can be told from an emptied stock.
        w.prefs().SetInt(InitScript::BoostKey(t), 2);
        icons.push_back(
            app::MakeBoostIcon(w, popup, BoostTypeName(t).data(), t, {0.5f, 0.5f}, {0, 0})
                ->GetComponent<BoostIcon>());
    }
    g.Frames(1);
    for (BoostIcon* icon : icons) icon->InitBoost();  // as the popup does when it is shown
    for (BoostIcon* icon : icons) {
        icon->ActivateBoost();
        EXPECT_TRUE(icon->check);
        EXPECT_TRUE(icon->gameObject().Find("Indicator/Image/Check")->activeSelf());
        icon->ActivateBoost();  // a chosen icon cannot be unchosen
        EXPECT_TRUE(icon->check);
    }
    // These counters hold how many pieces to place, not how many boosts were taken. The second
    // activation above has not added to them: 5 stays 5.
    EXPECT_EQ(g.lm().BoostPackage, 5);
    EXPECT_EQ(g.lm().BoostStriped, 5);
    EXPECT_EQ(g.lm().BoostColorfullBomb, 1);

    ASSERT_TRUE(g.StartLevel(1));
    g.Seconds(1);  // the new special pieces have appeared
    int packages = 0, bombs = 0, striped = 0;
    for (Item* p : g.lm().GetItems()) {
        // The `boost` flag marks pieces placed by a pre-game boost, so other special pieces do not
        // disturb the counts. GetItems can hold null entries, which are skipped.
        if (!p || !p->boost) continue;
        packages += p->currentType == ItemsTypes::PACKAGE;
        bombs += p->currentType == ItemsTypes::BOMB;
        // The direction of the stripes is left open, so both kinds count towards the five.
        striped += p->currentType == ItemsTypes::HORIZONTAL_STRIPPED ||
                   p->currentType == ItemsTypes::VERTICAL_STRIPPED;
    }
    EXPECT_EQ(packages, 5);
    EXPECT_EQ(bombs, 1);
    EXPECT_EQ(striped, 5);
    // One unit is spent per boost, however many pieces it places: five packages take the stock
    // from 2 to 1, just as the single colour bomb does.
    for (BoostType t : {BoostType::Packages, BoostType::Stripes, BoostType::Colorful_bomb})
        EXPECT_EQ(w.prefs().GetInt(InitScript::BoostKey(t)), 1) << BoostTypeName(t);
    // The requests are used up by the first fill, so they are not there to be placed again.
    EXPECT_EQ(g.lm().BoostPackage + g.lm().BoostStriped + g.lm().BoostColorfullBomb, 0);
}
