// The first level's tutorial (overlay, lifted pieces, the hand, dismissed by the first touch)
// and the picture tutorial's pages, on the real scene "game" run headless.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/scenes/tutorial_build.h"
#include "app/scenes/ui_build.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "game/ai.h"
#include "game/item.h"
#include "game/level_manager.h"
#include "game/square.h"
#include "support/game_fixture.h"
#include "ui/tutorial.h"
#include "ui/tutorial_manager.h"

using namespace gemfall;
using engine::GameObject;
using gemfall::testing::GameFixture;

namespace {

// Five by five cells, a score goal (MODE 0), 20 moves (LIMIT 0/20), five colours and star scores
// low enough for a short game.
const std::string kLevel =
    "MODE 0\nSIZE 5/5\nLIMIT 0/20\nCOLOR LIMIT 5\nSTARS 10/20/30\n10 10 10 10 10\n"
    "10 10 10 10 10\n10 10 10 10 10\n10 10 10 10 10\n10 10 10 10 10\n";

// The fixture owns a whole headless game, and g is declared before manager because the pointer
// refers into g's world. Each test gets a fresh fixture object from gtest, so manager->showed does
// not carry over from one test to the next.
class FirstLevelTutorial : public ::testing::Test {
protected:
    // Levels 1 and 2 get the same text, so a difference in behaviour between them comes from the
    // level number and not from the board.
    FirstLevelTutorial() {
        for (int n : {1, 2}) g.SetLevelText(n, kLevel);
        manager = g.world().Find("TutorialManager")->GetComponent<TutorialManager>();
    }
    GameObject* Overlay() { return manager->tutorial.get(); }
    // Starts a level and gives the hint finder time to find its move.
    void Play(int n) {
        // Going to the map first lets a test call Play again in the middle of a level. An overlay
        // still up is taken down by this step, as LeavingTheLevelUntaughtTakesTheOverlayDown
        // checks.
        g.lm().SetGameStatus(GameState::Map);
        ASSERT_TRUE(g.StartLevel(n));
        g.Seconds(1.5);
        // The tests read the hinted move and its pieces straight after Play, so a hint must exist
        // by then. A failed ASSERT returns from this helper only, not from the calling test.
        ASSERT_TRUE(AI::THIS()->GetCombine().has_value());
    }
    // A press and release on a cell that holds no swap.
    void Touch() {
        // Press and release use the same point, so there is no drag and no swap. Each gets a frame
        // of its own, otherwise the game would have no frame in which the pointer is seen down.
        const engine::Vec2 p = g.lm().CellScreenPoint(0, 0);
        g.world().input().PressPointer(p);
        g.Frames(1);
        g.world().input().ReleasePointer(p);
        g.Frames(1);
    }
    // Expected values in these tests: a piece rests at 2 and is lifted to 6, while its cell rests
    // at 0 and is lifted to 4. Both rise by 4, so a lifted piece still draws above its own lifted
    // cell.
    static int PieceOrder(Item* piece) { return piece->sprRenderer->sortingOrder; }
    static int CellOrder(Item* piece) { return piece->square->sprite->sortingOrder; }

    GameFixture g;
    TutorialManager* manager = nullptr;
};

// The touch matters as much as the missing overlay: on another level it must not set showed, or
// the first level's lesson would be used up before it was given.
TEST_F(FirstLevelTutorial, OtherLevelsShowNoOverlayAndTouchesChangeNothing) {
    Play(2);
    EXPECT_FALSE(Overlay()->activeSelf());
    Touch();
    EXPECT_FALSE(Overlay()->activeSelf());
    EXPECT_FALSE(manager->showed);
    for (Item* piece : g.lm().GetItems()) EXPECT_EQ(PieceOrder(piece), 2);
}

TEST_F(FirstLevelTutorial, FirstTouchHidesTheOverlayForGood) {
    Play(1);
    ASSERT_TRUE(Overlay()->activeSelf());
    // The hinted match has three pieces. The exact count keeps the loop below from passing on an
    // empty list.
    ASSERT_EQ(manager->items.size(), 3u);
    for (auto& ref : manager->items) {
        EXPECT_EQ(PieceOrder(ref.get()), 6);
        EXPECT_EQ(CellOrder(ref.get()), 4);
    }
    // The pieces are copied out before the touch, so the checks after it do not depend on what the
    // manager keeps in items once the tutorial is dismissed.
    std::vector<Item*> taught;
    for (auto& ref : manager->items) taught.push_back(ref.get());

    Touch();
    EXPECT_FALSE(Overlay()->activeSelf());
    EXPECT_TRUE(manager->showed);
    for (Item* piece : taught) {
        EXPECT_EQ(PieceOrder(piece), 2);
        EXPECT_EQ(CellOrder(piece), 0);
    }

    // Level 1 again, with the same scene: no overlay.
    Play(1);
    // Adds to the 1.5 seconds inside Play, which gives a late overlay 3.5 seconds of game time to
    // show up by mistake.
    g.Seconds(2);
    EXPECT_FALSE(Overlay()->activeSelf());
}

// Level 2 has already filled and dropped a board when level 1 starts. The references must
// therefore be live and point at lifted pieces of the new board, not at pieces left from the old
// one.
TEST_F(FirstLevelTutorial, FirstLevelPlayedAfterAnotherStillTeachesOnItsOwnPieces) {
    Play(2);
    Play(1);
    ASSERT_TRUE(Overlay()->activeSelf());
    for (auto& ref : manager->items) {
        ASSERT_TRUE(ref);
        EXPECT_EQ(PieceOrder(ref.get()), 6);
    }
}

TEST_F(FirstLevelTutorial, HandSlidesFromTheHintedPieceAlongTheSwap) {
    Play(1);
    ASSERT_TRUE(Overlay()->activeSelf());
    AI* ai = AI::THIS();
    GameObject* hand = Overlay()->Find("Hand");
    // Tip and direction are copied by value before any frame runs, so the path is measured against
    // the hint as it stood when the overlay appeared.
    const engine::Vec3 tip = ai->tipItem->gameObject().position();
    const engine::Vec3 dir = ai->vDirection;
    // The direction has to be a unit vector, because along and across below are distances only
    // when its length is 1.
    ASSERT_NEAR(std::hypot(dir.x, dir.y), 1.f, 1e-5f);
    // Every position lies on the segment from tip + (0.5, -1) to that point + the direction.
    for (int k = 0; k < 40; ++k) {
        g.Frames(3);
        const engine::Vec3 p = hand->position();
        // Along is the dot product with the direction and across the perpendicular part. With tip
        // (2, 3) and direction (1, 0) the path starts at (2.5, 2); a hand at (2.75, 2) gives along
        // 0.25 and across 0, a quarter of the way.
        const float along = (p.x - tip.x - 0.5f) * dir.x + (p.y - tip.y + 1.f) * dir.y;
        const float across = (p.x - tip.x - 0.5f) * dir.y - (p.y - tip.y + 1.f) * dir.x;
        EXPECT_GE(along, -1e-4f);
        EXPECT_LE(along, 1.f + 1e-4f);
        EXPECT_NEAR(across, 0.f, 1e-4f);
    }
}

// Leaving is not the same as being taught: the overlay goes away but showed stays false, since no
// touch dismissed it.
TEST_F(FirstLevelTutorial, LeavingTheLevelUntaughtTakesTheOverlayDown) {
    Play(1);
    ASSERT_TRUE(Overlay()->activeSelf());
    g.lm().SetGameStatus(GameState::Map);
    EXPECT_FALSE(Overlay()->activeSelf());
    EXPECT_FALSE(manager->showed);
    Play(2);
    EXPECT_FALSE(Overlay()->activeSelf());
}

TEST_F(FirstLevelTutorial, DestroyedTaughtPieceIsSkippedWhenTheOrdersAreRestored) {
    Play(1);
    ASSERT_TRUE(Overlay()->activeSelf());
    ASSERT_EQ(manager->items.size(), 3u);
    // Raw pointers are taken while all three pieces are alive. Only kept is read after the
    // destruction; gone serves just to name the object to destroy.
    Item* gone = manager->items[0].get();
    Item* kept = manager->items[1].get();
    g.world().Destroy(&gone->gameObject());
    // Called directly, with no frame in between, so the manager meets a piece that is destroyed
    // but still waiting to be freed. The surviving piece must still get its orders back.
    manager->DisableTutorial();
    EXPECT_FALSE(Overlay()->activeSelf());
    EXPECT_EQ(PieceOrder(kept), 2);
    EXPECT_EQ(CellOrder(kept), 0);
    g.Frames(2);  // the destroyed piece is freed without trouble
    EXPECT_TRUE(manager->showed);
}

// The popup is built on a canvas of the test's own, inside the fixture's world. Each test shows it
// with SetActive(true), and the pointers stay valid because g outlives their use.
class PictureTutorial : public ::testing::Test {
protected:
    PictureTutorial() {
        canvas = app::MakeCanvas(g.world(), "TestCanvas", 10);
        app::BuildTutorialPopup(g.world(), canvas);
        popup = canvas->Find("Tutorial");
        tutorial = popup->GetComponent<Tutorial>();
    }
    // Calls the button's Click directly, so these tests cover what the buttons are wired to and
    // not pointer hits on the screen.
    void Click(const char* button) {
        popup->Find(std::string("Frame/") + button)->GetComponent<engine::UIButton>()->Click();
    }
    GameFixture g;
    GameObject* canvas = nullptr;
    GameObject* popup = nullptr;
    Tutorial* tutorial = nullptr;
};

// With five pages the index stays within 0 to 4: three Backs leave it at 0, four Nexts reach 4,
// and a fifth Next changes nothing.
TEST_F(PictureTutorial, PagesClampAtBothEnds) {
    tutorial->sprites = {"p1", "p2", "p3", "p4", "p5"};
    popup->SetActive(true);
    for (int k = 0; k < 3; ++k) tutorial->Back();
    EXPECT_EQ(tutorial->i, 0);
    EXPECT_EQ(tutorial->image->sprite, "p1");
    for (int k = 0; k < 4; ++k) tutorial->Next();
    EXPECT_EQ(tutorial->i, 4);
    tutorial->Next();
    EXPECT_EQ(tutorial->i, 4);
    EXPECT_EQ(tutorial->image->sprite, "p5");
    tutorial->Back();
    EXPECT_EQ(tutorial->image->sprite, "p4");
}

// Two Nexts and one Back leave the index at 1. Closing only hides the popup, so showing it again
// must bring up page 1 and not page 0.
TEST_F(PictureTutorial, ButtonsTurnPagesAndThePageStaysAcrossReopening) {
    ASSERT_GE(tutorial->sprites.size(), 5u);
    popup->SetActive(true);
    EXPECT_EQ(tutorial->image->sprite, tutorial->sprites[0]);
    Click("Next");
    Click("Next");
    EXPECT_EQ(tutorial->i, 2);
    EXPECT_EQ(tutorial->image->sprite, tutorial->sprites[2]);
    Click("Back");
    EXPECT_EQ(tutorial->i, 1);
    Click("Close");
    EXPECT_FALSE(popup->activeSelf());
    popup->SetActive(true);
    EXPECT_EQ(tutorial->i, 1);
    EXPECT_EQ(tutorial->image->sprite, tutorial->sprites[1]);
    // Every page is a picture of the game's own, at its own size.
    for (const std::string& page : tutorial->sprites) {
        // The page's index is its distance from the start of the vector's storage, so the third
        // page gives 2. This works only because the loop variable is a reference; a copy would
        // have an unrelated address.
        tutorial->i = static_cast<int>(&page - tutorial->sprites.data());
        tutorial->SetImage();
        const auto* rect = tutorial->image->gameObject().GetComponent<engine::UIRect>();
        EXPECT_EQ(rect->size.x, 420.f) << page;
        EXPECT_EQ(rect->size.y, 300.f) << page;
    }
}

}  // namespace
