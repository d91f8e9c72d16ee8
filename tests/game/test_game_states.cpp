// The controller's states: a level's way from the map into play and back, the events it raises,
// the test start, the rate prompt, the cameras and the back key.
#include <gtest/gtest.h>

#include "engine/audio.h"
#include "engine/headless/headless.h"
#include "engine/input.h"
#include "engine/prefs.h"
#include "engine/sprite.h"
#include "game/ai.h"
#include "game/item.h"
#include "game/square.h"
#include "player/init_script.h"
#include "support/game_fixture.h"
#include "ui/animation_manager.h"

using namespace gemfall;
using gemfall::testing::GameFixture;

namespace {

// Takes the controller through its states with StartLevel, SetGameStatus, key presses and
// simulated time, and checks the status, events, preferences, cameras and scene that result. Tests
// that count events build an EventCounts before the first state change they care about, because a
// handler sees only what is raised after its Add. The handlers hold the address of the counter, so
// it must stay where it was built while events can be raised. Level numbers reach the controller
// through the OpenLevel preference, which has to be set before PrepareGame.
struct EventCounts {
    int map = 0, enter = 0, loaded = 0, menuPlay = 0, complete = 0, win = 0, lose = 0;
    explicit EventCounts(GameStateEvents& e) {
        e.OnMapState.Add([this] { ++map; });
        e.OnEnterGame.Add([this] { ++enter; });
        e.OnLevelLoaded.Add([this] { ++loaded; });
        e.OnMenuPlay.Add([this] { ++menuPlay; });
        e.OnMenuComplete.Add([this] { ++complete; });
        e.OnWin.Add([this] { ++win; });
        e.OnLose.Add([this] { ++lose; });
    }
};

// Holds the key for exactly one frame, so the update of that frame can see it, and releases it
// before the caller checks the result.
void PressKey(GameFixture& g, engine::Key k) {
    g.world().input().PressKey(k);
    g.Frames(1);
    g.world().input().ReleaseKey(k);
}

}  // namespace

TEST(GameStates, TheSceneOpensOnTheMapWithoutARatePrompt) {
    GameFixture g;
    EXPECT_EQ(g.lm().gameStatus(), GameState::Map);
    EXPECT_EQ(g.lm().passLevelCounter, 0);
    EXPECT_EQ(InitScript::Instance()->rateShown, 0);
    EXPECT_EQ(g.lm().lastLevelIndex, 40);  // the level markers of the map
    EXPECT_TRUE(g.lm().LevelsMap->activeSelf());
    EXPECT_FALSE(g.lm().Level->activeSelf());
}

TEST(GameStates, ALevelStartRaisesEnterGameOnceAndLevelLoadedThreeTimes) {
    GameFixture g;
    EventCounts counts(LevelManager::Events());
    ASSERT_TRUE(g.StartLevel(1));
    EXPECT_EQ(counts.menuPlay, 1);
    EXPECT_EQ(counts.enter, 1);
    EXPECT_EQ(counts.loaded, 3);
    // The fixture reached the map before the counter subscribed, and the start itself does not
    // pass through the map state.
    EXPECT_EQ(counts.map, 0);
    EXPECT_EQ(g.lm().passLevelCounter, 1);
    EXPECT_EQ(g.lm().currentLevel, 1);
    EXPECT_EQ(LevelManager::Score(), 0);
    EXPECT_EQ(g.world().audio().musicClip, g.lm().musicTracks[1]);
    EXPECT_TRUE(g.world().audio().musicLoop);
}

TEST(GameStates, TheBoardSlidesInFromTheRightAndPlayStartsWhenItArrives) {
    GameFixture g;
    // The start is done by hand here because the test has to stop halfway, at WaitForPopup, before
    // play begins.
    g.world().prefs().SetInt("OpenLevel", 1);
    g.lm().LoadLevel();
    g.lm().SetGameStatus(GameState::PrepareGame);
    ASSERT_TRUE(engine::RunUntil(
        g.world(), [&] { return g.lm().gameStatus() == GameState::WaitForPopup; }, 5));
    const engine::Vec3 rest = g.lm().FieldRestPosition();
    // The board starts 15 units to the right of its rest position; the tolerance allows for
    // movement in the frame where the wait ended.
    EXPECT_NEAR(g.lm().GameField->localPosition.x, rest.x + 15, 0.5);
    g.Seconds(0.5);
    EXPECT_EQ(g.lm().gameStatus(), GameState::WaitForPopup);
    EXPECT_GT(g.lm().GameField->localPosition.x, rest.x);
    // That makes 1.1 s in all: the slide is still under way at 0.5 s and has to be over by now,
    // with the board exactly at rest.
    g.Seconds(0.6);
    EXPECT_EQ(g.lm().gameStatus(), GameState::Playing);
    EXPECT_FLOAT_EQ(g.lm().GameField->localPosition.x, rest.x);
}

TEST(GameStates, OpenLevelTestStartsTheSelectedLevelAtOnce) {
    GameFixture g;
    EventCounts counts(LevelManager::Events());
    // The two values differ on purpose: level 2 is the one that starts, so OpenLevelTest only
    // switches the test start on.
    g.world().prefs().SetInt("OpenLevel", 2);
    g.world().prefs().SetInt("OpenLevelTest", 3);
    g.lm().SetGameStatus(GameState::Map);
    EXPECT_EQ(g.lm().gameStatus(), GameState::PrepareGame);
    EXPECT_EQ(counts.map, 0);
    EXPECT_EQ(counts.enter, 1);
    EXPECT_EQ(g.lm().currentLevel, 2);
    // The switch is reset once used. The default of -1 tells a stored 0 from a missing entry.
    EXPECT_EQ(g.world().prefs().GetInt("OpenLevelTest", -1), 0);
}

TEST(GameStates, RatePromptEveryThirdLevelStartWhileNotRated) {
    GameFixture g;
    InitScript::Instance()->ShowRateEvery = 3;
    std::vector<int> shownAfter;
    for (int start = 1; start <= 7; ++start) {
        ASSERT_TRUE(g.StartLevel(1));
        // Read after the start, so that only a prompt raised by the return to the map is counted.
        const int before = InitScript::Instance()->rateShown;
        g.lm().SetGameStatus(GameState::Map);
        if (InitScript::Instance()->rateShown > before) shownAfter.push_back(start);
    }
    EXPECT_EQ(shownAfter, (std::vector<int>{3, 6}));
    g.world().prefs().SetInt("Rated", 1);
    // Seven starts in the loop and these two make nine, a multiple of three, so a prompt would be
    // due if the player had not rated.
    ASSERT_TRUE(g.StartLevel(1));
    ASSERT_TRUE(g.StartLevel(1));
    g.lm().SetGameStatus(GameState::Map);  // the 9th start: rated players are not asked
    EXPECT_EQ(InitScript::Instance()->rateShown, 2);
}

TEST(GameStates, LevelCameraHalfHeightUsesTheIntegerScreenRatio) {
    struct Case {
        int w, h, expected;
    };
    // The expected values equal 6 plus h / w in integer division: 1920 / 1080 gives 1 and so 7,
    // 2340 / 1080 gives 2 and so 8, 1080 / 1920 gives 0 and so 6.
    for (const Case& c : {Case{1080, 1920, 7}, Case{1080, 2340, 8}, Case{1920, 1080, 6},
                          Case{540, 960, 7}, Case{600, 600, 7}}) {
        EXPECT_EQ(LevelManager::LevelCameraHalfHeight(c.w, c.h), c.expected) << c.w << "x" << c.h;
    }
    GameFixture g;
    // The screen size is set before the start, since the camera is sized on the way into the
    // level.
    g.world().screenWidth = 1080;
    g.world().screenHeight = 2340;
    ASSERT_TRUE(g.StartLevel(1));
    EXPECT_FLOAT_EQ(engine::MainCamera(g.world())->orthographicSize, 8);
    EXPECT_FLOAT_EQ(g.lm().ownCamera->orthographicSize, 6.5f);
    g.lm().SetGameStatus(GameState::Map);
    EXPECT_FLOAT_EQ(g.lm().ownCamera->orthographicSize, 5.3f);
}

TEST(GameStates, PauseFreezesTheClockAndPlayRestartsTheMoveSearch) {
    GameFixture g;
    ASSERT_TRUE(g.StartLevel(1));
    // Taken after the start, so that only the search begun by the return from pause is counted.
    const int searches = AI::THIS()->searches;
    g.lm().SetGameStatus(GameState::Pause);
    EXPECT_EQ(g.world().time().timeScale, 0);
    const double t = g.world().time().time;
    // Frames still run at time scale 0, but the clock must not move at all, hence the exact
    // comparison.
    g.Frames(30);
    EXPECT_EQ(g.world().time().time, t);
    g.lm().SetGameStatus(GameState::Playing);
    EXPECT_EQ(g.world().time().timeScale, 1);
    EXPECT_EQ(AI::THIS()->searches, searches + 1);
}

TEST(GameStates, BackKeyPausesPlayAndLeavesTheMapOnlyWhenNoPopupTookIt) {
    GameFixture g;
    ASSERT_TRUE(g.StartLevel(1));
    PressKey(g, engine::kBackKey);
    EXPECT_EQ(g.lm().gameStatus(), GameState::Pause);  // the pause popup appeared
    g.lm().SetGameStatus(GameState::Map);
    // Stands for a popup that has already used this key press. The first press only clears the
    // flag and the second one leaves the map.
    AnimationManager::PopupClosedByEscape() = true;
    PressKey(g, engine::kBackKey);
    EXPECT_EQ(g.world().sceneName(), "game");
    EXPECT_FALSE(AnimationManager::PopupClosedByEscape());
    PressKey(g, engine::kBackKey);
    EXPECT_EQ(g.world().sceneBuildIndex(), 1);
}

TEST(GameStates, WinAndLossShowTheirPopupsAndTheMapClearsTheBoard) {
    GameFixture g;
    EventCounts counts(LevelManager::Events());
    ASSERT_TRUE(g.StartLevel(1));
    // Without pieces on the board now, the check for an empty board further down would prove
    // nothing.
    EXPECT_GT(g.world().FindAllWithTag("Item").size(), 0u);
    PressKey(g, engine::Key::W);  // developer key: straight to the pre-win phase
    EXPECT_EQ(g.lm().gameStatus(), GameState::PreWinAnimations);
    ASSERT_TRUE(engine::RunUntil(
        g.world(), [&] { return g.lm().gameStatus() == GameState::Win; }, 60));
    EXPECT_EQ(counts.complete, 1);
    EXPECT_EQ(counts.win, 1);
    EXPECT_TRUE(g.world().Find("CanvasGlobal/MenuComplete")->activeSelf());
    g.lm().SetGameStatus(GameState::Map);
    g.Frames(1);
    EXPECT_TRUE(g.world().FindAllWithTag("Item").empty());
    EXPECT_EQ(g.lm().GameField->childCount(), 0u);
    EXPECT_EQ(counts.map, 1);

    ASSERT_TRUE(g.StartLevel(2));
    g.lm().SetGameStatus(GameState::GameOver);
    EXPECT_EQ(counts.lose, 1);
    EXPECT_TRUE(g.world().Find("CanvasGlobal/MenuFailed")->activeSelf());
}

// A level whose file is missing is not played: the preparation stops and the map comes back,
// so the player is not left on an empty level screen.
TEST(GameStates, AMissingLevelLeadsBackToTheMap) {
    GameFixture g;
    EventCounts counts(LevelManager::Events());
    g.world().prefs().SetInt("OpenLevel", 999);
    g.lm().SetGameStatus(GameState::PrepareGame);
    g.Seconds(2);
    EXPECT_EQ(g.lm().gameStatus(), GameState::Map);
    EXPECT_FALSE(g.lm().levelLoaded);
    EXPECT_EQ(counts.enter, 0);
    // Find may return null, so a popup that does not exist and one that is inactive both pass.
    EXPECT_FALSE(g.world().Find("Canvas/PrePlay") &&
                 g.world().Find("Canvas/PrePlay")->activeSelf());
    EXPECT_FALSE(g.lm().Level->activeSelf());
    EXPECT_TRUE(g.lm().LevelsMap->activeSelf());
}

TEST(GameStates, EventSubscribersCanBeRemoved) {
    GameEvent e;
    int a = 0, b = 0;
    // Add returns the id that Remove needs. The first Raise reaches both handlers and the second
    // only the other one, which gives 1 and 2.
    const int ida = e.Add([&] { ++a; });
    e.Add([&] { ++b; });
    e.Raise();
    e.Remove(ida);
    e.Raise();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    GameEvent none;
    none.Raise();  // nobody listening is fine
}
