// Goals, score, stars, the limit and the end of a level, played through scenarios: a level, an
// exact board, swaps, and the state the game ends up in.
#include <gtest/gtest.h>

#include "engine/headless/headless.h"
#include "engine/world.h"
#include "game/item.h"
#include "game/square.h"
#include "support/game_fixture.h"
#include "support/scenario_run.h"

using namespace gemfall;
using gemfall::testing::GameFixture;
using gemfall::testing::MakeScenario;
using gemfall::testing::RunScenarioText;

namespace {

// A 5 × 5 level; `extra` holds the goal lines.
std::string Level(int mode, const std::string& limit, const std::string& stars,
                  const std::string& extra = "", const std::string& middleRow = "10 10 10 10 10") {
    return "MODE " + std::to_string(mode) + "\nSIZE 5/5\nLIMIT " + limit +
           "\nCOLOR LIMIT 5\nSTARS " + stars + "\n" + extra + "10 10 10 10 10\n10 10 10 10 10\n" +
           middleRow + "\n10 10 10 10 10\n10 10 10 10 10\n";
}

// Row 2 becomes 0 0 0 after dragging (2,2) up: one line of three in the middle of the board.
const std::vector<std::string> kOneLine = {"1 2 3 4 1", "2 3 0 1 2", "0 0 1 3 4", "1 2 3 4 1",
                                           "2 3 4 1 2"};

}  // namespace

TEST(Goals, EachGoalKindWinsOrLosesByItsRule) {
    struct Case {
        const char* name;
        std::string level;
        std::vector<std::string> actions;
        const char* state;  // after the last action
    };
    const Case cases[] = {
        // A score level plays its whole limit, even far past the stars.
        {"score with moves left keeps playing",
         Level(0, "0/10", "10/20/30"),
         {"swap 2 2 up", "settle"},
         "Playing"},
        {"score at the last move wins",
         Level(0, "0/1", "10/20/30"),
         {"swap 2 2 up", "settle", "wait 0.5"},
         "PreWinAnimations"},
        {"score below one star at the last move fails",
         Level(0, "0/1", "5000/6000/7000"),
         {"swap 2 2 up", "settle"},
         "PreFailed"},
        // Three pieces of colour 0 (Item1) are the goal.
        {"collect goal met wins at once",
         Level(1, "0/10", "10/20/30", "COLLECT COUNT 3\nCOLLECT ITEMS 1\n"),
         {"swap 2 2 up", "settle", "wait 2"},
         "PreWinAnimations"},
        {"collect goal met below one star keeps playing",
         Level(1, "0/10", "5000/6000/7000", "COLLECT COUNT 3\nCOLLECT ITEMS 1\n"),
         {"swap 2 2 up", "settle", "wait 2"},
         "Playing"},
        {"collect goal not met at the last move fails",
         Level(1, "0/1", "10/20/30", "COLLECT COUNT 9\nCOLLECT ITEMS 1\n"),
         {"swap 2 2 up", "settle", "wait 2"},
         "PreFailed"},
        // The only block layer lies under a piece of the line.
        {"blocks cleared wins",
         Level(3, "0/10", "10/20/30", "", "10 20 10 10 10"),
         {"swap 2 2 up", "settle", "wait 2"},
         "PreWinAnimations"},
        {"time level out of seconds fails",
         Level(0, "1/3", "5000/6000/7000"),
         {"wait 4"},
         "PreFailed"},
    };
    for (const Case& c : cases) {
        const auto out = RunScenarioText(MakeScenario(c.level, kOneLine, c.actions));
        ASSERT_EQ(out.exitCode, 0) << c.name << ": " << out.error;
        EXPECT_EQ(out.final.value("state", ""), c.state) << c.name;
    }
}

TEST(Goals, StarsFollowTheScoreAndNeverDrop) {
    const auto out = RunScenarioText(
        MakeScenario(Level(0, "0/10", "20/30/1000"), kOneLine, {"swap 2 2 up", "settle"}));
    ASSERT_EQ(out.exitCode, 0) << out.error;
    EXPECT_GE(out.final["Score"].get<int>(), 30);
    EXPECT_EQ(out.final["stars"], 2);
}

TEST(Goals, CollectSlotsOfOneColourMergeAndStripedPiecesDoNotCount) {
    GameFixture g;
    g.SetLevelText(1, Level(1, "0/10", "10/20/30", "COLLECT COUNT 3/4\nCOLLECT ITEMS 2/2\n"));
    ASSERT_TRUE(g.StartLevel(1));
    EXPECT_EQ(g.lm().ingrCountTarget[0], 7);
    EXPECT_EQ(g.lm().ingrCountTarget[1], 0);
    EXPECT_EQ(g.lm().collectItems[1], CollectItems::None);

    g.SetBoard({"1 2 3 4 1", "2 3 0 1 2", "0 0 1 3 4", "1 1h 3 4 1", "2 3 4 1 2"});
    Item* striped = g.lm().GetSquare(1, 3)->item.get();
    g.lm().CheckCollectedTarget(&striped->gameObject());
    EXPECT_EQ(g.lm().ingrCountTarget[0], 7);
    Item* plain = g.lm().GetSquare(0, 0)->item.get();  // colour 1 = Item2
    g.lm().CheckCollectedTarget(&plain->gameObject());
    EXPECT_EQ(g.lm().ingrCountTarget[0], 6);
}

TEST(Goals, TheWinTestWaitsForTheLastFlightToLand) {
    // Three goal pieces collected at once: the count is met at once, but the level is won only
    // when the flights land, 0.83 to 1.25 s later.
    const auto out = RunScenarioText(
        MakeScenario(Level(1, "0/10", "10/20/30", "COLLECT COUNT 3\nCOLLECT ITEMS 1\n"), kOneLine,
                     {"swap 2 2 up", "wait 3"}));
    ASSERT_EQ(out.exitCode, 0) << out.error;
    double lastDestroy = -1, preWin = -1;
    for (auto& e : out.events) {
        if (e["ev"] == "destroy" && preWin < 0) lastDestroy = e["t"];
        if (e["ev"] == "state" && e["state"] == "PreWinAnimations" && preWin < 0) preWin = e["t"];
    }
    ASSERT_GT(lastDestroy, 0);
    ASSERT_GT(preWin, 0) << "the level was won";
    EXPECT_GE(preWin - lastDestroy, 0.8);
    EXPECT_LE(preWin - lastDestroy, 1.3);
}

TEST(Goals, TheCountdownRunsOnlyWhilePlaying) {
    GameFixture g;
    g.SetLevelText(1, Level(0, "1/30", "10/20/30"));
    ASSERT_TRUE(g.StartLevel(1));
    g.Seconds(0.5);  // between two ticks
    const int start = g.lm().Limit;
    g.Seconds(3);
    EXPECT_EQ(g.lm().Limit, start - 3);
    g.lm().SetGameStatus(GameState::Pause);
    g.Frames(300);
    EXPECT_EQ(g.lm().Limit, start - 3);
    g.lm().SetGameStatus(GameState::Playing);
    g.lm().SetGameStatus(GameState::PreFailed);
    g.world().SetTimeScale(1);
    g.Seconds(3);
    EXPECT_EQ(g.lm().Limit, start - 3);
}

TEST(Goals, APreWinWithMovesLeftMakesThatManyStripedPieces) {
    const auto out = RunScenarioText(
        MakeScenario(Level(1, "0/4", "10/20/30", "COLLECT COUNT 3\nCOLLECT ITEMS 1\n"), kOneLine,
                     {"swap 2 2 up", "wait 6"}));
    ASSERT_EQ(out.exitCode, 0) << out.error;
    // The winning swap leaves 3 moves: three pieces turn striped, one after another.
    int striped = 0;
    bool inPreWin = false;
    for (auto& e : out.events) {
        if (e["ev"] == "state") inPreWin = e["state"] == "PreWinAnimations";
        if (inPreWin && e["ev"] == "kind" &&
            (e["type"] == "VERTICAL_STRIPPED" || e["type"] == "HORIZONTAL_STRIPPED"))
            ++striped;
    }
    EXPECT_EQ(striped, 3);
    EXPECT_EQ(out.final["Limit"], 0);
}

TEST(Goals, ContinuingATimedLevelAddsThirtySeconds) {
    GameFixture g;
    g.SetLevelText(1, Level(0, "1/2", "5000/6000/7000"));
    ASSERT_TRUE(g.StartLevel(1));
    ASSERT_TRUE(engine::RunUntil(
        g.world(), [&] { return g.lm().gameStatus() == GameState::PreFailed; }, 10));
    EXPECT_EQ(g.lm().Limit, 0);
    g.lm().ContinueAfterLoss();
    EXPECT_EQ(g.lm().Limit, 30);
    EXPECT_EQ(g.lm().gameStatus(), GameState::Playing);
}
